// The diary: each change of the day's list kept before its handler returns, today's list
// back at a later start, a new day begun empty, midnight, the figures kept with each row, a
// diary that cannot be used, and what the history draws.
#include "support/ShownWindow.h"

#include "diary/DiaryChart.h"
#include "diary/DiaryRules.h"
#include "diary/DiaryStore.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a second connection reads from the file: the rows of a day as "name|grams".
QStringList keptRows(const QString& path, QDate day) {
    DiaryStore second;
    if (!second.open(path).ok())
        return {QStringLiteral("not open")};
    QStringList rows;
    for (const DiaryStore::Row& row : second.rowsOf(day))
        rows.append(row.cells.value(0) + u'|' + row.cells.value(3));
    return rows;
}

const QDate monday(2026, 12, 14);

} // namespace

class DiaryTest : public QObject {
    Q_OBJECT

private slots:
    void everyChangeIsKeptBeforeTheHandlerReturns();
    void todayContinuesAfterARestart();
    void theNextDayBeginsEmpty();
    void midnightMovesNoRow();
    void rowsKeepTheirFiguresWhenTheCatalogueChanges();
    void aDiaryThatCannotBeUsedIsToldAndTheWindowWorks_data();
    void aDiaryThatCannotBeUsedIsToldAndTheWindowWorks();
    void calculatingTheNeedRecordsTheWeight_data();
    void calculatingTheNeedRecordsTheWeight();
    void seriesByHand();
};

// Adding, deleting, clearing and adding a saved list: each is in the file, read through a
// second connection, as soon as its handler has returned.
void DiaryTest::everyChangeIsKeptBeforeTheHandlerReturns() {
    ShownWindow w;
    const QString diary = w.fx.diaryPath();
    const QDate today = w.fx.today;
    w.add(Bread, "0", "100");
    QCOMPARE(keptRows(diary, today), QStringList{"Bread|100"});
    w.add(Cheese, "0", "50");
    QCOMPARE(keptRows(diary, today), (QStringList{"Bread|100", "Cheese|50"}));
    w.form->SelectedProductstListStringGrid->setSelectedRow(0);
    QTest::mouseClick(w.form->DeleteProductButton, Qt::LeftButton);
    QCOMPARE(keptRows(diary, today), QStringList{"Cheese|50"});
    writeBytes(w.path("menu.cal"), bom + "Porridge;150 g;52;150;78;");
    w.loadDayList(w.path("menu.cal"));
    QCOMPARE(keptRows(diary, today), (QStringList{"Cheese|50", "Porridge|150"}));
    QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
    QCOMPARE(keptRows(diary, today), QStringList());
}

// A later start on the same day opens with the day's rows, totals and indicator at once.
void DiaryTest::todayContinuesAfterARestart() {
    ShownWindow w;
    w.add(Cheese, "0", "200");
    w.add(Bread, "0", "100");
    const QStringList rows = FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid);
    w.fx.close();
    w.fx.start();
    QCOMPARE(FormFixture::rowsOf(*w.fx.form->SelectedProductstListStringGrid), rows);
    QCOMPARE(w.fx.form->TotalCaloriesEdit->text(), QString("1050"));
    QCOMPARE(w.fx.form->TotalCaloriesPercentLabel->text(), QString("56 %"));
    QVERIFY(w.fx.dialogs.messages.isEmpty());
}

void DiaryTest::theNextDayBeginsEmpty() {
    ShownWindow w;
    w.add(Cheese, "0", "200");
    w.fx.close();
    w.fx.today = w.fx.today.addDays(1);
    w.fx.start();
    QCOMPARE(w.fx.form->SelectedProductstListStringGrid->rowCount(), 0);
    QCOMPARE(keptRows(w.fx.diaryPath(), w.fx.today.addDays(-1)), QStringList{"Cheese|200"});
}

// A window open past midnight keeps the list it shows under the day it was begun; "Clear
// all" then begins the new day and leaves the old one as it was kept.
void DiaryTest::midnightMovesNoRow() {
    ShownWindow w;
    const QDate first = w.fx.today;
    w.add(Cheese, "0", "200");
    w.fx.today = first.addDays(1); // midnight
    w.add(Bread, "0", "100");
    QCOMPARE(keptRows(w.fx.diaryPath(), first), (QStringList{"Cheese|200", "Bread|100"}));
    QCOMPARE(keptRows(w.fx.diaryPath(), w.fx.today), QStringList());
    QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
    QCOMPARE(keptRows(w.fx.diaryPath(), first), (QStringList{"Cheese|200", "Bread|100"}));
    w.add(Bread, "0", "50");
    QCOMPARE(keptRows(w.fx.diaryPath(), w.fx.today), QStringList{"Bread|50"});
    DiaryStore second;
    QVERIFY(second.open(w.fx.diaryPath()).ok());
    const std::vector<DiaryStore::Day> days = second.days(first, w.fx.today);
    QCOMPARE(days.size(), size_t(2));
    QCOMPARE(days[0].kcal, 1050.0);
    QCOMPARE(days[1].kcal, 125.0);
}

