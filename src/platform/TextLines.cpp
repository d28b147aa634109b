#include "TextLines.h"

#include "CodePages.h"
#include "LargeBuffers.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <limits>
#include <variant>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF", 3);

// Converted a block at a time, so that a file of one huge line never needs its whole text
// twice over, and given up as soon as the UTF-8 outgrows maxBytes: a legacy file can
// grow to three times its size.
constexpr qsizetype blockBytes = 1 << 20;

using Source = std::variant<QStringConverter::Encoding, CodePage>;

// Where the block from `at` ends without cutting a character in two.
qsizetype blockEnd(QByteArrayView bytes, qsizetype at, const Source& source) {
    qsizetype end = std::min(at + blockBytes, bytes.size());
    if (end == bytes.size() || std::holds_alternative<CodePage>(source))
        return end;
    const auto byte = [&bytes](qsizetype i) { return uchar(bytes[i]); };
    switch (std::get<QStringConverter::Encoding>(source)) {
    case QStringConverter::Utf16LE:
        return (byte(end - 1) & 0xFC) == 0xD8 ? end - 2 : end; // after a high surrogate
    case QStringConverter::Utf16BE:
        return (byte(end - 2) & 0xFC) == 0xD8 ? end - 2 : end;
    default: // UTF-8: not before a continuation byte
        for (int back = 0; back < 3 && end > at + 1 && (byte(end) & 0xC0) == 0x80; ++back)
            --end;
        return end;
    }
}

QString decodeBlock(QByteArrayView block, const Source& source) {
    if (const auto* page = std::get_if<CodePage>(&source))
        return decodeCodePage(block, *page);
    const auto encoding = std::get<QStringConverter::Encoding>(source);
    if (encoding != QStringConverter::Utf8)
        block = block.first(block.size() & ~qsizetype(1)); // half a unit at the end
    // A mark inside the text is text: only those at the very start are dropped, below.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless |
                                         QStringConverter::Flag::ConvertInitialBom);
    return decoder(block);
}

std::optional<QByteArray> reencoded(QByteArrayView bytes, const Source& source,
                                    qsizetype maxBytes) {
    QByteArray utf8;
    bool atStart = true;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype end = blockEnd(bytes, at, source);
        QString text = decodeBlock(bytes.sliced(at, end - at), source);
        at = end;
        if (atStart) { // a mark repeated at the very start is no part of the text
            qsizetype marks = 0;
            while (marks < text.size() && text[marks] == QChar::ByteOrderMark)
                ++marks;
            text.remove(0, marks);
            atStart = text.isEmpty();
        }
        text.remove(QChar(0));
        utf8 += text.toUtf8();
        if (utf8.size() > maxBytes)
            return std::nullopt;
    }
    return utf8;
}

} // namespace

namespace TextLines {

template <typename Char>
std::vector<Span> splitAtLineBreaks(const Char* const begin, const Char* const end,
                                    size_t expected = 0) {
    std::vector<Span> spans;
    LargeBuffers::reserve(spans, expected);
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

// A large catalogue's lines take megabytes to note: their room is made once.
std::vector<Span> splitSpans(QByteArrayView text) {
    const size_t lineFeeds = size_t(std::count(text.begin(), text.end(), '\n'));
    return splitAtLineBreaks(text.data(), text.data() + text.size(), lineFeeds + 1);
}

bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    while (p != end) {
        if (*p < 0x80) {
            // Catalogues are mostly ASCII: eight bytes at a time while no top bit is set.
            ++p;
            quint64 eight;
            while (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080u) == 0))
                p += 8;
            continue;
        }
        const auto next = nextUtf8Char(p, end);
        if (!next)
            return false;
        p = next->second;
    }
    return true;
}

QByteArray toUtf8(QByteArray bytes, const QLocale& locale) {
    return *toUtf8(std::move(bytes), std::numeric_limits<qsizetype>::max(), locale);
}

std::optional<QByteArray> toUtf8(QByteArray bytes, qsizetype maxBytes, const QLocale& locale) {
    if (bytes.startsWith(utf8Bom)) {
        qsizetype marks = 0; // the first and any repeated right after it
        while (QByteArrayView(bytes).sliced(marks).startsWith(utf8Bom))
            marks += utf8Bom.size();
        bytes.remove(0, marks);
        if (!isValidUtf8(bytes)) // damaged sequences become U+FFFD
            return reencoded(bytes, QStringConverter::Utf8, maxBytes);
    } else if (bytes.startsWith("\xFF\xFE")) {
        return reencoded(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16LE, maxBytes);
    } else if (bytes.startsWith("\xFE\xFF")) {
        return reencoded(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16BE, maxBytes);
    } else if (!isValidUtf8(bytes)) {
        return reencoded(bytes, legacyCodePageFor(locale), maxBytes);
    }
    if (bytes.contains('\0'))
        bytes.replace(QByteArrayView("\0", 1), QByteArrayView());
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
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
