// The search list: the lower-cased names quick search scans, entry by entry.

#include "catalogue/SearchList.h"

#include <QTest>

class SearchListTest : public QObject {
    Q_OBJECT

private slots:
    void searchListEntries();
    void searchListFind_data();
    void searchListFind();
    void forgivingMatch_data();
    void forgivingMatch();
    void foldedEntriesFollowChanges_data();
    void foldedEntriesFollowChanges();
};

void SearchListTest::searchListEntries() {
    SearchList list;
    for (const char* name : {"apple", "", "banana", "cherry"})
        list.append(QString::fromLatin1(name));
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(0), u"apple");
    QVERIFY(list.at(1).isEmpty());
    QCOMPARE(list.at(2), u"banana");
    QCOMPARE(list.at(3), u"cherry");
    QVERIFY(list.at(4).isEmpty());
    QVERIFY(list.at(-1).isEmpty());

    list.removeAt(0);
    QCOMPARE(list.size(), 3);
    QVERIFY(list.at(0).isEmpty());
    QCOMPARE(list.at(1), u"banana");
    QCOMPARE(list.at(2), u"cherry");

    list.removeAt(1);
    list.append(u"date");
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(1), u"cherry");
    QCOMPARE(list.at(2), u"date");
    // Names that met only after a removal must not match across the join.
    QCOMPARE(list.findForward(u"yd", 0, 3), -1);
    QCOMPARE(list.findForward(u"ch", 0, 3), 1);

    list.removeAt(7);
    QCOMPARE(list.size(), 3);
    list.clear();
    QCOMPARE(list.size(), 0);
    QCOMPARE(list.findForward(u"a", 0, 10), -1);
}

void SearchListTest::searchListFind_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("backward");

    // entries: 0 apple, 1 banana, 2 cherry, 3 apricot, 4 pineapple
    QTest::newRow("whole range") << "ap" << 0 << 5 << 0 << 4;
    QTest::newRow("from skips first") << "ap" << 1 << 5 << 3 << 4;
    QTest::newRow("to is exclusive") << "ap" << 1 << 4 << 3 << 3;
    QTest::newRow("no match in range") << "ap" << 1 << 3 << -1 << -1;
    QTest::newRow("single match") << "cherry" << 0 << 5 << 2 << 2;
    QTest::newRow("no match") << "kiwi" << 0 << 5 << -1 << -1;
    QTest::newRow("empty needle") << "" << 0 << 5 << -1 << -1;
    QTest::newRow("empty range") << "ap" << 2 << 2 << -1 << -1;
    QTest::newRow("range clamped") << "an" << -3 << 99 << 1 << 1;
    QTest::newRow("not across apple|banana") << "eb" << 0 << 5 << -1 << -1;
    QTest::newRow("not across banana|cherry") << "ach" << 0 << 5 << -1 << -1;
}

void SearchListTest::searchListFind() {
    QFETCH(QString, needle);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, forward);
    QFETCH(int, backward);

    SearchList list;
    for (const char* name : {"apple", "banana", "cherry", "apricot", "pineapple"})
        list.append(QString::fromLatin1(name));
    QCOMPARE(list.findForward(needle, from, to), forward);
    QCOMPARE(list.findBackward(needle, from, to), backward);
}

namespace {

// Lower-cased, as the form keeps them.
SearchList forgivingList() {
    SearchList list;
    for (const char16_t* name : {u"žuvis", u"šokoladas", u"ёжик", u"crème brûlée", u"creme soda",
                                 u"šokoladas juodas", u"apple"})
        list.append(QString::fromUtf16(name));
    return list;
}

} // namespace

void SearchListTest::forgivingMatch_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // 0 žuvis, 1 šokoladas, 2 ёжик, 3 crème brûlée, 4 creme soda, 5 šokoladas juodas, 6 apple
    QTest::newRow("caron") << "zuvis" << 0 << 7 << 0 << 0;
    QTest::newRow("two foods, range") << "sokoladas" << 0 << 7 << 1 << 5;
    QTest::newRow("folded, range start") << "sokoladas" << 2 << 7 << 5 << 5;
    QTest::newRow("yo") << "ежик" << 0 << 7 << 2 << 2;
    QTest::newRow("as typed wins over an earlier folded") << "creme" << 0 << 7 << 4 << 4;
    QTest::newRow("folded when the range has none as typed") << "creme" << 0 << 4 << 3 << 3;
    QTest::newRow("accent typed finds only the accent") << "crème" << 0 << 7 << 3 << 3;
    QTest::newRow("accent typed, none as typed") << "šokoladas juodas" << 0 << 7 << 5 << 5;
    QTest::newRow("accented needle folds too") << "cremè" << 0 << 7 << 3 << 4;
    QTest::newRow("plain as typed") << "apple" << 0 << 7 << 6 << 6;
    QTest::newRow("nothing") << "kiwi" << 0 << 7 << -1 << -1;
    QTest::newRow("empty") << "" << 0 << 7 << -1 << -1;
    QTest::newRow("not across entries") << "sapple" << 0 << 7 << -1 << -1;
}

// Each case runs on a fresh list, whose folded entries the first miss makes, and again on
// the same list, now searched through them.
void SearchListTest::forgivingMatch() {
    QFETCH(QString, needle);
    QFETCH(int, from);
    QFETCH(int, to);
    const SearchList list = forgivingList();
    for (int pass = 0; pass < 2; ++pass) {
        list.match(u"zzz", 0, list.size(), true);
        QTEST(int(list.match(needle, from, to, true).best()), "first");
        QTEST(int(list.match(needle, from, to, false).best()), "last");
    }
    const SearchList fresh = forgivingList();
    QTEST(int(fresh.match(needle, from, to, true).best()), "first");
    const SearchList fresh2 = forgivingList();
    QTEST(int(fresh2.match(needle, from, to, false).best()), "last");
}

void SearchListTest::foldedEntriesFollowChanges_data() {
    QTest::addColumn<bool>("inAdvance");
    QTest::newRow("folded at the first miss") << false;
    // Folded on another thread after loading; changes made meanwhile must not be lost.
    QTest::newRow("folded in advance") << true;
}

void SearchListTest::foldedEntriesFollowChanges() {
    QFETCH(bool, inAdvance);
    SearchList list = forgivingList();
    if (inAdvance) {
        list.prepareFolded();
        list.append(u"копчёная рыба");
        QCOMPARE(list.match(u"копченая", 0, list.size(), true).best(), list.size() - 1);
        list.removeAt(list.size() - 1);
    }
    QCOMPARE(list.match(u"zuvis", 0, list.size(), true).best(), 0); // folded entries made
    list.removeAt(0);
    QCOMPARE(list.match(u"zuvis", 0, list.size(), true).best(), -1);
    list.append(u"rūkyta žuvis");
    QCOMPARE(list.match(u"zuvis", 0, list.size(), true).best(), 6);
    list.replaceAt(0, u"ąžuolas");
    QCOMPARE(list.match(u"azuol", 0, list.size(), true).best(), 0);
    QCOMPARE(list.match(u"sokoladas", 0, list.size(), true).best(), 4);
    list.clear();
    list.append(u"éclair");
    QCOMPARE(list.match(u"eclair", 0, list.size(), true).best(), 0);
}

QTEST_MAIN(SearchListTest)
#include "tst_searchlist.moc"
