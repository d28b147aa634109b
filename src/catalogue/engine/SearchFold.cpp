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
    // entry longer than that is handed to `longer` instead.
    template <typename Longer> char* writeUtf8(char* out, char16_t c, Longer&& longer) const {
        const Utf8& entry = utf8_[c];
        if (entry.length == longUtf8)
            return longer(longerUtf8_.value(c));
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

// UTF-8 text mapped a character at a time, through the table below tableEnd and by `whole`
// beyond it, without widening it to UTF-16 and back; text that is not UTF-8 is mapped
// whole, its damaged sequences as U+FFFD.
QByteArray mapUtf8(QByteArrayView text, const CharTable& table, QString (*whole)(QStringView)) {
    // A table entry is at most three bytes long, and every character at least one: room
    // for three times the text serves all but the rare longer mappings, which make their own.
    QByteArray mapped(text.size() * 3 + 3, Qt::Uninitialized);
    char* out = mapped.data();
    const auto append = [&](const QByteArray& bytes) {
        const qsizetype at = out - mapped.data();
        mapped.resize(std::max(mapped.size(), at + bytes.size() + 3 * (text.size() + 1)));
        out = std::copy(bytes.begin(), bytes.end(), mapped.data() + at);
        return out;
    };
    const auto* p = reinterpret_cast<const uchar*>(text.data());
    const uchar* const end = p + text.size();
    while (p != end) {
        // ASCII, and the two-byte letters of the Latin and Cyrillic names, decoded here.
        if (*p < 0x80) {
            *out++ = table.ascii(*p++);
            continue;
        }
        if (*p >= 0xC2 && *p < 0xE0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            out = table.writeUtf8(out, char16_t((*p & 0x1F) << 6 | (p[1] & 0x3F)), append);
            p += 2;
            continue;
        }
        const auto next = TextLines::nextUtf8Char(p, end);
        if (!next)
            return whole(QString::fromUtf8(text)).toUtf8();
        const auto [c, after] = *next;
        out = c < tableEnd
                  ? table.writeUtf8(out, char16_t(c), append)
                  : append(whole(QChar::fromUcs4(c)).toUtf8()); // no byte-order mark dropped
        p = after;
    }
    mapped.resize(out - mapped.data());
    return mapped;
}

} // namespace

// Names and needles are folded in UTF-8, the form the search list keeps them in. The
// decoder keeps a leading U+FEFF, which QString::fromUtf8 would take for a byte-order mark.
QString foldForSearch(QStringView text) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8(foldUtf8ForSearch(text.toUtf8()));
}

QByteArray lowerCaseUtf8(QByteArray text) {
    if (!isAscii(text))
        return mapUtf8(text, lowerTable(), lowerWhole);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

QByteArray foldUtf8ForSearch(QByteArrayView text) {
    if (!isAscii(text))
        return mapUtf8(text, foldTable(), foldWhole);
    return lowerCaseUtf8(text.toByteArray());
}
