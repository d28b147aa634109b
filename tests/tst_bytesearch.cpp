// Finding a run of bytes in a longer one, first and last place, beside Qt's own search.

#include "catalogue/engine/ByteSearch.h"

#include <QRandomGenerator>
#include <QTest>

class ByteSearchTest : public QObject {
    Q_OBJECT

private slots:
    void findsAsQtDoes_data();
    void findsAsQtDoes();
    void randomTextsFindAsQtDoes();
};

namespace {

// size filler bytes with the needle written at each of the places given.
QByteArray placed(qsizetype size, const QByteArray& needle, std::initializer_list<int> places,
                  char filler = '.') {
    QByteArray text(size, filler);
    for (const int place : places)
        text.replace(place, needle.size(), needle);
    return text;
}

// Runs of the needle with its middle spoilt: each is a candidate by its first and last
// bytes that only a whole comparison rules out.
QByteArray nearMisses(const QByteArray& needle, int count) {
    QByteArray spoilt = needle;
    spoilt[needle.size() / 2] = '#';
    return spoilt.repeated(count);
}

// Qt 6.4 looks for a single byte from the view's end inclusive, one byte past its last:
// a NUL after the view, or a text's terminator, would be found there.
qsizetype lastIndexOf(QByteArrayView haystack, QByteArrayView needle) {
    if (needle.isEmpty() || needle.size() > haystack.size())
        return haystack.lastIndexOf(needle);
    return haystack.lastIndexOf(needle, haystack.size() - needle.size());
}

const QByteArray sixteen = "0123456789abcdef";
const QByteArray seventeen = "0123456789abcdefg";

} // namespace

void ByteSearchTest::findsAsQtDoes_data() {
    QTest::addColumn<QByteArray>("haystack");
    QTest::addColumn<QByteArray>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    const auto add = [](const char* name, const QByteArray& haystack, const QByteArray& needle,
                        int first, int last) {
        QTest::newRow(name) << haystack << needle << 0 << int(haystack.size()) << first << last;
    };
    add("1 byte, at the start", placed(100, "q", {0}), "q", 0, 0);
    add("1 byte, at the end", placed(100, "q", {99}), "q", 99, 99);
    add("1 byte, twice", placed(200, "q", {5, 170}), "q", 5, 170);
    add("1 byte, none", placed(200, "q", {}), "q", -1, -1);
    add("1 byte >= 0x80", placed(100, "\xE9", {40}, '\x69'), "\xE9", 40, 40);
    add("2 bytes, at the start", placed(100, "zw", {0}), "zw", 0, 0);
    add("2 bytes, at the end", placed(100, "zw", {98}), "zw", 98, 98);
    add("2 bytes, across the first block edge", placed(100, "zw", {15}), "zw", 15, 15);
    add("2 bytes, across a 64-byte edge", placed(200, "zw", {63, 127}), "zw", 63, 127);
    add("2 bytes, halves apart", placed(100, "z", {15, 40}) + placed(100, "w", {16, 60}), "zw", -1,
        -1);
    add("2 bytes, in the last 15 places", placed(200, "zw", {190, 197}), "zw", 190, 197);
    add("2 bytes, shorter than a block", "..zw..zw", "zw", 2, 6);
    add("2 bytes, the haystack", "zw", "zw", 0, 0);
    add("3 bytes, across a block edge", placed(100, "abc", {14, 47}), "abc", 14, 47);
    add("3 bytes, middle differs", nearMisses("abc", 40) + "abc" + nearMisses("abc", 40), "abc",
        120, 120);
    add("4 bytes, middle differs", nearMisses("abcd", 40) + "abcd" + nearMisses("abcd", 40), "abcd",
        160, 160);
    add("4 bytes, overlapping", "aaaaaaa", "aaaa", 0, 3);
    add("16 bytes, at the start and end", placed(160, sixteen, {0, 144}), sixteen, 0, 144);
    add("16 bytes, across edges", placed(200, sixteen, {9, 121}), sixteen, 9, 121);
    add("16 bytes, middle differs", nearMisses(sixteen, 12) + sixteen, sixteen, 192, 192);
    add("17 bytes, at the end", placed(200, seventeen, {183}), seventeen, 183, 183);
    add("17 bytes, one byte short", seventeen.first(16).repeated(10), seventeen, -1, -1);
    add("17 bytes, middle differs", nearMisses(seventeen, 9) + seventeen + nearMisses(seventeen, 9),
        seventeen, 153, 153);
    // Bytes that a signed char holds as negative, in the needle and beside it.
    add("UTF-8, é among è", placed(100, "\xC3\xA8", {0, 20, 50, 90}) + "\xC3\xA9", "\xC3\xA9", 100,
        100);
    add("UTF-8, across a block edge", placed(100, "\xD0\xB6\xD1\x83", {15, 62}, '\xD0'),
        "\xD0\xB6\xD1\x83", 15, 62);
    add("0xFF and 0x80", placed(70, "\xFF\x80", {31}, '\x7F'), "\xFF\x80", 31, 31);
    add("empty haystack", "", "a", -1, -1);
    add("empty haystack and needle", "", "", 0, 0);
    add("empty needle", "abc", "", 0, 3);
    add("needle longer than haystack", "abc", "abcd", -1, -1);

    // A range inside a larger text: what lies outside it, or runs past its edges, is not
    // found.
    const QByteArray text = placed(200, "abc", {3, 40, 150, 196});
    QTest::newRow("range, mid-buffer") << text << QByteArray("abc") << 4 << 190 << 36 << 146;
    QTest::newRow("range cuts hits at both ends")
        << text << QByteArray("abc") << 41 << 152 << -1 << -1;
    QTest::newRow("range just holds them") << text << QByteArray("abc") << 40 << 153 << 0 << 110;
    QTest::newRow("range, 1 byte") << text << QByteArray("c") << 6 << 152 << 36 << 36;
}

