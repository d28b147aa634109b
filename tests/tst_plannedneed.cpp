// The need measured from the diary on the real window: told in the three languages, or what
// it still needs; chosen in the personal-data panel, it drives the targets, the indicator and
// the weekly sentence; days marked in the history leave the estimate or join it; a past day
// taken into the list, completed, and undone.
#include "support/KeptDays.h"
#include "support/ShownWindow.h"

#include "diary/DiaryStore.h"
#include "diary/DiaryWindow.h"
#include "diary/MeasuredNeed.h"
#include "platform/MonthCalendar.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// 880 g of bread (250 kcal per 100 g) a day: 2200 kcal.
DiaryStore::Row breadRow(double grams = 880) {
    return {{"Bread", QString(), "250", QString::number(grams), QString::number(grams * 2.5)},
            9,
            3.2,
            49};
}

// Four weeks before today of 2200 kcal a day at a weight that stays 80 kg, weighed every
// other day: a need of 2200 kcal, planned at 2000.
void keepFourSteadyWeeks(const FormFixture& fx) {
    DiaryStore store;
    if (!store.open(fx.diaryPath()).ok())
        return qWarning("no diary");
    for (int back = 1; back <= 28; ++back) {
        store.keepDay(fx.today.addDays(-back), 2000, {breadRow()});
        if (back % 2 == 0)
            store.recordWeight(fx.today.addDays(-back), 80);
    }
}

// The window started again over the diary the fixture holds.
void restart(ShownWindow& w) {
    w.fx.close();
    w.form = &w.fx.start();
    w.form->show();
}

QLabel* measuredNeedIn(DiaryWindow* history) {
    return history ? history->findChild<QLabel*>("DiaryMeasuredNeed") : nullptr;
}

DiaryWindow* openHistory(ShownWindow& w) {
    w.useMenu(w.form->SelectedProductstListStringGrid,
              w.form->PopupMenuSelectedProductstListStringGrid, w.form->MenuItemDiary);
    return w.form->findChild<DiaryWindow*>();
}

void chooseDay(DiaryWindow* history, QDate day) {
    history->findChild<MonthCalendar*>("DiaryCalendar")->setSelectedDate(day);
}

} // namespace

class PlannedNeedTest : public QObject {
    Q_OBJECT

private slots:
    void theMeasuredNeedIsTold_data();
    void theMeasuredNeedIsTold();
    void whatTheEstimateStillNeedsIsTold();
    void theIntervalHoldsTheNeed();
    void theChoiceDrivesThePlan();
    void aDayMarkedInPartLeavesTheEstimate();
    void aPastDayIsCompletedAndUndone();
};

void PlannedNeedTest::theMeasuredNeedIsTold_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("check");
    QTest::newRow("English")
        << 1
        << "Measured need: 2200 kcal a day (2200 – 2200), from 28 days and 14 weigh-ins. The "
           "formula gives 1881."
        << "To lose 0.5 kg a week at the measured need: 1700 kcal a day; 1 kg a week: 1200.";
    QTest::newRow("Russian") << 2
                             << "Измеренная потребность: 2200 ккал в день (2200 – 2200); учтено "
                                "дней: 28, взвешиваний: 14. По формуле: 1881."
                             << "Чтобы терять 0,5 кг в неделю при измеренной потребности: 1700 "
                                "ккал в день; 1 кг в неделю: 1200.";
    QTest::newRow("Lithuanian") << 3
                                << "Išmatuotas poreikis: 2200 kcal per dieną (2200 – 2200); "
                                   "įskaičiuota dienų: 28, svėrimų: 14. Pagal formulę: 1881."
                                << "Kad netektumėte 0,5 kg per savaitę esant išmatuotam "
                                   "poreikiui: 1700 kcal per dieną; 1 kg per savaitę: 1200.";
}

// Under the day's nutrients, for the eye and for a screen reader, and in the history beside
// what losing weight takes at it.
void PlannedNeedTest::theMeasuredNeedIsTold() {
    QFETCH(int, language);
    QFETCH(QString, told);
    QFETCH(QString, check);
    ShownWindow w(breadAndCheese, language);
    keepFourSteadyWeeks(w.fx);
    restart(w);
    w.fullDetails();
    QVERIFY(w.form->MeasuredNeedText->isVisible());
    QCOMPARE(w.form->MeasuredNeedText->text(), told);
    QCOMPARE(w.form->MeasuredNeedText->accessibleName(), told);
    QCOMPARE(measuredNeedIn(openHistory(w))->text(), told + u' ' + check);
}

