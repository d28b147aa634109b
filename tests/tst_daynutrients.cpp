// The day's nutrients beneath the window with the full details: each row's values kept from
// the food it was added from, the lines and the chart, and the panel's place on the screen.
#include "intake/NutrientChart.h"
#include "support/ShownWindow.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// The chart's parts as shares of the day's energy, and the shares its legends give: the
// same figures as the lines beside the chart.
void compareSplit(const NutrientChartData& chart, const std::array<double, 4>& kcal, double dayKcal,
                  const QStringList& shares) {
    for (size_t k = 0; k < kcal.size(); ++k) {
        const double expected = kcal[k] * 100 / dayKcal;
        QVERIFY2(qAbs(chart.splitShares[k] - expected) < 1e-9,
                 qPrintable(QString("part %1: %2 %, expected %3 %")
                                .arg(k)
                                .arg(chart.splitShares[k])
                                .arg(expected)));
    }
    for (size_t k = 0; k < kcal.size(); ++k)
        QVERIFY2(chart.splitLegends[k].endsWith(u' ' + shares[qsizetype(k)]),
                 qPrintable(chart.splitLegends[k] + ", expected " + shares[qsizetype(k)]));
}

} // namespace

class DayNutrientsTest : public QObject {
    Q_OBJECT

private slots:
    void dayNutrientsFollowTheTotals_data();
    void dayNutrientsFollowTheTotals();
    void panelGrowsTheWindowAndMovesNothing();
    void panelNeverTakesTheWindowOffTheScreen();
    void aboutTextEndsAboveThePanel();
    void languageSwitchRewritesTheNutrients();
    void unknownFoodMakesTheFiguresAFloor();
    void rowsKeepTheValuesOfTheirOwnFood();
    void savedRowsMatchByNameAndEnergy();
    void emptyCellsStayUnknown();
    void oneUnknownNutrientMakesTheFiguresAFloor_data();
    void oneUnknownNutrientMakesTheFiguresAFloor();
};

// 200 g of cheese: 50 g protein, 64 g fat, 4 g carbohydrate, 800 kcal; 100 g of bread:
// 9, 3.2, 49, 250 kcal. The day: 59 g (236 kcal, 22.5 % of 1050), 67.2 g (604.8 kcal,
// 57.6 %), 53 g (212 kcal, 20.2 %).
void DayNutrientsTest::dayNutrientsFollowTheTotals_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("both");
    QTest::addColumn<QString>("cheeseOnly");
    QTest::newRow("English") << 1
                             << "Protein: 59 g · 22 % of the day's energy\n"
                                "Fat: 67.2 g · 58 % of the day's energy\n"
                                "Carbohydrate: 53 g · 20 % of the day's energy"
                             << "Protein: 50 g · 25 % of the day's energy\n"
                                "Fat: 64 g · 72 % of the day's energy\n"
                                "Carbohydrate: 4 g · 2 % of the day's energy";
    QTest::newRow("Russian") << 2
                             << "Белки: 59 г · 22 % энергии дня\n"
                                "Жиры: 67.2 г · 58 % энергии дня\n"
                                "Углеводы: 53 г · 20 % энергии дня"
                             << "Белки: 50 г · 25 % энергии дня\n"
                                "Жиры: 64 г · 72 % энергии дня\n"
                                "Углеводы: 4 г · 2 % энергии дня";
    QTest::newRow("Lithuanian") << 3
                                << "Baltymai: 59 g · 22 % dienos energijos\n"
                                   "Riebalai: 67.2 g · 58 % dienos energijos\n"
                                   "Angliavandeniai: 53 g · 20 % dienos energijos"
                                << "Baltymai: 50 g · 25 % dienos energijos\n"
                                   "Riebalai: 64 g · 72 % dienos energijos\n"
                                   "Angliavandeniai: 4 g · 2 % dienos energijos";
}

