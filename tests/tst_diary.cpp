// The diary: each change of the day's list kept before its handler returns, today's list
// back at a later start, a new day begun empty, midnight, the figures kept with each row, a
// diary that cannot be used, and what the history draws.
#include "support/KeptDays.h"
#include "support/ShownWindow.h"
#include "support/SmallDisk.h"
#include "support/UnwritableFolder.h"

#include "diary/DiaryChart.h"
#include "diary/DiaryRules.h"
#include "diary/DiaryStore.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <unistd.h>

namespace {

const QDate monday(2026, 12, 14);

// A connection of another program that holds the diary until it goes.
struct HeldDiary {
    QSqlDatabase db;
    explicit HeldDiary(const QString& path) {
        db = QSqlDatabase::addDatabase("QSQLITE", "holder");
        db.setDatabaseName(path);
        if (!db.open() || !QSqlQuery(db).exec("BEGIN EXCLUSIVE"))
            qWarning("the diary could not be held");
    }
    ~HeldDiary() {
        QSqlQuery(db).exec("ROLLBACK");
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
    }
};

// A day's cheese kept, then the window started again while another program holds the diary.
void restartWithTheDiaryHeld(ShownWindow& w, std::optional<HeldDiary>& held) {
    w.add(Cheese, "0", "200");
    w.fx.close();
    held.emplace(w.fx.diaryPath());
    w.form = &w.fx.start();
    w.form->show();
}

} // namespace

class DiaryTest : public QObject {
    Q_OBJECT

private slots:
    void everyChangeIsKeptBeforeTheHandlerReturns();
    void todayContinuesAfterARestart();
    void aDayKeptInRussianComesBackInEnglish();
    void theNextDayBeginsEmpty();
    void midnightMovesNoRow();
    void rowsKeepTheirFiguresWhenTheCatalogueChanges();
    void aDiaryThatCannotBeUsedIsToldAndTheWindowWorks_data();
    void aDiaryThatCannotBeUsedIsToldAndTheWindowWorks();
    void calculatingTheNeedRecordsTheWeight_data();
    void calculatingTheNeedRecordsTheWeight();
    void seriesByHand();
    void anEmptyCellHoldsNoDayHostage_data();
    void anEmptyCellHoldsNoDayHostage();
    void aFoodWithoutEnergyIsKept();
    void theClockMovingUnderAnOpenWindow();
    void aClockMovingOnByMoreThanAMonthIsTold_data();
    void aClockMovingOnByMoreThanAMonthIsTold();
    void failuresSayWhy();
    void aDiaryInUseAtStartIsTakenUpWhenLetGo();
    void aDiaryLetGoDuringUndoIsTakenUpAtTheNextChange();
    void aFullDiskAtStartIsOvercome();
    void aReadOnlyDiaryIsToldAtStart_data();
    void aReadOnlyDiaryIsToldAtStart();
    void aDamagedDiaryIsSetAsideAndReadWhereItCan();
    void recentFoodsAreThoseEatenMostOften();
    void aRecentFoodChosenIsReadyToAdd_data();
    void aRecentFoodChosenIsReadyToAdd();
};

// Adding, deleting, clearing and adding a saved list: each is in the file, read through a
// second connection, as soon as its handler has returned.
void DiaryTest::everyChangeIsKeptBeforeTheHandlerReturns() {
    ShownWindow w;
    const QString diary = w.fx.diaryPath();
    const QDate today = w.fx.today;
    w.add(Bread, "0", "100");
    QCOMPARE(KeptDays::rows(diary, today), QStringList{"Bread|100"});
    w.add(Cheese, "0", "50");
    QCOMPARE(KeptDays::rows(diary, today), (QStringList{"Bread|100", "Cheese|50"}));
    w.form->SelectedProductstListStringGrid->setSelectedRow(0);
    QTest::mouseClick(w.form->DeleteProductButton, Qt::LeftButton);
    QCOMPARE(KeptDays::rows(diary, today), QStringList{"Cheese|50"});
    writeBytes(w.path("menu.cal"), bom + "Porridge;150 g;52;150;78;");
    w.loadDayList(w.path("menu.cal"));
    QCOMPARE(KeptDays::rows(diary, today), (QStringList{"Cheese|50", "Porridge|150"}));
    QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
    QCOMPARE(KeptDays::rows(diary, today), QStringList());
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
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today.addDays(-1)), QStringList{"Cheese|200"});
}

