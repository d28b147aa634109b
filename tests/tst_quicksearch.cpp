// Quick search that forgives missing accents and finds capitals as typed.
#include "support/ShownWindow.h"

#include <QTest>

namespace {

const QStringList accentedFoods = {
    "Žuvis;100;;;;", "Šokoladas;500;;;;",    "Šokoladas juodas;550;;;;",
    "Ёжик;1;;;;",    "Crème brûlée;300;;;;", "Creme soda;40;;;;",
    "Apple;52;;;;"};

} // namespace

class QuickSearchTest : public QObject {
    Q_OBJECT

private slots:
    void typedTextFindsFoldedNames_data();
    void typedTextFindsFoldedNames();
    void findButtonsForgiveAccents_data();
    void findButtonsForgiveAccents();
    void capitalsToTheEndOfTheAlphabetAreFoundAsTyped();
    void foldedMatchArrivesAfterLoading();
};

void QuickSearchTest::typedTextFindsFoldedNames_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    QTest::newRow("caron") << "zuvis"
                           << "Žuvis";
    QTest::newRow("caron, capitals") << "ZUVIS"
                                     << "Žuvis";
    QTest::newRow("two foods, the first in the table") << "sokoladas"
                                                       << "Šokoladas juodas";
    QTest::newRow("yo") << "ежик"
                        << "Ёжик";
    QTest::newRow("grave and circumflex") << "creme b"
                                          << "Crème brûlée";
    QTest::newRow("the name as typed wins") << "creme"
                                            << "Creme soda";
    QTest::newRow("an accent typed is kept") << "crème"
                                             << "Crème brûlée";
    QTest::newRow("nothing at all") << "qqq"
                                    << "Apple";
}

// The catalogue sorts Crème brûlée before Creme soda, so the folded name comes first and
// only the name as typed can win over it. The names are folded on another thread after
// loading: a folded match may arrive a moment after the keystroke, with no keystroke more.
void QuickSearchTest::typedTextFindsFoldedNames() {
    QFETCH(QString, text);
    QFETCH(QString, found);
    ShownWindow w(accentedFoods);
    QVERIFY(w.rowNamed("Crème brûlée") < w.rowNamed("Creme soda"));
    w.form->ProductStringGrid->setSelectedRow(w.rowNamed("Apple"));
    w.search(text);
    QTRY_COMPARE(w.selectedName(), found);
    QCOMPARE(QApplication::focusWidget(), w.form->SearchEdit);
}

void QuickSearchTest::findButtonsForgiveAccents_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("found");
    QTest::newRow("next, folded") << "sokoladas"
                                  << "Šokoladas" << true << "Šokoladas juodas";
    QTest::newRow("next wraps, folded") << "sokoladas"
                                        << "Šokoladas juodas" << true << "Šokoladas";
    QTest::newRow("previous wraps, folded") << "sokoladas"
                                            << "Šokoladas" << false << "Šokoladas juodas";
    QTest::newRow("next keeps to the name as typed") << "creme"
                                                     << "Creme soda" << true << "Creme soda";
    QTest::newRow("previous keeps to the name as typed") << "creme"
                                                         << "Creme soda" << false << "Creme soda";
    QTest::newRow("from a folded name to the one as typed") << "creme"
                                                            << "Apple" << true << "Creme soda";
    QTest::newRow("nothing at all") << "kiwi"
                                    << "Ёжик" << true << "Ёжик";
}

void QuickSearchTest::findButtonsForgiveAccents() {
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(bool, next);
    ShownWindow w(accentedFoods);
    w.search(text);
    w.form->ProductStringGrid->setSelectedRow(w.rowNamed(from));
    QTest::mouseClick(next ? w.form->FindNextButton : w.form->FindPreviousButton, Qt::LeftButton);
    QTEST(w.selectedName(), "found");
    QCOMPARE(w.form->CurrentProductText->text(), w.selectedName());
}

// Names with capitals up to "Z": typed in small letters they are found as typed, so the
// first row that holds the text wins, and the find buttons stop at each such row.
void QuickSearchTest::capitalsToTheEndOfTheAlphabetAreFoundAsTyped() {
    ShownWindow w({"Lemon Zest;47;;;;", "Orange zest;97;;;;", "Zucchini;17;;;;", "Yam;118;;;;"});
    w.search("zest");
    QCOMPARE(w.selectedName(), QString("Lemon Zest"));
    QTest::mouseClick(w.form->FindNextButton, Qt::LeftButton);
    QCOMPARE(w.selectedName(), QString("Orange zest"));
    QTest::mouseClick(w.form->FindPreviousButton, Qt::LeftButton);
    QCOMPARE(w.selectedName(), QString("Lemon Zest"));
    w.search("y");
    QCOMPARE(w.selectedName(), QString("Yam"));
}

// Right after a large catalogue loads its names are folded on another thread: a text found
// only without its accents is found once they are, with no keystroke more, and the window
// answers meanwhile.
void QuickSearchTest::foldedMatchArrivesAfterLoading() {
    QStringList foods;
    for (int i = 0; i < 60000; ++i)
        foods.append(QString("Šaltibarščiai %1;45;;;;").arg(i));
    ShownWindow w(foods);
    w.search("saltibarsciai 777");
    QTRY_COMPARE(w.selectedName(), QString("Šaltibarščiai 777"));
}

QTEST_MAIN(QuickSearchTest)
#include "tst_quicksearch.moc"