void DayNutrientsTest::dayNutrientsFollowTheTotals() {
    QFETCH(int, language);
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w(breadAndCheese, language);
    QVERIFY(w.form->DayNutrientsPanel->isHidden());
    w.fullDetails();
    QVERIFY(w.form->DayNutrientsPanel->isVisible());
    w.add(Cheese, "0", "200");
    w.add(Bread, "0", "100");
    QTEST(w.form->DayNutrientsText->text(), "both");
    const NutrientChartData& chart = w.form->DayNutrientsChart->data();
    QCOMPARE(chart.energyKcal, 1050.0);
    compareSplit(chart, {236, 604.8, 212, 0}, 1050, {"22 %", "58 %", "20 %", "0 %"});
    QCOMPARE(chart.targetKcal, (std::array<double, 3>{1000, 1500, 2000}));

    w.form->SelectedProductstListStringGrid->setSelectedRow(1);
    QTest::mouseClick(w.form->DeleteProductButton, Qt::LeftButton);
    QTEST(w.form->DayNutrientsText->text(), "cheeseOnly");
    compareSplit(w.form->DayNutrientsChart->data(), {200, 576, 16, 0}, 800,
                 {"25 %", "72 %", "2 %", "0 %"});

    QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
    QVERIFY(w.form->DayNutrientsText->text().section(u'\n', 0, 0).contains(": 0 "));
    QCOMPARE(w.form->DayNutrientsChart->data().energyKcal, 0.0);
}

// The scroll box keeps its size, so its content and every control in it stay where they
// were; switching the details off gives the window its height back.
void DayNutrientsTest::panelGrowsTheWindowAndMovesNothing() {
    ShownWindow w;
    w.form->resize(w.form->width(), 600); // with room on the screen to grow
    QTRY_COMPARE(w.form->height(), 600);
    const QSize window = w.form->size();
    const QRect scrollBox = w.form->BrindavoScrollBox->geometry();
    const QRect grid = w.form->SelectedProductstListStringGrid->geometry();
    const QRect language = w.form->LanguageComboBox->geometry();
    w.fullDetails();
    QTRY_COMPARE(w.form->height(), window.height() + w.form->DayNutrientsPanel->height());
    QTRY_COMPARE(w.form->BrindavoScrollBox->geometry(), scrollBox);
    QCOMPARE(w.form->SelectedProductstListStringGrid->geometry(), grid);
    QCOMPARE(w.form->LanguageComboBox->geometry(), language);
    QVERIFY(w.form->DayNutrientsPanel->geometry().top() >= scrollBox.bottom());
    w.fullDetails();
    QVERIFY(w.form->DayNutrientsPanel->isHidden());
    QTRY_COMPARE(w.form->size(), window);
    QCOMPARE(w.form->BrindavoScrollBox->geometry(), scrollBox);
}

// The window opens 700 high on a screen 800 high: it grows by what the screen has room for
// and moves up, the scroll box gives up the rest, and every control in it can be scrolled
// to. Switched off, the details give back what they took.
void DayNutrientsTest::panelNeverTakesTheWindowOffTheScreen() {
    ShownWindow w;
    const QRect screen = w.form->screen()->availableGeometry();
    const QRect before = w.form->frameGeometry();
    QVERIFY2(screen.height() - before.height() < 150, "a screen too low for the whole panel");
    w.fullDetails();
    QTRY_VERIFY(w.form->frameGeometry().height() > before.height());
    QVERIFY(screen.contains(w.form->frameGeometry()));
    QCOMPARE(w.form->DayNutrientsPanel->geometry().bottom(), w.form->rect().bottom());
    QScrollArea* box = w.form->BrindavoScrollBox;
    QTRY_COMPARE(box->verticalScrollBar()->maximum(),
                 w.form->ScrollContent->height() - box->viewport()->height());
    for (const QWidget* control :
         w.form->ScrollContent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->isVisible())
            QVERIFY2(control->geometry().bottom() < w.form->ScrollContent->height(),
                     qPrintable(control->objectName()));
    w.fullDetails();
    QTRY_COMPARE(w.form->frameGeometry().height(), before.height());
}