void PlannedNeedTest::whatTheEstimateStillNeedsIsTold() {
    ShownWindow w;
    QCOMPARE(w.form->MeasuredNeedText->text(),
             QString("Measured need: not yet; still needed: 4 more weigh-ins, 14 more kept days, "
                     "weigh-ins 10 more days apart."));
    DiaryStore store;
    QVERIFY(store.open(w.fx.diaryPath()).ok());
    for (int back = 1; back <= 13; ++back)
        store.keepDay(w.fx.today.addDays(-back), 2000, {breadRow()});
    for (int back : {13, 9, 2})
        store.recordWeight(w.fx.today.addDays(-back), 80);
    restart(w);
    QCOMPARE(w.form->MeasuredNeedText->text(),
             QString("Measured need: not yet; still needed: 1 more weigh-in, 1 more kept day."));
    QVERIFY(!w.form->MeasuredNeedCheckBox->isChecked());
}

// A scale that wavers gives an interval about the need, its low end first.
void PlannedNeedTest::theIntervalHoldsTheNeed() {
    ShownWindow w;
    {
        DiaryStore store;
        QVERIFY(store.open(w.fx.diaryPath()).ok());
        for (int back = 1; back <= 28; ++back) {
            store.keepDay(w.fx.today.addDays(-back), 2000, {breadRow()});
            store.recordWeight(w.fx.today.addDays(-back), back % 2 ? 80.4 : 79.6);
        }
    }
    restart(w);
    static const QRegularExpression figures(R"((\d+) kcal a day \((\d+) – (\d+)\))");
    const QRegularExpressionMatch found = figures.match(w.form->MeasuredNeedText->text());
    QVERIFY2(found.hasMatch(), qPrintable(w.form->MeasuredNeedText->text()));
    const int need = found.captured(1).toInt();
    QVERIFY2(found.captured(2).toInt() < need && need < found.captured(3).toInt(),
             qPrintable(found.captured()));
}

// The formula's need stays the plan until the user chooses the measured one; then the
// targets, the percentage, the indicator and the weekly sentence follow it, the window says
// so, the choice is kept, and Calculate still gives the formula's need.
void PlannedNeedTest::theChoiceDrivesThePlan() {
    ShownWindow w;
    keepFourSteadyWeeks(w.fx);
    restart(w);
    w.fx.probe().need() = 1881;
    w.add(Bread, "0", "440"); // 1100 kcal
    QCOMPARE(w.form->MaintainYourWeightEdit->text(), QString("1881 kcalc (100 %)"));
    QCOMPARE(w.form->TotalCaloriesPercentLabel->text(), QString("58 %"));
    const QString formulaSentence = w.form->OutputText->text();
    w.form->CalculateCaloriesButton->click();
    QTest::mouseClick(w.form->MeasuredNeedCheckBox, Qt::LeftButton, {},
                      QPoint(8, w.form->MeasuredNeedCheckBox->height() / 2));
    QVERIFY(w.form->MeasuredNeedCheckBox->isChecked());
    QCOMPARE(w.form->MaintainYourWeightEdit->text(), QString("2200 kcalc (100 %)"));
    QCOMPARE(w.form->Lose05kgPerWeekEdit->text(), QString("1700 kcalc (77%)"));
    QCOMPARE(w.form->TotalCaloriesPercentLabel->text(), QString("50 %"));
    QVERIFY(w.form->OutputText->text() != formulaSentence);
    QVERIFY(
        w.form->MeasuredNeedText->text().endsWith("The day is planned with the measured need."));
    QVERIFY(w.fx.settingsBytes().contains("plan_with_measured_need=1"));
    QTest::mouseClick(w.form->CalculateBMRButton, Qt::LeftButton);
    const QString formula = QString::number(qRound(w.fx.probe().need()));
    QVERIFY2(w.form->YouNeedCaloriesPerDayText->text().contains(formula),
             qPrintable(w.form->YouNeedCaloriesPerDayText->text()));
    QCOMPARE(w.form->MaintainYourWeightEdit->text(), QString("2200 kcalc (100 %)"));
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today), QStringList("Bread|440"));
    restart(w);
    QVERIFY(w.form->MeasuredNeedCheckBox->isChecked());
    QCOMPARE(w.form->MaintainYourWeightEdit->text(), QString("2200 kcalc (100 %)"));
}