// A window open past midnight keeps the list it shows under the day it was begun; "Clear
// all" then begins the new day and leaves the old one as it was kept.
void DiaryTest::midnightMovesNoRow() {
    ShownWindow w;
    const QDate first = w.fx.today;
    w.add(Cheese, "0", "200");
    w.fx.today = first.addDays(1); // midnight
    w.add(Bread, "0", "100");
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), first), (QStringList{"Cheese|200", "Bread|100"}));
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today), QStringList());
    QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), first), (QStringList{"Cheese|200", "Bread|100"}));
    w.add(Bread, "0", "50");
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today), QStringList{"Bread|50"});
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
    QCOMPARE(DiaryRules::dayColor(days[0]), IntakeRules::red);
    QCOMPARE(DiaryRules::dayColor(days[1]), IntakeRules::yellow);
    QCOMPARE(DiaryRules::dayColor({monday, 1600, 2000, 1}), IntakeRules::green);
}

void DiaryTest::anEmptyCellHoldsNoDayHostage_data() {
    QTest::addColumn<QByteArray>("line");
    // As the diary gives it back: the weight shown is made from the grams.
    QTest::addColumn<QString>("kept");
    QTest::newRow("no name") << QByteArray(";100 g;52;100;52;") << "|100 g|52|100|52";
    QTest::newRow("no weight shown") << QByteArray("Pear;;52;100;52;") << "Pear|100 g|52|100|52";
    QTest::newRow("no kcal per 100 g") << QByteArray("Pear;100 g;;100;52;") << "Pear|100 g||100|0";
    QTest::newRow("no grams: none eaten") << QByteArray("Pear;100 g;52;;52;") << "Pear||52||0";
    QTest::newRow("no kcal") << QByteArray("Pear;100 g;52;100;;") << "Pear|100 g|52|100|52";
}

// The window in Russian keeps the day; started again in English, the list tells its weights
// in English words, and a change kept then loses none of the Russian rows' figures.
void DiaryTest::aDayKeptInRussianComesBackInEnglish() {
    ShownWindow w({"Хлеб;250;9;3.2;49;"}, 2);
    w.add(0, "1", "200");
    QCOMPARE(FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid),
             QStringList("Хлеб|1 кг 200 г|250|1200|3000"));
    w.fx.close();
    w.fx.writeSettings(settingsIn(1));
    w.fx.writeList(1, breadAndCheese);
    TBrindavoMainForm& english = w.fx.start();
    QCOMPARE(FormFixture::rowsOf(*english.SelectedProductstListStringGrid),
             QStringList("Хлеб|1 kg 200 g|250|1200|3000"));
    QCOMPARE(english.TotalCaloriesEdit->text(), QString("3000"));
    english.ProductStringGrid->setSelectedRow(Cheese);
    typeInto(english.ProductGEdit, "50");
    QTest::mouseClick(english.AddProductButton, Qt::LeftButton);
    QCOMPARE(KeptDays::cells(w.fx.diaryPath(), w.fx.today),
             (QStringList{"Хлеб|1 kg 200 g|250|1200|3000", "Cheese|50 g|400|50|200"}));
}