void ByteSearchTest::findsAsQtDoes() {
    QFETCH(QByteArray, haystack);
    QFETCH(QByteArray, needle);
    QFETCH(int, from);
    QFETCH(int, to);
    // A copy of just the range, so that a read past its end shows under a memory checker.
    const QByteArray range = haystack.sliced(from, to - from);
    const QByteArrayView inText = QByteArrayView(haystack).sliced(from, to - from);
    QCOMPARE(findFirstBytes(range, needle), range.indexOf(needle));
    QCOMPARE(findLastBytes(range, needle), lastIndexOf(range, needle));
    QTEST(int(findFirstBytes(inText, needle)), "first");
    QTEST(int(findLastBytes(inText, needle)), "last");
}

// Short texts of few different bytes, so that hits, near misses and overlaps abound, with
// the needle often cut from the text itself.
void ByteSearchTest::randomTextsFindAsQtDoes() {
    QRandomGenerator random(20261215);
    const char bytes[] = {'a', 'b', '\xC3', '\xA9', '\0'};
    const auto text = [&](int length) {
        QByteArray out(length, Qt::Uninitialized);
        for (char& c : out)
            c = bytes[random.bounded(int(sizeof bytes))];
        return out;
    };
    for (int round = 0; round < 4000; ++round) {
        const QByteArray haystack = text(random.bounded(300));
        const int from = random.bounded(int(haystack.size()) + 1);
        const int to = from + random.bounded(int(haystack.size()) - from + 1);
        const int length = 1 + random.bounded(round % 2 == 0 ? 4 : 20);
        QByteArray needle = text(length);
        if (random.bounded(2) == 0 && haystack.size() >= length)
            needle = haystack.sliced(random.bounded(int(haystack.size()) - length + 1), length);
        const QByteArrayView range = QByteArrayView(haystack).sliced(from, to - from);
        const QByteArray context = QByteArray::number(round);
        QVERIFY2(findFirstBytes(range, needle) == range.indexOf(needle), context);
        QVERIFY2(findLastBytes(range, needle) == lastIndexOf(range, needle), context);
    }
}

QTEST_MAIN(ByteSearchTest)
#include "tst_bytesearch.moc"
