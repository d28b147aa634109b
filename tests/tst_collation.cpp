// The catalogue's sort, which compares key prefixes first and works on both cores, against
// the plain way: a stable sort that asks ICU's collator about every pair of lines. The sort
// chooses between first-level ranks and keys alone by the number of lines; each way is held
// to the same order on every list, whichever the sort would choose for it.

#include "catalogue/engine/Collation.h"
#include "catalogue/engine/CollationSort.h"
#include "platform/TextLines.h"
#include "support/Bytes.h"

#include <QRandomGenerator>
#include <QTest>

#include <unicode/ucol.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

namespace {

struct CloseCollator {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// Lines with their CR LF, as the catalogue's text holds them.
QByteArray textOf(const QByteArrayList& lines) {
    return lines.join("\r\n");
}

std::vector<size_t> plainIcuOrder(const char* locale, QByteArrayView text,
                                  const std::vector<TextLines::Span>& lines) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollator, CloseCollator> collator(ucol_open(locale, &status));
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        UErrorCode compared = U_ZERO_ERROR;
        return ucol_strcollUTF8(collator.get(), text.data() + lines[a].start,
                                int32_t(lines[a].length), text.data() + lines[b].start,
                                int32_t(lines[b].length), &compared) == UCOL_LESS;
    });
    return order;
}

// Names built from pieces that collation treats in every way it can: letters of three
// alphabets with and without accents, precomposed or followed by combining marks, letters
// that expand or contract, letter case, digits, punctuation, blanks, characters that
// collation ignores, letters of other scripts, and long shared starts, so that many lines
// agree on the first bytes of their keys. Some lines repeat exactly, and some differ only in
// case or accents. Names start with the plainer pieces.
QByteArrayList generatedNames(int count) {
    static const char* const pieces[] = {
        "Beef, chuck, arm pot roast", "beef", "BEEF", "Bėef", "Šokoladas", "šokoladas", "Žemuogės",
        "Ąžuolas", "Ūkis", "Яблоко", "яблоко", "Ёжик", "ежевика", "Щи", "Çà", "12", "2", "0.5", "-",
        ",", ";", " ", "  ", "'", "(raw)", "Ice cream, vanilla, light",
        "Ice cream, vanilla, light, no sugar added", "Z", "z", "ž", "ä", "é", "e", "ss",
        // from here on, never first in a name
        "ß", "æ", "ae", "ł", "ё", "й",
        "и\xCC\x86",         // и and a combining breve: й
        "и\xCC\xA3\xCC\x86", // и, a dot below and a breve
        "e\xCC\x81",         // e and a combining acute: é
        "i\xCC\x87",         // i and a combining dot above
        "l\xC2\xB7",         // l and a middle dot
        "a\xE2\x80\x93"
        "b",               // an en dash
        "x\xE6\xBC\xA2",   // a letter outside the alphabets
        "\t", "\xC2\xAD"}; // a soft hyphen
    constexpr int pieceCount = int(std::size(pieces));
    const int firstPieces =
        int(std::find_if(std::begin(pieces), std::end(pieces),
                         [](const char* piece) { return QByteArray(piece) == "\xC3\x9F"; }) -
            std::begin(pieces));
    QRandomGenerator random(2026);
    QByteArrayList names;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && random.bounded(20) == 0) {
            names.append(names.at(random.bounded(i))); // an exact repeat
            continue;
        }
        QByteArray name = pieces[random.bounded(firstPieces)];
        for (int part = random.bounded(0, 5); part > 0; --part)
            name += pieces[random.bounded(pieceCount)];
        names.append(name + ";" + QByteArray::number(random.bounded(900)) + ";1;2;3;");
    }
    return names;
}

// Names that agree on their first few hundred letters, differing only after them, in case,
// accents or punctuation: lines whose keys agree far beyond any prefix kept.
QByteArrayList longSharedStarts(int count) {
    const QByteArray start =
        QByteArray("Beef, chuck, arm pot roast, separable lean only, ").repeated(6);
    static const char* const ends[] = {
        "raw", "Raw", "rāw", "cooked", "cooked, braised", "Čili", "чили", "", " ", "1", "10", "2"};
    QRandomGenerator random(17);
    QByteArrayList names;
    for (int i = 0; i < count; ++i)
        names.append(start + ends[random.bounded(int(std::size(ends)))] + ";" +
                     QByteArray::number(random.bounded(5)) + ";1;2;3;");
    return names;
}

