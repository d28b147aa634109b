#include "TextLines.h"

#include "CodePages.h"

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

template <typename Char>
std::vector<Span> splitAtLineBreaks(const Char* const begin, const Char* const end) {
    std::vector<Span> spans;
    const Char* lineStart = begin;
    for (const Char* p = begin; p != end; ++p) {
        const auto c = *p;
        if (c != Char('\r') && c != Char('\n'))
            continue;
        spans.push_back({lineStart - begin, p - lineStart});
        if (c == Char('\r') && p + 1 != end && p[1] == Char('\n'))
            ++p;
        lineStart = p + 1;
    }
    if (lineStart != end)
        spans.push_back({lineStart - begin, end - lineStart});
    return spans;
}

std::vector<Span> splitSpans(QStringView text) {
    const auto* begin = reinterpret_cast<const char16_t*>(text.data());
    return splitAtLineBreaks(begin, begin + text.size());
}

std::vector<Span> splitSpans(QByteArrayView text) {
    return splitAtLineBreaks(text.data(), text.data() + text.size());
}

bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    while (p != end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        int follow = 0;
        char32_t code = 0;
        if ((*p & 0xE0) == 0xC0)
            follow = 1, code = *p & 0x1F;
        else if ((*p & 0xF0) == 0xE0)
            follow = 2, code = *p & 0x0F;
        else if ((*p & 0xF8) == 0xF0)
            follow = 3, code = *p & 0x07;
        else
            return false;
        if (end - p <= follow)
            return false;
        for (int i = 1; i <= follow; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false; // overlong, beyond Unicode, or a surrogate
        p += follow + 1;
    }
    return true;
}

QByteArray toUtf8(QByteArray bytes, const QLocale& locale) {
    if (bytes.startsWith(utf8Bom)) {
        bytes.remove(0, 3);
        if (!isValidUtf8(bytes))
            bytes = QString::fromUtf8(bytes).toUtf8(); // damaged sequences become U+FFFD
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
               !isValidUtf8(bytes)) {
        return decode(bytes, locale).toUtf8();
    }
    if (bytes.contains('\0'))
        bytes.replace(QByteArrayView("\0", 1), QByteArrayView());
    return bytes;
}

QStringList split(QStringView text) {
    QStringList lines;
    const std::vector<Span> spans = splitSpans(text);
    lines.reserve(qsizetype(spans.size()));
    for (const Span& span : spans)
        lines.append(text.sliced(span.start, span.length).toString());
    return lines;
}

QString joinCrLf(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

WriteResult writeFile(const QString& path, QStringView text) {
    return writeUtf8File(path, text.toUtf8());
}

WriteResult writeUtf8File(const QString& path, QByteArrayView bytes) {
    return writeUtf8File(path, [bytes](QIODevice& device) {
        return device.write(bytes.data(), bytes.size()) == bytes.size();
    });
}

WriteResult writeUtf8File(const QString& path, const std::function<bool(QIODevice&)>& write) {
    return FileIO::writeAtomically(path, [&write](QIODevice& file) {
        return file.write(utf8Bom) == utf8Bom.size() && write(file);
    });
}

} // namespace TextLines
