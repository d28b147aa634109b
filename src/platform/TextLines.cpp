#include "TextLines.h"

#include "CodePages.h"
#include "LargeBuffers.h"
#include "TwoCores.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <limits>
#include <variant>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Texts from this size on are checked and split on both cores.
constexpr qsizetype sharedFrom = 1 << 20;

// Where the line after the middle of a large text starts; 0 where the text is small or
// none starts after its middle.
qsizetype lineStartAfterMiddle(QByteArrayView text) {
    if (text.size() < sharedFrom)
        return 0;
    for (qsizetype at = text.size() / 2; at < text.size(); ++at) {
        if (text[at] == '\n')
            return at + 1;
        if (text[at] == '\r')
            return at + 1 < text.size() && text[at + 1] == '\n' ? at + 2 : at + 1;
    }
    return 0;
}

// Checks the characters from `checkedTo` on that start before `stop` and end before `end`,
// and moves `checkedTo` past them. The text must be UTF-8 and hold no NUL. Names are
// mostly ASCII and two-byte letters.
bool checkUtf8(const uchar* text, qsizetype& checkedTo, qsizetype stop, qsizetype end) {
    const uchar* p = text + checkedTo;
    while (p < text + stop) {
        if (*p < 0x80) {
            if (*p++ == 0)
                return false;
        } else if (p[0] >= 0xC2 && p[0] < 0xE0 && text + end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            p += 2;
        } else {
            const auto next = TextLines::nextUtf8Char(p, text + end);
            if (!next)
                return false;
            p = next->second;
        }
    }
    checkedTo = p - text;
    return true;
}

#ifdef __SSE2__
// Sixteen bytes of ASCII (no NUL) and two-byte characters, a lead byte before each
// continuation byte, the first continuation byte's lead ending the bytes before if
// `leadBefore`: the letters of Latin and Cyrillic names. Sets leadAtEnd where the last
// byte is a lead byte, whose continuation byte comes next. Anything else is left to the
// byte by byte check.
bool asciiOrTwoByteChars(__m128i chunk, bool leadBefore, bool& leadAtEnd) {
    const unsigned nul = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_setzero_si128())));
    const unsigned high = unsigned(_mm_movemask_epi8(chunk));
    leadAtEnd = false;
    if (high == 0)
        return nul == 0 && !leadBefore;
    // As signed bytes: 0x80 to 0xBF are -128 to -65, 0xC2 to 0xDF are -62 to -33.
    const unsigned follow = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(chunk, _mm_set1_epi8(-64))));
    const unsigned lead = unsigned(_mm_movemask_epi8(_mm_and_si128(
        _mm_cmpgt_epi8(chunk, _mm_set1_epi8(-63)), _mm_cmplt_epi8(chunk, _mm_set1_epi8(-32)))));
    leadAtEnd = (lead >> 15) != 0;
    return nul == 0 && (high & ~(follow | lead)) == 0 &&
           follow == (((lead << 1) | unsigned(leadBefore)) & 0xFFFFu);
}
#endif

// What a split asks of the bytes of text[from, to) besides their line breaks: each step of
// sixteen bytes, then the bytes left, pass or the split fails. Any bytes at all pass here.
struct AnyBytes {
    AnyBytes(const char*, qsizetype, qsizetype) {}
#ifdef __SSE2__
    bool step(qsizetype, __m128i) {
        return true;
    }
#endif
    bool rest() {
        return true;
    }
};

// UTF-8 with no NUL, checked in the same pass as the breaks are found.
class Utf8WithoutNul {
public:
    Utf8WithoutNul(const char* text, qsizetype from, qsizetype to)
        : bytes_(reinterpret_cast<const uchar*>(text)), checkedTo_(from), to_(to) {}
#ifdef __SSE2__
    // A character checked before may reach into these bytes, or a lead byte before them
    // wait for its continuation here.
    bool step(qsizetype at, __m128i chunk) {
        bool leadAtEnd = false;
        if (checkedTo_ >= at - 1 && checkedTo_ <= at &&
            asciiOrTwoByteChars(chunk, checkedTo_ < at, leadAtEnd)) {
            checkedTo_ = at + (leadAtEnd ? 15 : 16);
            return true;
        }
        return checkUtf8(bytes_, checkedTo_, at + 16, to_);
    }
#endif
    bool rest() {
        return checkedTo_ >= to_ || checkUtf8(bytes_, checkedTo_, to_, to_);
    }

private:
    const uchar* bytes_;
    qsizetype checkedTo_; // every character before it is checked
    qsizetype to_;
};

