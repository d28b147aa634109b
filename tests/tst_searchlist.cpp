// The search list: the lower-cased names quick search scans, entry by entry.

#include "catalogue/SearchList.h"

#include <QTest>

class SearchListTest : public QObject {
    Q_OBJECT

private slots:
    void searchListEntries();
    void searchListFind_data();
    void searchListFind();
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

QTEST_MAIN(SearchListTest)
#include "tst_searchlist.moc"