// A saved list with one empty cell beside a whole row: both are kept at once, as what the
// empty cell means, and come back after a restart; the next change is kept too.
void DiaryTest::anEmptyCellHoldsNoDayHostage() {
    QFETCH(QByteArray, line);
    QFETCH(QString, kept);
    ShownWindow w;
    writeBytes(w.path("day.cal"), bom + "Apple;100 g;52;100;52;\r\n" + line);
    w.loadDayList(w.path("day.cal"));
    const QStringList expected = {"Apple|100 g|52|100|52", kept};
    QCOMPARE(KeptDays::cells(w.fx.diaryPath(), w.fx.today), expected);
    w.add(Bread, "0", "100");
    QCOMPARE(KeptDays::cells(w.fx.diaryPath(), w.fx.today).size(), 3);
    QVERIFY2(w.fx.dialogs.errors.isEmpty(), qPrintable(w.fx.dialogs.errors.join('|')));
    w.fx.close();
    w.fx.start();
    QCOMPARE(FormFixture::rowsOf(*w.fx.form->SelectedProductstListStringGrid).mid(0, 2), expected);
}

// A catalogue food without energy, and one whose energy cell was erased in place: each is
// added as 0 kcal and kept, and so is every change after.
void DiaryTest::aFoodWithoutEnergyIsKept() {
    ShownWindow w({"NoKcal;;1;1;1;", "Bread;250;9;3.2;49;"});
    w.add(w.rowNamed("NoKcal"), "0", "100");
    w.fullDetails(); // the energy column shown, to be edited
    StringGrid* grid = w.form->ProductStringGrid;
    grid->setCurrentIndex(grid->model()->index(w.rowNamed("Bread"), 1));
    w.useMenu(grid, w.form->PopupMenuProductStringGrid, w.form->MenuItemEditProduct);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid->cell(1, w.rowNamed("Bread")), QString());
    w.add(w.rowNamed("Bread"), "0", "50");
    QCOMPARE(KeptDays::cells(w.fx.diaryPath(), w.fx.today),
             (QStringList{"NoKcal|100 g||100|0", "Bread|50 g||50|0"}));
    QVERIFY(w.fx.dialogs.errors.isEmpty());
}

// Yesterday holds two foods. Today's window sees its clock go back a day: "Clear all" brings
// yesterday's list as kept, with a word, and a food added joins it; today keeps its own.
// Then the clock jumps a year ahead: "Clear all" begins that day, told, and keeps nothing
// under any other day.
void DiaryTest::theClockMovingUnderAnOpenWindow() {
    ShownWindow w;
    const QDate today = w.fx.today;
    const QDate yesterday = today.addDays(-1);
    w.fx.close();
    w.fx.today = yesterday;
    w.form = &w.fx.start();
    w.add(Bread, "0", "100");
    w.add(Cheese, "0", "50");
    w.fx.close();
    w.fx.today = today;
    w.form = &w.fx.start();
    w.form->show();
    w.add(Bread, "0", "20");
    w.fx.today = yesterday;  // the clock goes back
    w.add(Bread, "0", "30"); // the list is still today's
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), today), (QStringList{"Bread|20", "Bread|30"}));
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), yesterday), (QStringList{"Bread|100", "Cheese|50"}));
    QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
    QCOMPARE(w.fx.dialogs.messages.size(), 1);
    QVERIFY2(w.fx.dialogs.messages[0].startsWith("The computer's clock went back from 12/16/2026 "
                                                 "to 12/15/2026. The list now is that of "
                                                 "12/15/2026,"),
             qPrintable(w.fx.dialogs.messages[0]));
    QCOMPARE(FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid).size(), 2);
    w.add(Cheese, "0", "10");
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), yesterday),
             (QStringList{"Bread|100", "Cheese|50", "Cheese|10"}));
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), today), (QStringList{"Bread|20", "Bread|30"}));
    w.fx.today = today.addYears(1); // and far ahead
    QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
    QCOMPARE(w.fx.dialogs.messages.size(), 2);
    QVERIFY2(w.fx.dialogs.messages[1].startsWith("The computer's clock moved on from 12/15/2026 "
                                                 "to 12/16/2027."),
             qPrintable(w.fx.dialogs.messages[1]));
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 0);
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), yesterday).size(), 3);
    w.add(Bread, "0", "40");
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today), QStringList{"Bread|40"});
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), today).size(), 2);
}

