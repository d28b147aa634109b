#include "TextLines.h"

#include "CodePages.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF", 3);

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* failed) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (failed)
        *failed = decoder.hasError();
    return text;
}

QString decodeUtf16(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    // A truncated file may end in half a code unit: drop it.
    return decodeWith(encoding, bytes.first(bytes.size() & ~qsizetype(1)), nullptr);
}

QString decodeWithoutMark(QByteArrayView bytes, const QLocale& locale) {
    bool failed = false;
    QString text = decodeWith(QStringConverter::Utf8, bytes, &failed);
    if (!failed)
        return text;
    return decodeCodePage(bytes, legacyCodePageFor(locale));
}

} // namespace

namespace TextLines {

QString decode(QByteArrayView bytes, const QLocale& locale) {
    QString text;
    if (bytes.startsWith(utf8Bom))
        text = decodeWith(QStringConverter::Utf8, bytes.sliced(3), nullptr);
    else if (bytes.startsWith("\xFF\xFE"))
        text = decodeUtf16(QStringConverter::Utf16LE, bytes.sliced(2));
    else if (bytes.startsWith("\xFE\xFF"))
        text = decodeUtf16(QStringConverter::Utf16BE, bytes.sliced(2));
    else
        text = decodeWithoutMark(bytes, locale);
    if (text.contains(QChar(0)))
        text.remove(QChar(0));
    return text;
}

std::vector<Span> splitSpans(QStringView text) {
    std::vector<Span> spans;
    const QChar* const begin = text.data();
    const QChar* const end = begin + text.size();
    const QChar* lineStart = begin;
    for (const QChar* p = begin; p != end; ++p) {
        const char16_t c = p->unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        spans.push_back({lineStart - begin, p - lineStart});
        if (c == u'\r' && p + 1 != end && p[1] == u'\n')
            ++p;
        lineStart = p + 1;
    }
    if (lineStart != end)
        spans.push_back({lineStart - begin, end - lineStart});
    return spans;
}

QStringList split(QStringView text) {
    QStringList lines;
    const std::vector<Span> spans = splitSpans(text);
    lines.reserve(qsizetype(spans.size()));
    for (const Span& span : spans)
        lines.append(text.sliced(span.start, span.length).toString());
    return lines;
}

bool readFile(const QString& path, QString& text, const QLocale& locale) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    text = decode(bytes, locale);
    return true;
}

QString joinCrLf(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

WriteResult writeFile(const QString& path, QStringView text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    const QByteArray bytes = text.toUtf8();
    if (file.write(utf8Bom) != utf8Bom.size() || file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

} // namespace TextLines