QByteArrayList linesOfFile(const QString& path) {
    QByteArray bytes = readBytes(path);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QByteArrayList lines = bytes.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

} // namespace

class CollationTest : public QObject {
    Q_OBJECT

private slots:
    void orderIsIcusOwn_data();
    void orderIsIcusOwn();
};

void CollationTest::orderIsIcusOwn_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArrayList>("lines");
    const QByteArrayList usda = linesOfFile(TEST_DATA_DIR "/usda-sr-foods_en.txt");
    const QByteArrayList generated = generatedNames(60000);
    for (const char* locale : {"en_US", "ru_RU", "lt_LT", ""}) {
        const QByteArray name = *locale ? locale : "root";
        QTest::addRow("USDA, %s", name.constData()) << QByteArray(locale) << usda;
        for (const char* language : {"en", "ru", "lt"})
            QTest::addRow("shipped %s list, %s", language, name.constData())
                << QByteArray(locale)
                << linesOfFile(QStringLiteral(SHIPPED_DATA_DIR "/brindavo_%1.txt")
                                   .arg(QLatin1String(language)));
        QTest::addRow("generated, %s", name.constData()) << QByteArray(locale) << generated;
        QTest::addRow("generated, a few starting in another script, %s", name.constData())
            << QByteArray(locale)
            << generated + QByteArrayList{"\xE6\xBC\xA2;1;2;3;", "\xE2\x80\x93 dash;4;5;6;"};
        QTest::addRow("long shared starts, %s", name.constData())
            << QByteArray(locale) << longSharedStarts(8000);
    }
    // Czech rules make "ch" one letter, after "h": a contraction of two ASCII letters, here
    // inside names that begin with letters placed alone.
    QTest::newRow("generated, cs_CZ") << QByteArray("cs_CZ") << generated;
    QTest::newRow("ch inside names, cs_CZ")
        << QByteArray("cs_CZ")
        << QByteArrayList{"Beef, chuck;1;2;3;", "Beef, hz;1;2;3;",  "Beef, cz;1;2;3;",
                          "Beef, ch;1;2;3;",    "Beef, h;1;2;3;",   "Beef, c;1;2;3;",
                          "Beef, i;1;2;3;",     "Beef, chz;1;2;3;", "Beef, hch;1;2;3;"};
    // So many that their further key bytes come a part at a time.
    QTest::newRow("many long shared starts, en_US")
        << QByteArray("en_US") << longSharedStarts(60000);
    QTest::newRow("empty") << QByteArray("en_US") << QByteArrayList();
    QTest::newRow("one line") << QByteArray("en_US") << QByteArrayList{"Apple;52;0.3;0.2;14;"};
}

namespace {

using Way = std::vector<size_t> (*)(QByteArrayView, const std::vector<TextLines::Span>&);
const std::pair<const char*, Way> ways[] = {{"as chosen", collationOrder},
                                            {"by ranks", CollationSort::orderByRanks},
                                            {"by keys", CollationSort::orderByKeys}};

void compareEachWay(const QByteArray& locale, const QByteArray& text) {
    const std::vector<TextLines::Span> spans = TextLines::splitSpans(QByteArrayView(text));
    const std::vector<size_t> expected = plainIcuOrder(locale.constData(), text, spans);
    for (const auto& [name, way] : ways)
        QVERIFY2(way(text, spans) == expected, name);
}

} // namespace

void CollationTest::orderIsIcusOwn() {
    QFETCH(QByteArray, locale);
    QFETCH(QByteArrayList, lines);
    QVERIFY2(lines.size() < 2 || !lines.first().isEmpty(), "test data is missing");
    qputenv("LC_ALL", locale.isEmpty() ? QByteArray("C") : locale + ".UTF-8");
    const QByteArray text = textOf(lines);
    compareEachWay(locale, text);

    // The same lines once sorted, as a saved catalogue holds them, with a shuffled tail
    // of lines added since.
    const std::vector<TextLines::Span> spans = TextLines::splitSpans(QByteArrayView(text));
    QByteArrayList saved;
    for (size_t i : plainIcuOrder(locale.constData(), text, spans))
        saved.append(lines.at(qsizetype(i)));
    const qsizetype tail = saved.size() / 4;
    std::shuffle(saved.end() - tail, saved.end(), std::mt19937(7));
    compareEachWay(locale, textOf(saved));
}

QTEST_GUILESS_MAIN(CollationTest)
#include "tst_collation.moc"