// The nutrients kept with a row are those it was added with, after a restart too.
void DiaryTest::rowsKeepTheirFiguresWhenTheCatalogueChanges() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w;
    w.add(Cheese, "0", "200");
    w.fx.close();
    w.fx.writeList(1, {"Bread;250;9;3.2;49;", "Cheese;350;20;28;1;"});
    w.fx.start();
    w.fx.form->show();
    QTest::mouseClick(w.fx.form->KgKcalSwitch, Qt::LeftButton);
    QVERIFY2(w.fx.form->DayNutrientsText->text().startsWith("Protein: 50 g"),
             qPrintable(w.fx.form->DayNutrientsText->text()));
    QCOMPARE(w.fx.form->TotalCaloriesEdit->text(), QString("800"));
}

void DiaryTest::aDiaryThatCannotBeUsedIsToldAndTheWindowWorks_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("said");
    QTest::newRow("not a database") << QByteArray(4096, 'x') << "cannot be read";
    QTest::newRow("newer version") << QByteArray() << "was written by a newer Brindavo";
}

void DiaryTest::aDiaryThatCannotBeUsedIsToldAndTheWindowWorks() {
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    FormFixture fx;
    fx.writeSettings(laterRunSettings);
    fx.writeList(1, breadAndCheese);
    if (content.isEmpty()) { // a diary of a later schema
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
        db.setDatabaseName(fx.diaryPath());
        QVERIFY(db.open());
        QSqlQuery(db).exec(QString("PRAGMA user_version = %1").arg(DiaryStore::schemaVersion + 1));
        db.close();
    } else {
        writeBytes(fx.diaryPath(), content);
    }
    QSqlDatabase::removeDatabase("newer");
    const QByteArray before = readBytes(fx.diaryPath());
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(fx.dialogs.messages.size(), 1);
    QVERIFY2(fx.dialogs.messages[0].contains(said), qPrintable(fx.dialogs.messages[0]));
    QVERIFY(fx.dialogs.messages[0].contains(fx.diaryPath()));
    form.ProductStringGrid->setSelectedRow(0);
    typeInto(form.ProductGEdit, "100");
    QTest::keyClick(form.ProductGEdit, Qt::Key_Return);
    QCOMPARE(form.SelectedProductstListStringGrid->rowCount(), 1);
    QCOMPARE(form.TotalCaloriesEdit->text(), QString("250"));
    QCOMPARE(readBytes(fx.diaryPath()), before);
    QVERIFY(fx.dialogs.errors.isEmpty());
}

void DiaryTest::calculatingTheNeedRecordsTheWeight_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a weight") << "81.5" << true;
    QTest::newRow("no weight a person has") << "5" << false;
    QTest::newRow("a slip of the keyboard") << "7000" << false;
}

// The weight of each calculation is a weigh-in of the day; one no person has calculates a
// need as the panel always did, but the diary's chart is not drawn around it.
void DiaryTest::calculatingTheNeedRecordsTheWeight() {
    QFETCH(QString, typed);
    QFETCH(bool, kept);
    ShownWindow w;
    w.form->CalculateBMRPanel->show();
    typeInto(w.form->WeightEdit, typed);
    QTest::keyClick(w.form->WeightEdit, Qt::Key_Return);
    QCOMPARE(w.fx.probe().weight(), typed.toDouble());
    DiaryStore second;
    QVERIFY(second.open(w.fx.diaryPath()).ok());
    const std::vector<DiaryStore::Weight> weights = second.weights(w.fx.today, w.fx.today);
    QCOMPARE(weights.size(), size_t(kept ? 1 : 0));
    if (kept)
        QCOMPARE(weights[0].kg, 81.5);
}

// Four days from Monday, three kept, weighed on the first and last: the bars, the average,
// the kept days of the week, and the predicted weight by hand. Monday 2500 kcal against a
// need of 2000 adds 500 / 7000 kg; Wednesday 1300 against 2000 takes 700 / 7000 kg.
void DiaryTest::seriesByHand() {
    const std::vector<DiaryStore::Day> days = {{monday, 2500, 2000, 3},
                                               {monday.addDays(2), 1300, 2000, 2},
                                               {monday.addDays(3), 2000, 2000, 1}};
    const std::vector<DiaryStore::Weight> weights = {{monday, 80}, {monday.addDays(3), 79.9}};
    const DiaryRules::Series s = DiaryRules::seriesOf(monday, monday.addDays(3), days, weights);
    QCOMPARE(s.dates.size(), size_t(4));
    QCOMPARE(s.kcal[0], std::optional<double>(2500));
    QCOMPARE(s.kcal[1], std::optional<double>());
    QCOMPARE(s.need[2], std::optional<double>(2000));
    QCOMPARE(*s.averageKcal, (2500.0 + 1300 + 2000) / 3);
    QCOMPARE(s.keptPerWeek, std::vector<int>{3});
    QCOMPARE(s.measuredKg[3], std::optional<double>(79.9));
    QCOMPARE(*s.predictedKg[0], 80.0);
    QVERIFY(qFuzzyCompare(*s.predictedKg[1], 80 + 500.0 / 7000));
    QVERIFY(qFuzzyCompare(*s.predictedKg[2], 80 + 500.0 / 7000));
    QVERIFY(qFuzzyCompare(*s.predictedKg[3], 80 + (500.0 - 700) / 7000));
    QCOMPARE(DiaryRules::dayColor(days[0]), Intake::red);
    QCOMPARE(DiaryRules::dayColor(days[1]), Intake::yellow);
    QCOMPARE(DiaryRules::dayColor({monday, 1600, 2000, 1}), Intake::green);
}

QTEST_MAIN(DiaryTest)
#include "tst_diary.moc"