// Appends the lines of text[from, to) to spans, their starts counted from the text's, as
// long as the bytes pass the Check. The breaks are found sixteen bytes at a time: a
// catalogue line is some sixty bytes long.
template <typename Check>
bool appendLines(const char* text, qsizetype from, qsizetype to,
                 std::vector<TextLines::Span>& spans) {
    Check check(text, from, to);
    qsizetype lineStart = from;
    const auto lineBreakAt = [&](qsizetype at) {
        if (at < lineStart) // the LF of a CR LF, taken with its CR
            return;
        spans.push_back({lineStart, at - lineStart});
        lineStart = text[at] == '\r' && at + 1 != to && text[at + 1] == '\n' ? at + 2 : at + 1;
    };
    qsizetype at = from;
#ifdef __SSE2__
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    const __m128i returns = _mm_set1_epi8('\r');
    for (; to - at >= 16; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        if (!check.step(at, chunk))
            return false;
        unsigned breaks = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, lineFeeds), _mm_cmpeq_epi8(chunk, returns))));
        for (; breaks != 0; breaks &= breaks - 1)
            lineBreakAt(at + __builtin_ctz(breaks));
    }
#endif
    if (!check.rest())
        return false;
    for (; at != to; ++at)
        if (text[at] == '\r' || text[at] == '\n')
            lineBreakAt(at);
    if (lineStart < to)
        spans.push_back({lineStart, to - lineStart});
    return true;
}

// Room for the lines of that many bytes of a catalogue, whose lines are some sixty bytes
// long: a guess, which the lines outgrow only where they are short. A large catalogue's
// lines take megabytes to note: their room is made once, untouched until used.
size_t roomForLinesOf(qsizetype bytes) {
    return size_t(bytes / 32 + 16);
}

// The lines of a text whose bytes pass the Check, each half of a large one on a core of its
// own; none where they do not.
template <typename Check>
std::optional<std::vector<TextLines::Span>> splitLines(QByteArrayView text) {
    std::vector<TextLines::Span> spans;
    const qsizetype middle = lineStartAfterMiddle(text);
    if (middle == 0) {
        LargeBuffers::reserve(spans, roomForLinesOf(text.size()));
        if (!appendLines<Check>(text.data(), 0, text.size(), spans))
            return std::nullopt;
        return spans;
    }
    std::vector<TextLines::Span> second;
    bool firstPassed = false, secondPassed = false;
    TwoCores::both(
        [&] {
            LargeBuffers::reserve(spans, roomForLinesOf(text.size()));
            firstPassed = appendLines<Check>(text.data(), 0, middle, spans);
        },
        [&] {
            LargeBuffers::reserve(second, roomForLinesOf(text.size() - middle));
            secondPassed = appendLines<Check>(text.data(), middle, text.size(), second);
        });
    if (!firstPassed || !secondPassed)
        return std::nullopt;
    spans.insert(spans.end(), second.begin(), second.end());
    return spans;
}

bool isValidUtf8Here(QByteArrayView bytes) {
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
        const auto next = TextLines::nextUtf8Char(p, end);
        if (!next)
            return false;
        p = next->second;
    }
    return true;
}

} // namespace

namespace TextLines {

std::vector<Span> splitSpans(QByteArrayView text) {
    return *splitLines<AnyBytes>(text);
}

// Each half of a large text on a core of its own, the second starting at a character's
// start: a character cut in two is cut short in the whole text too.
bool isValidUtf8(QByteArrayView bytes) {
    if (bytes.size() < sharedFrom)
        return isValidUtf8Here(bytes);
    qsizetype middle = bytes.size() / 2;
    while (middle < bytes.size() && (uchar(bytes[middle]) & 0xC0) == 0x80)
        ++middle;
    bool first = false, second = false;
    TwoCores::both([&] { first = isValidUtf8Here(bytes.first(middle)); },
                   [&] { second = isValidUtf8Here(bytes.sliced(middle)); });
    return first && second;
}

std::optional<Utf8Lines> toUtf8Lines(QByteArray bytes, qsizetype maxBytes, const QLocale& locale) {
    const qsizetype mark = bytes.startsWith(utf8Bom) ? utf8Bom.size() : 0;
    const QByteArrayView body = QByteArrayView(bytes).sliced(mark);
    // Repeated marks and a text too large are left to toUtf8(); UTF-16 is not UTF-8.
    if (!body.startsWith(utf8Bom) && body.size() <= maxBytes) {
        if (std::optional<std::vector<Span>> lines = splitLines<Utf8WithoutNul>(body)) {
            bytes.remove(0, mark); // no copy: the text starts later in the same block
            return Utf8Lines{std::move(bytes), std::move(*lines)};
        }
    }
    std::optional<QByteArray> text = toUtf8(std::move(bytes), maxBytes, locale);
    if (!text)
        return std::nullopt;
    std::vector<Span> lines = splitSpans(*text);
    return Utf8Lines{std::move(*text), std::move(lines)};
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
