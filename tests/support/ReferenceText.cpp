/*
 * Decodes a whole file's bytes into one QString and cuts text into lines. decode() lets a leading
 * mark pick the decoder; without one it tries UTF-8 and, on an error, decodes the same bytes again
 * in the legacy code page. lines() takes text from decode() or elsewhere and keeps nothing between
 * calls.
 */
#include "ReferenceText.h"

#include "platform/CodePages.h"

#include <QStringDecoder>

namespace {

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* failed) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // The call only sets the decoding up; making the QString runs it, so hasError() means
    // something only after this line.
    QString text = decoder(bytes);
    if (failed)
        *failed = decoder.hasError();
    return text;
}

// A truncated file may end in half a code unit: it is dropped.
QString decodeUtf16(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    // Clearing the lowest bit rounds down to an even count: 7 bytes become 6.
    return decodeWith(encoding, bytes.first(bytes.size() & ~qsizetype(1)), nullptr);
}

QString decodeWithoutMark(QByteArrayView bytes, const QLocale& locale) {
    bool failed = false;
    QString text = decodeWith(QStringConverter::Utf8, bytes, &failed);
    return failed ? decodeCodePage(bytes, legacyCodePageFor(locale)) : text;
}

} // namespace

namespace ReferenceText {

QString decode(QByteArrayView bytes, const QLocale& locale) {
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = decodeWith(QStringConverter::Utf8, bytes.sliced(3), nullptr);
    else if (bytes.startsWith("\xFF\xFE"))
        text = decodeUtf16(QStringConverter::Utf16LE, bytes.sliced(2));
    else if (bytes.startsWith("\xFE\xFF"))
        text = decodeUtf16(QStringConverter::Utf16BE, bytes.sliced(2));
    else
        text = decodeWithoutMark(bytes, locale);
    qsizetype marks = 0;
    while (marks < text.size() && text[marks] == QChar::ByteOrderMark)
        ++marks;
    text.remove(0, marks);
    text.remove(QChar(0));
    return text;
}

QStringList lines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        // CR LF is one break: in "a\r\nb", i steps from 1 to 2 and the next line starts at 3.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start).toString());
    return lines;
}

} // namespace ReferenceText