// The About text stretches down the scroll box, and ends as far above the panel beneath it
// as it ends above the window's bottom edge without the panel.
void DayNutrientsTest::aboutTextEndsAboveThePanel() {
    ShownWindow w;
    w.form->resize(w.form->width(), 600);
    QTest::mouseClick(w.form->AboutButton, Qt::LeftButton);
    QVERIFY(w.form->AboutMemo->isVisible());
    const auto aboutBottom = [&w] {
        return w.form->AboutMemo->mapTo(w.form, QPoint(0, w.form->AboutMemo->height())).y();
    };
    QTRY_COMPARE(w.form->height(), 600);
    const int gap = w.form->height() - aboutBottom();
    w.fullDetails();
    QTRY_COMPARE(w.form->DayNutrientsPanel->geometry().bottom(), w.form->rect().bottom());
    QCOMPARE(w.form->DayNutrientsPanel->y() - aboutBottom(), gap);
}

// A row keeps the values its food had when it was added, though the new language's
// catalogue names its foods otherwise.
void DayNutrientsTest::languageSwitchRewritesTheNutrients() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w;
    w.fx.writeList(2, {"Хлеб;250;9;3.2;49;", "Сыр;400;25;32;2;"});
    w.fullDetails();
    w.add(Cheese, "0", "200");
    w.form->LanguageComboBox->setCurrentIndex(1);
    QCOMPARE(w.form->DayNutrientsText->text(), QString("Белки: 50 г · 25 % энергии дня\n"
                                                       "Жиры: 64 г · 72 % энергии дня\n"
                                                       "Углеводы: 4 г · 2 % энергии дня"));
    QCOMPARE(w.form->DayNutrientsChart->data().energyCaption, QString("Энергия, ккал"));
    QCOMPARE(w.form->DayNutrientsChart->data().splitLegends[1], QString("Жиры 72 %"));
    QCOMPARE(w.form->MenuItemExportDayListCsv->text(), QString("Экспорт в CSV…"));
}

// A saved list holds no nutrients: its bread is found in the catalogue by name, its stew
// is not, and 360 of the day's 610 kcal are of unknown make-up.
void DayNutrientsTest::unknownFoodMakesTheFiguresAFloor() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w;
    writeBytes(w.path("day.cal"),
               bom + "Bread;100 g;250;100;250;\r\nMystery stew;300 g;120;300;360;");
    w.loadDayList(w.path("day.cal"));
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 2);
    w.fullDetails(); // the figures are worked out when the panel opens
    QCOMPARE(w.form->DayNutrientsText->text(),
             QString("Protein: at least 9 g · at least 6 % of the day's energy\n"
                     "Fat: at least 3.2 g · at least 5 % of the day's energy\n"
                     "Carbohydrate: at least 49 g · at least 32 % of the day's energy\n"
                     "Nutrients unknown: 1 of 2 foods"));
    const NutrientChartData& chart = w.form->DayNutrientsChart->data();
    QCOMPARE(chart.energyKcal, 610.0);
    compareSplit(chart, {36, 28.8, 196, 360}, 610, {"6 %", "5 %", "32 %", "59 %"});
}

// Two foods of one name, and one of them edited in place after it was added: each row
// keeps the values of the catalogue row it was added from.
void DayNutrientsTest::rowsKeepTheValuesOfTheirOwnFood() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w({"Milk;42;3.4;1;5;", "Milk;64;3.3;3.6;4.8;"});
    const int skimmed = w.form->ProductStringGrid->cell(1, 0) == "42" ? 0 : 1;
    w.add(skimmed, "0", "100");
    w.add(1 - skimmed, "0", "100");
    w.fullDetails();
    w.editCell(skimmed, 2, "10");
    QCOMPARE(w.form->ProductStringGrid->cell(2, skimmed), QString("10"));
    w.add(skimmed, "0", "100");
    QCOMPARE(w.exportedDay(),
             (QList<QStringList>{{"Milk", "100 g", "42", "100", "42", "3.4", "1", "5"},
                                 {"Milk", "100 g", "64", "100", "64", "3.3", "3.6", "4.8"},
                                 {"Milk", "100 g", "42", "100", "42", "10", "1", "5"}}));
    QVERIFY(w.form->DayNutrientsText->text().startsWith("Protein: 16.7 g"));
}