void DiaryTest::aClockMovingOnByMoreThanAMonthIsTold_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("told");
    QTest::newRow("a day") << 1 << false;
    QTest::newRow("31 days: a month") << 31 << false;
    QTest::newRow("32 days") << 32 << true;
}

// "Clear all" after the clock moved on begins the clock's day; a month or less is a user back
// from a holiday, more is told in case the clock is wrong.
void DiaryTest::aClockMovingOnByMoreThanAMonthIsTold() {
    QFETCH(int, days);
    QFETCH(bool, told);
    ShownWindow w;
    w.add(Bread, "0", "100");
    w.fx.today = w.fx.today.addDays(days);
    QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
    QCOMPARE(w.fx.dialogs.messages.size(), told ? 1 : 0);
    w.add(Cheese, "0", "50");
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today), QStringList{"Cheese|50"});
}

// A change the diary cannot keep says why, in the database's words: here another program
// holds the diary. Once it lets go, the next change is kept, whole.
void DiaryTest::failuresSayWhy() {
    ShownWindow w;
    w.add(Bread, "0", "100");
    {
        const HeldDiary held(w.fx.diaryPath());
        w.add(Cheese, "0", "50");
        QCOMPARE(w.fx.dialogs.errors.size(), 1);
        QVERIFY2(w.fx.dialogs.errors[0].contains("database is locked"),
                 qPrintable(w.fx.dialogs.errors[0]));
    }
    w.add(Bread, "0", "10");
    QCOMPARE(w.fx.dialogs.errors.size(), 1);
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today),
             (QStringList{"Bread|100", "Cheese|50", "Bread|10"}));
}

// Held by another program at start: told so, and taken up at the first change after it
// lets go, the foods it held for the day coming back at the head of the list.
void DiaryTest::aDiaryInUseAtStartIsTakenUpWhenLetGo() {
    ShownWindow w;
    std::optional<HeldDiary> held;
    restartWithTheDiaryHeld(w, held);
    QCOMPARE(w.fx.dialogs.messages.size(), 1);
    QVERIFY2(w.fx.dialogs.messages[0].contains("is in use by another program"),
             qPrintable(w.fx.dialogs.messages[0]));
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 0);
    w.add(Bread, "0", "100"); // still held: not kept, and no error box for each change
    QVERIFY(w.fx.dialogs.errors.isEmpty());
    held.reset();
    w.add(Bread, "0", "50");
    QCOMPARE(w.fx.dialogs.messages.size(), 2);
    QVERIFY2(w.fx.dialogs.messages[1].contains("can be used again"),
             qPrintable(w.fx.dialogs.messages[1]));
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today),
             (QStringList{"Cheese|200", "Bread|100", "Bread|50"}));
    QCOMPARE(FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid).size(), 3);
    w.form->MenuItemUndo->trigger(); // the steps from before are gone: nothing to undo
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today).size(), 3);
    w.add(Cheese, "0", "10"); // a change made since is a step like any other
    QVERIFY(w.form->MenuItemUndo->isEnabled());
    w.form->MenuItemUndo->trigger();
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today),
             (QStringList{"Cheese|200", "Bread|100", "Bread|50"}));
}

// Taking the diary up clears the steps of undo, which cannot happen inside one of them: the
// list undo puts back waits for the next change to be kept.
void DiaryTest::aDiaryLetGoDuringUndoIsTakenUpAtTheNextChange() {
    ShownWindow w;
    std::optional<HeldDiary> held;
    restartWithTheDiaryHeld(w, held);
    w.add(Bread, "0", "100");
    held.reset();
    w.form->MenuItemUndo->trigger();
    QCOMPARE(FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid).size(), 0);
    QCOMPARE(w.fx.dialogs.messages.size(), 1); // not yet taken up
    QVERIFY(w.form->MenuItemRedo->isEnabled());
    w.add(Bread, "0", "50");
    QVERIFY2(w.fx.dialogs.messages.value(1).contains("can be used again"),
             qPrintable(w.fx.dialogs.messages.join('|')));
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today), (QStringList{"Cheese|200", "Bread|50"}));
}

