#include "SearchFold.h"

#include <QHash>

#include <array>
#include <bitset>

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

class FoldTable {
public:
    FoldTable() {
        for (char16_t c = 0; c < tableEnd; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            const QString folded = foldWhole(QStringView(&c, 1));
            if (folded.size() == 1)
                one_[c] = folded[0].unicode();
            else if (folded.isEmpty())
                dropped_.set(c);
            else
                longer_.insert(c, folded);
        }
    }
    void append(QString& folded, char16_t c) const {
        if (dropped_.test(c))
            return;
        if (const auto more = longer_.constFind(c); more != longer_.constEnd())
            folded += *more;
        else
            folded += QChar(one_[c]);
    }

private:
    std::array<char16_t, tableEnd> one_{};
    std::bitset<tableEnd> dropped_;
    QHash<char16_t, QString> longer_;
};

const FoldTable& foldTable() {
    static const FoldTable table;
    return table;
}

bool isAscii(QByteArrayView text) {
    bool ascii = true;
    for (const char c : text)
        ascii &= static_cast<unsigned char>(c) < 0x80;
    return ascii;
}

} // namespace

QString foldForSearch(QStringView text) {
    const FoldTable& table = foldTable();
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < tableEnd) {
            table.append(folded, c);
            continue;
        }
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                          QChar::isLowSurrogate(text[i + 1].unicode());
        folded += foldWhole(text.sliced(i, pair ? 2 : 1));
        i += pair ? 1 : 0;
    }
    return folded;
}

QByteArray lowerCaseUtf8(QByteArray text) {
    if (!isAscii(text))
        return QString::fromUtf8(text).toLower().toUtf8();
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

QByteArray foldUtf8ForSearch(QByteArrayView text) {
    if (!isAscii(text))
        return foldForSearch(QString::fromUtf8(text)).toUtf8();
    return lowerCaseUtf8(text.toByteArray());
}