// "Logged in part" leaves a day out of the estimate; the mark is one step of undo.
void PlannedNeedTest::aDayMarkedInPartLeavesTheEstimate() {
    ShownWindow w;
    keepFourSteadyWeeks(w.fx);
    restart(w);
    DiaryWindow* history = openHistory(w);
    QVERIFY(history);
    const QDate day = w.fx.today.addDays(-3);
    chooseDay(history, day);
    auto* mark = history->findChild<QComboBox*>("DiaryDayMark");
    QVERIFY(mark);
    QCOMPARE(mark->currentIndex(), 0);
    mark->setCurrentIndex(2); // as the list's popup chooses it
    emit mark->activated(2);
    QCOMPARE(mark->currentText(), QString("Logged in part: left out of the measured need"));
    QVERIFY2(w.form->MeasuredNeedText->text().contains("from 27 days"),
             qPrintable(w.form->MeasuredNeedText->text()));
    DiaryStore store;
    QVERIFY(store.open(w.fx.diaryPath()).ok());
    QCOMPARE(store.days(day, day).front().mark, MeasuredNeed::Mark::LoggedInPart);
    w.form->MenuItemUndo->trigger();
    QCOMPARE(store.days(day, day).front().mark, MeasuredNeed::Mark::NotMarked);
    QVERIFY(w.form->MeasuredNeedText->text().contains("from 28 days"));
}

// Yesterday into the list: today's rows set aside, a food added and a row deleted with the
// window's own controls, each kept at once on yesterday with its own need, undone, and today's
// list back as it was.
void PlannedNeedTest::aPastDayIsCompletedAndUndone() {
    ShownWindow w;
    const QDate yesterday = w.fx.today.addDays(-1);
    {
        DiaryStore store;
        QVERIFY(store.open(w.fx.diaryPath()).ok());
        QVERIFY(store.keepDay(yesterday, 2345, {breadRow(100)}).ok());
    }
    w.add(Cheese, "0", "50");
    DiaryWindow* history = openHistory(w);
    QVERIFY(history);
    chooseDay(history, yesterday);
    auto* complete = history->findChild<QPushButton*>("DiaryCompleteDayButton");
    QCOMPARE(complete->text(), QString("Complete this day"));
    QTest::mouseClick(complete, Qt::LeftButton);
    QCOMPARE(FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid).size(), 1);
    QCOMPARE(complete->text(), QString("Back to today"));
    w.add(Cheese, "0", "30");
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), yesterday), (QStringList{"Bread|100", "Cheese|30"}));
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today), QStringList("Cheese|50"));
    DiaryStore store;
    QVERIFY(store.open(w.fx.diaryPath()).ok());
    QCOMPARE(store.days(yesterday, yesterday).front().need, 2345.0);
    QCOMPARE(w.form->TotalCaloriesPercentLabel->text(), QString("16 %")); // of 2345
    w.form->SelectedProductstListStringGrid->setSelectedRow(0);
    QTest::mouseClick(w.form->DeleteProductButton, Qt::LeftButton);
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), yesterday), QStringList("Cheese|30"));
    w.form->MenuItemUndo->trigger();
    w.form->MenuItemUndo->trigger();
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), yesterday), QStringList("Bread|100"));
    QTest::mouseClick(w.form->ClearButton, Qt::LeftButton); // the past day's own list cleared
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), yesterday), QStringList());
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today), QStringList("Cheese|50"));
    w.form->MenuItemUndo->trigger();
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), yesterday), QStringList("Bread|100"));
    QTest::mouseClick(complete, Qt::LeftButton); // back to today
    QCOMPARE(FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid),
             QStringList("Cheese|50 g|400|50|200"));
    QCOMPARE(complete->text(), QString("Complete this day"));
    w.add(Bread, "0", "10");
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today), (QStringList{"Cheese|50", "Bread|10"}));
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), yesterday), QStringList("Bread|100"));
}

QTEST_MAIN(PlannedNeedTest)
#include "tst_plannedneed.moc"