// A disk full at start: told, and the diary kept again once there is room.
void DiaryTest::aFullDiskAtStartIsOvercome() {
    FormFixture fx;
    const SmallDisk disk(fx.dir.path(), "size=256k");
    if (!disk.mounted())
        QSKIP("no small file system can be mounted here (needs root)");
    fx.writeSettings(laterRunSettings);
    fx.writeList(1, breadAndCheese);
    writeBytes(fx.dir.filePath("filler"), QByteArray(400 << 10, 'x').left(0));
    QFile filler(fx.dir.filePath("filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    while (filler.write(QByteArray(4096, 'x')) == 4096) {
    }
    filler.close();
    TBrindavoMainForm& form = fx.start();
    form.show();
    QCOMPARE(fx.dialogs.messages.size(), 1);
    QVERIFY2(fx.dialogs.messages[0].contains("the disk is full"),
             qPrintable(fx.dialogs.messages[0]));
    QVERIFY(QFile::remove(fx.dir.filePath("filler")));
    form.ProductStringGrid->setSelectedRow(0);
    typeInto(form.ProductGEdit, "100");
    QTest::keyClick(form.ProductGEdit, Qt::Key_Return);
    QVERIFY2(fx.dialogs.messages.value(1).contains("can be used again"),
             qPrintable(fx.dialogs.messages.join('|')));
    QCOMPARE(KeptDays::rows(fx.diaryPath(), fx.today), QStringList{"Bread|100"});
    fx.close();
}

// A diary file the user may not write is told at start, with the reason, not at the first
void DiaryTest::aReadOnlyDiaryIsToldAtStart_data() {
    QTest::addColumn<bool>("fileReadOnly"); // or else its folder
    QTest::newRow("the file") << true;
    QTest::newRow("its folder") << false;
}

// A diary the user may not write, or in a folder where its log cannot be made, is told at
// start, with the reason, not at the first change; the window works on without it.
void DiaryTest::aReadOnlyDiaryIsToldAtStart() {
    QFETCH(bool, fileReadOnly);
    FormFixture fx;
    fx.writeSettings(laterRunSettings);
    fx.writeList(1, breadAndCheese);
    {
        DiaryStore made;
        QVERIFY(made.open(fx.diaryPath()).ok());
    }
    const QByteArray before = readBytes(fx.diaryPath());
    std::optional<UnwritableFolder> readOnly;
    if (fileReadOnly) {
        QVERIFY(QFile::setPermissions(fx.diaryPath(),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        if (::geteuid() == 0) // root writes any file: act as a user who may not
            readOnly.emplace(fx.dir.path());
    } else {
        readOnly.emplace(fx.dir.path()); // its files writable, the folder not
    }
    TBrindavoMainForm& form = fx.start();
    QCOMPARE(fx.dialogs.messages.size(), 1);
    QVERIFY2(fx.dialogs.messages[0].contains("cannot be written (") &&
                 !fx.dialogs.messages[0].contains("()"),
             qPrintable(fx.dialogs.messages[0]));
    form.ProductStringGrid->setSelectedRow(0);
    typeInto(form.ProductGEdit, "100");
    QTest::keyClick(form.ProductGEdit, Qt::Key_Return);
    QCOMPARE(form.SelectedProductstListStringGrid->rowCount(), 1);
    QVERIFY(fx.dialogs.errors.isEmpty());
    fx.form.reset();
    readOnly.reset();
    QCOMPARE(readBytes(fx.diaryPath()), before);
}

// Twenty foods each on two days, one page of the file overwritten: the start says so and
// where a copy of the damaged file is; the copy is the damaged file as it was, byte for byte;
// what could be read is in the diary, each day's total that of the rows it kept, and the days
// that lost rows are named.
void DiaryTest::aDamagedDiaryIsSetAsideAndReadWhereItCan() {
    FormFixture fx;
    fx.writeSettings(laterRunSettings);
    fx.writeList(1, breadAndCheese);
    const QDate first = fx.today.addDays(-2);
    {
        DiaryStore store;
        QVERIFY(store.open(fx.diaryPath()).ok());
        for (const QDate day : {first, first.addDays(1)}) {
            std::vector<DiaryStore::Row> rows;
            for (int i = 0; i < 20; ++i) {
                rows.push_back({{QString("Food %1 of %2 ").arg(i).arg(day.toString(Qt::ISODate)) +
                                     QString(300, u'x'),
                                 "100 g", "50", "100", QString::number(40 + i)},
                                1.0,
                                1.0,
                                1.0});
            }
            QVERIFY(store.keepDay(day, 2000, rows).ok());
        }
        QVERIFY(store.recordWeight(first, 80).ok());
    }
    QByteArray bytes = readBytes(fx.diaryPath());
    const qsizetype marker =
        bytes.indexOf("Food 12 of " + first.addDays(1).toString(Qt::ISODate).toUtf8());
    QVERIFY(marker > 0);
    const qsizetype page = marker / 4096 * 4096;
    bytes.replace(page + 100, 3000, QByteArray(3000, '\xFF'));
    writeBytes(fx.diaryPath(), bytes);

    TBrindavoMainForm& form = fx.start();
    QCOMPARE(fx.dialogs.messages.size(), 1);
    const QString said = fx.dialogs.messages[0];
    QVERIFY2(said.contains("was damaged") && said.contains("These days lost foods: 12/15/2026"),
             qPrintable(said));
    const QStringList copies =
        QDir(fx.dir.path()).entryList({"diary.sqlite.damaged-*"}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QVERIFY(said.contains(fx.dir.filePath(copies[0])));
    QCOMPARE(readBytes(fx.dir.filePath(copies[0])), bytes);
    DiaryStore second;
    QVERIFY(second.open(fx.diaryPath()).ok());
    const std::vector<DiaryStore::Day> days = second.days(first, fx.today);
    QCOMPARE(days.size(), size_t(2));
    QCOMPARE(days[0].rows, 20);
    QVERIFY(days[1].rows < 20);
    for (const DiaryStore::Day& day : days) {
        const std::vector<DiaryStore::Row> rows = second.rowsOf(day.date, 1);
        QCOMPARE(int(rows.size()), day.rows);
        double total = 0;
        for (const DiaryStore::Row& row : rows)
            total += row.cells.value(4).toDouble();
        QCOMPARE(day.kcal, total);
        QCOMPARE(day.need, 2000.0);
    }
    QCOMPARE(second.weights(first, first).size(), size_t(1));
    // The mended diary keeps what comes next.
    form.ProductStringGrid->setSelectedRow(0);
    typeInto(form.ProductGEdit, "100");
    QTest::keyClick(form.ProductGEdit, Qt::Key_Return);
    QCOMPARE(KeptDays::rows(fx.diaryPath(), fx.today), QStringList{"Bread|100"});
}

namespace {

DiaryStore::Row rowOf(const QString& name, double grams) {
    return {{name, QString(), "100", QString::number(grams), QString::number(grams)}, {}, {}, {}};
}

// Days kept before the window starts: each of `days` days back from today, its rows.
void keepDaysBefore(const FormFixture& fx,
                    const std::vector<std::pair<int, std::vector<DiaryStore::Row>>>& days) {
    DiaryStore store;
    if (!store.open(fx.diaryPath()).ok())
        return qWarning("no diary");
    for (const auto& [back, rows] : days)
        store.keepDay(fx.today.addDays(-back), 2000, rows);
}

} // namespace

// Counted by the rows of the last 30 days: most often first, then the most lately eaten, then
// by name; the usual weight is the one eaten most often, the latest of a tie; a row with no
// grams counts for nothing.
void DiaryTest::recentFoodsAreThoseEatenMostOften() {
    const QDate today(2026, 12, 16);
    const std::vector<std::pair<QDate, DiaryStore::Row>> rows = {
        {today.addDays(-5), rowOf("Bread", 100)},
        {today.addDays(-4), rowOf("Bread", 150)},
        {today.addDays(-3), rowOf("Bread", 100)},
        {today.addDays(-2), rowOf("Bread", 150)},
        {today.addDays(-6), rowOf("Cheese", 30)},
        {today.addDays(-1), rowOf("Cheese", 50)},
        {today.addDays(-2), rowOf("Apple", 150)},
        {today.addDays(-2), rowOf("Pear", 0)},
        {today, rowOf("Kefir", 250)},
        {today.addDays(-1), rowOf("Kefir", 250)},
        {today, rowOf("Kefir", 200)},
        {today.addDays(-9), rowOf("Bean", 90)},
        {today.addDays(-9), rowOf("Aubergine", 90)},
    };
    const std::vector<DiaryRules::RecentFood> recent = DiaryRules::recentFoods(rows, 5);
    QStringList shown;
    for (const DiaryRules::RecentFood& food : recent)
        shown << QString("%1 %2 %3").arg(food.name).arg(food.grams).arg(food.times);
    QCOMPARE(shown, (QStringList{"Bread 150 4", "Kefir 250 3", "Cheese 50 2", "Apple 150 1",
                                 "Aubergine 90 1"}));
    QCOMPARE(recent[0].last, today.addDays(-2));
}

void DiaryTest::aRecentFoodChosenIsReadyToAdd_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("English") << 1 << "Recent foods"
                             << QStringList{"Bread — 100 g", "Cheese — 1 kg 50 g"};
    QTest::newRow("Russian") << 2 << "Недавние продукты"
                             << QStringList{"Bread — 100 г", "Cheese — 1 кг 50 г"};
}

// The menu lists the foods of the catalogue shown that the diary holds for the last 30 days,
// not older ones and not those the catalogue lacks; one chosen is chosen in the catalogue with
// its weight in the fields and the focus on the grams, so that Enter adds it.
void DiaryTest::aRecentFoodChosenIsReadyToAdd() {
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    ShownWindow w(breadAndCheese, language);
    emit w.form->MenuRecentFoods->aboutToShow(); // nothing eaten yet
    QCOMPARE(w.form->MenuRecentFoods->actions().size(), 1);
    QVERIFY(!w.form->MenuRecentFoods->actions()[0]->isEnabled());
    w.fx.close();
    keepDaysBefore(w.fx, {{1, {rowOf("Bread", 100), rowOf("Cheese", 1050)}},
                          {2, {rowOf("Bread", 100), rowOf("Apple", 150), rowOf("Apple", 150)}},
                          {3, {rowOf("Apple", 150)}},
                          {30, {rowOf("Cheese", 10), rowOf("Cheese", 10), rowOf("Cheese", 10)}}});
    w.form = &w.fx.start();
    w.form->show();
    QMenu* menu = w.form->MenuRecentFoods;
    QCOMPARE(menu->title(), title);
    emit menu->aboutToShow();
    QStringList shown;
    for (const QAction* item : menu->actions())
        shown << item->text();
    QCOMPARE(shown, items);
    menu->actions()[1]->trigger();
    QCOMPARE(w.selectedName(), QString("Cheese"));
    QCOMPARE(w.form->ProductKgEdit->text(), QString("1"));
    QCOMPARE(w.form->ProductGEdit->text(), QString("50"));
    QCOMPARE(w.form->focusWidget(), w.form->ProductGEdit);
    QTest::keyClick(w.form->ProductGEdit, Qt::Key_Return);
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today), QStringList("Cheese|1050"));
    w.form->ProductStringGrid->setSelectedRow(Cheese);
    w.form->SearchEdit->setFocus();
    menu->actions()[1]->trigger(); // the food chosen already
    QCOMPARE(w.form->ProductGEdit->text(), QString("50"));
    QCOMPARE(w.form->focusWidget(), w.form->ProductGEdit);
}

QTEST_MAIN(DiaryTest)
#include "tst_diary.moc"
