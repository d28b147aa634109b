#include "SearchFold.h"

#include "platform/TextLines.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// One piece of text folded whole: lower case, canonical decomposition, marks dropped.
QString foldWhole(QStringView text) {
    const QString decomposed = text.toString().toLower().normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing)
            folded.append(c);
    return folded;
}

// Folding works character by character (lower case and decomposition of one character
// never depend on its neighbours, and the marks it reorders are dropped), so the letters of
// the scripts a catalogue is written in are folded once, into a table: a name of many
// accented letters then costs a look-up a letter, where normalising a whole block of names
// moved the rest of the block once for each of them.
constexpr char16_t tableEnd = 0x3000;

// A map of every character below tableEnd to the UTF-8 bytes of what `whole` makes of it
// alone: one character, several, or none.
class CharTable {
public:
    explicit CharTable(QString (*whole)(QStringView)) {
        for (char16_t c = 0; c < tableEnd; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            const QByteArray utf8 = whole(QStringView(&c, 1)).toUtf8();
            Utf8& entry = utf8_[c];
            entry.length = utf8.size() <= 3 ? quint8(utf8.size()) : longUtf8;
            std::copy_n(utf8.constData(), std::min<qsizetype>(utf8.size(), 3), entry.bytes);
            if (entry.length == longUtf8)
                longerUtf8_.insert(c, utf8);
        }
    }
    // Every ASCII character maps to one byte, in both tables.
    char ascii(uchar c) const { return utf8_[c].bytes[0]; }
    // Writes c's mapping at `out`, which has room for three bytes, and returns its end; an
    // entry longer than that is handed to `longer` with `out` instead.
    template <typename Longer> char* writeUtf8(char* out, char16_t c, Longer&& longer) const {
        const Utf8& entry = utf8_[c];
        if (entry.length == longUtf8)
            return longer(out, longerUtf8_.value(c));
        std::memcpy(out, entry.bytes, 3);
        return out + entry.length;
    }

private:
    static constexpr quint8 longUtf8 = 0xFF;
    struct Utf8 {
        char bytes[3] = {};
        quint8 length = 0;
    };
    std::array<Utf8, tableEnd> utf8_{};
    QHash<char16_t, QByteArray> longerUtf8_;
};

QString lowerWhole(QStringView text) {
    return text.toString().toLower();
}

const CharTable& foldTable() {
    static const CharTable table(foldWhole);
    return table;
}

const CharTable& lowerTable() {
    static const CharTable table(lowerWhole);
    return table;
}

bool isAscii(QByteArrayView text) {
    bool ascii = true;
    for (const char c : text)
        ascii &= static_cast<unsigned char>(c) < 0x80;
    return ascii;
}

// Eight bytes of ASCII lower-cased at once, as both tables map them; false where one of
// them is not ASCII. Below 0x80, adding 0x3F to a byte sets its top bit from 'A' on, and
// adding 0x25 from past 'Z' on, with no carry into the next byte.
bool lowerEightAscii(const uchar* p, char* out) {
    constexpr quint64 ones = 0x0101010101010101;
    constexpr quint64 tops = ones * 0x80;
    quint64 eight;
    std::memcpy(&eight, p, 8);
    if (eight & tops)
        return false;
    const quint64 fromA = eight + ones * (0x80 - 'A');
    const quint64 pastZ = eight + ones * (0x80 - 'Z' - 1);
    eight |= (fromA & ~pastZ & tops) >> 2;
    std::memcpy(out, &eight, 8);
    return true;
}

// UTF-8 [p, end) mapped a character at a time into `out`, which has room for three bytes
// a byte of it, through the table below tableEnd and by `whole` beyond it, without
// widening it to UTF-16 and back. A mapping longer than three bytes is handed to `longer`
// with where it goes; `longer` returns where the text goes on, or nullptr to give up.
// nullptr for text that is not UTF-8.
template <typename Longer>
char* mapUtf8Into(const uchar* p, const uchar* const end, char* out, const CharTable& table,
                  QString (*whole)(QStringView), Longer&& longer) {
    while (p != end) {
        // ASCII, and the two-byte letters of the Latin and Cyrillic names, decoded here.
        if (end - p >= 8 && lowerEightAscii(p, out)) {
            p += 8;
            out += 8;
            continue;
        }
        if (*p < 0x80) {
            *out++ = table.ascii(*p++);
            continue;
        }
        if (*p >= 0xC2 && *p < 0xE0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            out = table.writeUtf8(out, char16_t((*p & 0x1F) << 6 | (p[1] & 0x3F)), longer);
            p += 2;
        } else {
            const auto next = TextLines::nextUtf8Char(p, end);
            if (!next)
                return nullptr;
            const auto [c, after] = *next;
            out = c < tableEnd ? table.writeUtf8(out, char16_t(c), longer)
                               : longer(out, whole(QChar::fromUcs4(c)).toUtf8()); // keeps a BOM
            p = after;
        }
        if (!out)
            return nullptr;
    }
    return out;
}

// UTF-8 text mapped a character at a time; text that is not UTF-8 is mapped whole, its
// damaged sequences as U+FFFD.
QByteArray mapUtf8(QByteArrayView text, const CharTable& table, QString (*whole)(QStringView)) {
    // A table entry is at most three bytes long, and every character at least one: room
    // for three times the text serves all but the rare longer mappings, which make their own.
    QByteArray mapped(text.size() * 3 + 3, Qt::Uninitialized);
    const auto longer = [&](char* out, const QByteArray& bytes) {
        const qsizetype at = out - mapped.data();
        mapped.resize(std::max(mapped.size(), at + bytes.size() + 3 * (text.size() + 1)));
        return std::copy(bytes.begin(), bytes.end(), mapped.data() + at);
    };
    const auto* const begin = reinterpret_cast<const uchar*>(text.data());
    const char* const end =
        mapUtf8Into(begin, begin + text.size(), mapped.data(), table, whole, longer);
    if (!end)
        return whole(TextLines::fromUtf8Text(text)).toUtf8();
    mapped.resize(end - mapped.data());
    return mapped;
}

} // namespace

// Names and needles are folded in UTF-8, the form the search list keeps them in. The
// decoder keeps a leading U+FEFF, which QString::fromUtf8 would take for a byte-order mark.
QString foldForSearch(QStringView text) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8(foldUtf8ForSearch(text.toUtf8()));
}

char* lowerCaseUtf8Into(QByteArrayView text, char* out) {
    const auto* const begin = reinterpret_cast<const uchar*>(text.data());
    return mapUtf8Into(begin, begin + text.size(), out, lowerTable(), lowerWhole,
                       [](char*, const QByteArray&) -> char* { return nullptr; });
}

QByteArray lowerCaseUtf8(QByteArray text) {
    if (!isAscii(text))
        return mapUtf8(text, lowerTable(), lowerWhole);
    auto* p = reinterpret_cast<uchar*>(text.data());
    const uchar* const end = p + text.size();
    for (; end - p >= 8; p += 8)
        lowerEightAscii(p, reinterpret_cast<char*>(p));
    for (; p != end; ++p)
        if (*p >= 'A' && *p <= 'Z')
            *p = uchar(*p - 'A' + 'a');
    return text;
}

QByteArray foldUtf8ForSearch(QByteArrayView text) {
    if (!isAscii(text))
        return mapUtf8(text, foldTable(), foldWhole);
    return lowerCaseUtf8(text.toByteArray());
}