// A saved list's row takes the values of the first food with its name and its energy per
// 100 g; the catalogue's first and last foods are found like any other.
void DayNutrientsTest::savedRowsMatchByNameAndEnergy() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w({"Milk;42;3.4;1;5;", "Zucchini;17;1.2;0.3;3.1;", "Apple;52;0.3;0.2;14;",
                   "Milk;64;3.3;3.6;4.8;"});
    QCOMPARE(w.form->ProductStringGrid->cell(0, 0), QString("Apple"));
    QCOMPARE(w.form->ProductStringGrid->cell(0, 3), QString("Zucchini"));
    writeBytes(w.path("day.cal"), bom + "Zucchini;200 g;17;200;34;\r\n"
                                        "Milk;100 g;64;100;64;\r\n"
                                        "Milk;100 g;50;100;50;\r\n"
                                        "Apple;100 g;52;100;52;");
    w.loadDayList(w.path("day.cal"));
    QCOMPARE(w.exportedDay(),
             (QList<QStringList>{{"Zucchini", "200 g", "17", "200", "34", "2.4", "0.6", "6.2"},
                                 {"Milk", "100 g", "64", "100", "64", "3.3", "3.6", "4.8"},
                                 {"Milk", "100 g", "50", "100", "50", "", "", ""},
                                 {"Apple", "100 g", "52", "100", "52", "0.3", "0.2", "14"}}));
}

// A catalogue food whose nutrient cells are empty is of unknown make-up, not of none: the
// panel counts it as unknown, its CSV cells stay empty, and so do the diary's, after a
// restart too; a food missing only its fat keeps its protein and carbohydrate.
void DayNutrientsTest::emptyCellsStayUnknown() {
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w({"Mystery stew;80;;;;", "Porridge;60;2;;10;"});
    w.add(0, "0", "100");
    w.add(1, "0", "200");
    w.fullDetails();
    QCOMPARE(w.form->DayNutrientsText->text(),
             QString("Protein: at least 0 g · at least 0 % of the day's energy\n"
                     "Fat: at least 0 g · at least 0 % of the day's energy\n"
                     "Carbohydrate: at least 0 g · at least 0 % of the day's energy\n"
                     "Nutrients unknown: 2 of 2 foods"));
    const QList<QStringList> exported = {{"Mystery stew", "100 g", "80", "100", "80", "", "", ""},
                                         {"Porridge", "200 g", "60", "200", "120", "4", "", "20"}};
    QCOMPARE(w.exportedDay(), exported);
    w.fx.close();
    w.fx.start();
    w.form = w.fx.form.get();
    w.form->show();
    QCOMPARE(w.exportedDay(), exported);
}

void DayNutrientsTest::oneUnknownNutrientMakesTheFiguresAFloor_data() {
    QTest::addColumn<QString>("porridge");
    QTest::newRow("protein unknown") << "Porridge;60;;1;10;";
    QTest::newRow("fat unknown") << "Porridge;60;2;;10;";
    QTest::newRow("carbohydrate unknown") << "Porridge;60;2;1;;";
}

// 100 g of bread (9, 3.2, 49 g, 250 kcal) and 100 g of a porridge with one nutrient unknown:
// the porridge adds none of its nutrients, and the bread's figures of the day's 310 kcal
// are a floor.
void DayNutrientsTest::oneUnknownNutrientMakesTheFiguresAFloor() {
    QFETCH(QString, porridge);
    DefaultLocale pointLocale(usEnglish);
    ShownWindow w({"Bread;250;9;3.2;49;", porridge});
    w.add(0, "0", "100");
    w.add(1, "0", "100");
    w.fullDetails();
    QCOMPARE(w.form->DayNutrientsText->text(),
             QString("Protein: at least 9 g · at least 12 % of the day's energy\n"
                     "Fat: at least 3.2 g · at least 9 % of the day's energy\n"
                     "Carbohydrate: at least 49 g · at least 63 % of the day's energy\n"
                     "Nutrients unknown: 1 of 2 foods"));
    compareSplit(w.form->DayNutrientsChart->data(), {36, 28.8, 196, 60}, 310,
                 {"12 %", "9 %", "63 %", "19 %"});
}

QTEST_MAIN(DayNutrientsTest)
#include "tst_daynutrients.moc"
