// What the window offers beyond its first design: the day's nutrients with the full
// details, "Export as CSV…" in both grids' menus, and quick search that forgives missing
// accents.
#include "support/FormFixture.h"
#include "support/Locales.h"
#include "support/UnwritableFolder.h"

#include "intake/NutrientChart.h"
#include "platform/CsvText.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QTest>

namespace {

const QByteArray bom = "\xEF\xBB\xBF";
const QStringList breadAndCheese = {"Bread;250;9;3.2;49;", "Cheese;400;25;32;2;"};
enum Food { Bread = 0, Cheese = 1 };

QByteArray settingsIn(int language) {
    return QByteArray(laterRunSettings) + "language=" + QByteArray::number(language) + "\n";
}

// A shown window over a catalogue of the given foods, in one language, need 2000.
struct Window {
    FormFixture fx;
    TBrindavoMainForm* form = nullptr;

    explicit Window(const QStringList& foods = breadAndCheese, int language = 1) {
        fx.writeSettings(settingsIn(language));
        fx.writeList(language, foods);
        form = &fx.start();
        fx.probe().need() = 2000;
        form->show();
        if (!QTest::qWaitForWindowActive(form))
            qWarning("window not active");
    }
    void add(int food, const QString& kg, const QString& g) {
        form->ProductStringGrid->setSelectedRow(food);
        typeInto(form->ProductKgEdit, kg);
        typeInto(form->ProductGEdit, g);
        typeInto(form->QuantityEdit, "1");
        QTest::mouseClick(form->AddProductButton, Qt::LeftButton);
    }
    void fullDetails() { QTest::mouseClick(form->KgKcalSwitch, Qt::LeftButton); }
    QString path(const QString& name) const { return fx.dir.filePath(name); }
    // A grid's context menu opened with the right mouse button, then an item picked.
    void useMenu(StringGrid* grid, QMenu* popup, QAction* item) {
        const QPoint at = grid->viewport()->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &menu);
        if (!QTest::qWaitForWindowExposed(popup))
            qWarning("menu not shown");
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
    }
    void exportDayList(const QString& chosen) {
        fx.dialogs.fileNames.enqueue(chosen);
        useMenu(form->SelectedProductstListStringGrid,
                form->PopupMenuSelectedProductstListStringGrid, form->MenuItemExportDayListCsv);
    }
    void exportCatalogue(const QString& chosen) {
        fx.dialogs.fileNames.enqueue(chosen);
        useMenu(form->ProductStringGrid, form->PopupMenuProductStringGrid,
                form->MenuItemExportCatalogueCsv);
    }
    void loadDayList(const QString& chosen) {
        fx.dialogs.fileNames.enqueue(chosen);
        useMenu(form->SelectedProductstListStringGrid,
                form->PopupMenuSelectedProductstListStringGrid,
                form->MenuItemLoadSelectedProductsList);
    }
    // Key by key; letters outside ASCII arrive as the text of a key event.
    void search(const QString& text) {
        form->SearchEdit->setFocus();
        form->SearchEdit->selectAll();
        QTest::keyClick(form->SearchEdit, Qt::Key_Backspace);
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(form->SearchEdit, &press);
        }
    }
    QString selectedName() const {
        const int row = form->ProductStringGrid->selectedRow();
        return row < 0 ? QString() : form->ProductStringGrid->cell(0, row);
    }
    int rowNamed(const QString& name) const {
        for (int row = 0; row < form->ProductStringGrid->rowCount(); ++row)
            if (form->ProductStringGrid->cell(0, row) == name)
                return row;
        return -1;
    }
};

void compareKcal(const std::array<double, 4>& actual, const std::array<double, 4>& expected) {
    for (size_t k = 0; k < actual.size(); ++k)
        QVERIFY2(
            qAbs(actual[k] - expected[k]) < 1e-9,
            qPrintable(QString("part %1: %2, expected %3").arg(k).arg(actual[k]).arg(expected[k])));
}

const QStringList accentedFoods = {
    "Žuvis;100;;;;", "Šokoladas;500;;;;",    "Šokoladas juodas;550;;;;",
    "Ёжик;1;;;;",    "Crème brûlée;300;;;;", "Creme soda;40;;;;",
    "Apple;52;;;;"};

} // namespace

class ExtrasTest : public QObject {
    Q_OBJECT

private slots:
    void dayNutrientsFollowTheTotals_data();
    void dayNutrientsFollowTheTotals();
    void panelGrowsTheWindowAndMovesNothing();
    void languageSwitchRewritesTheNutrients();
    void unknownFoodMakesTheFiguresAFloor();
    void csvFieldsQuotedWhereNeeded_data();
    void csvFieldsQuotedWhereNeeded();
    void dayListExportsAsCsv();
    void catalogueExportsWithDecimalPoints();
    void failedExportIsReportedAndKeepsTheEarlierFile();
    void typedTextFindsFoldedNames_data();
    void typedTextFindsFoldedNames();
    void findButtonsForgiveAccents_data();
    void findButtonsForgiveAccents();
};

// 200 g of cheese: 50 g protein, 64 g fat, 4 g carbohydrate, 800 kcal; 100 g of bread:
// 9, 3.2, 49, 250 kcal. The day: 59 g (236 kcal, 22.5 % of 1050), 67.2 g (604.8 kcal,
// 57.6 %), 53 g (212 kcal, 20.2 %).
void ExtrasTest::dayNutrientsFollowTheTotals_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("both");
    QTest::addColumn<QString>("cheeseOnly");
    QTest::newRow("English") << 1
                             << "Protein: 59 g · 22 % of the energy\n"
                                "Fat: 67.2 g · 58 % of the energy\n"
                                "Carbohydrate: 53 g · 20 % of the energy"
                             << "Protein: 50 g · 25 % of the energy\n"
                                "Fat: 64 g · 72 % of the energy\n"
                                "Carbohydrate: 4 g · 2 % of the energy";
    QTest::newRow("Russian") << 2
                             << "Белки: 59 г · 22 % энергии\n"
                                "Жиры: 67.2 г · 58 % энергии\n"
                                "Углеводы: 53 г · 20 % энергии"
                             << "Белки: 50 г · 25 % энергии\n"
                                "Жиры: 64 г · 72 % энергии\n"
                                "Углеводы: 4 г · 2 % энергии";
    QTest::newRow("Lithuanian") << 3
                                << "Baltymai: 59 g · 22 % energijos\n"
                                   "Riebalai: 67.2 g · 58 % energijos\n"
                                   "Angliavandeniai: 53 g · 20 % energijos"
                                << "Baltymai: 50 g · 25 % energijos\n"
                                   "Riebalai: 64 g · 72 % energijos\n"
                                   "Angliavandeniai: 4 g · 2 % energijos";
}

void ExtrasTest::dayNutrientsFollowTheTotals() {
    QFETCH(int, language);
    DefaultLocale pointLocale(usEnglish);
    Window w(breadAndCheese, language);
    QVERIFY(w.form->DayNutrientsPanel->isHidden());
    w.fullDetails();
    QVERIFY(w.form->DayNutrientsPanel->isVisible());
    w.add(Cheese, "0", "200");
    w.add(Bread, "0", "100");
    QTEST(w.form->DayNutrientsText->text(), "both");
    const NutrientChartData& chart = w.form->DayNutrientsChart->data();
    QCOMPARE(chart.energyKcal, 1050.0);
    compareKcal(chart.splitKcal, {236, 604.8, 212, 0});
    QCOMPARE(chart.targetKcal, (std::array<double, 3>{1000, 1500, 2000}));

    w.form->SelectedProductstListStringGrid->setSelectedRow(1);
    QTest::mouseClick(w.form->DeleteProductButton, Qt::LeftButton);
    QTEST(w.form->DayNutrientsText->text(), "cheeseOnly");
    compareKcal(w.form->DayNutrientsChart->data().splitKcal, {200, 576, 16, 0});

    QTest::mouseClick(w.form->ClearButton, Qt::LeftButton);
    QVERIFY(w.form->DayNutrientsText->text().section(u'\n', 0, 0).contains(": 0 "));
    QCOMPARE(w.form->DayNutrientsChart->data().energyKcal, 0.0);
}

// The scroll box keeps its size, so its content and every control in it stay where they
// were; switching the details off gives the window its height back.
void ExtrasTest::panelGrowsTheWindowAndMovesNothing() {
    Window w;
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

// A row keeps the values its food had when it was added, though the new language's
// catalogue names its foods otherwise.
void ExtrasTest::languageSwitchRewritesTheNutrients() {
    DefaultLocale pointLocale(usEnglish);
    Window w;
    w.fx.writeList(2, {"Хлеб;250;9;3.2;49;", "Сыр;400;25;32;2;"});
    w.fullDetails();
    w.add(Cheese, "0", "200");
    w.form->LanguageComboBox->setCurrentIndex(1);
    QCOMPARE(w.form->DayNutrientsText->text(), QString("Белки: 50 г · 25 % энергии\n"
                                                       "Жиры: 64 г · 72 % энергии\n"
                                                       "Углеводы: 4 г · 2 % энергии"));
    QCOMPARE(w.form->DayNutrientsChart->data().energyCaption, QString("Энергия, ккал"));
    QCOMPARE(w.form->DayNutrientsChart->data().splitNames[1], QString("Жиры"));
    QCOMPARE(w.form->MenuItemExportDayListCsv->text(), QString("Экспорт в CSV…"));
}

// A saved list holds no nutrients: its bread is found in the catalogue by name, its stew
// is not, and 360 of the day's 610 kcal are of unknown make-up.
void ExtrasTest::unknownFoodMakesTheFiguresAFloor() {
    DefaultLocale pointLocale(usEnglish);
    Window w;
    writeBytes(w.path("day.cal"),
               bom + "Bread;100 g;250;100;250;\r\nMystery stew;300 g;120;300;360;");
    w.loadDayList(w.path("day.cal"));
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 2);
    w.fullDetails(); // the figures are worked out when the panel opens
    QCOMPARE(w.form->DayNutrientsText->text(),
             QString("Protein: at least 9 g · at least 6 % of the energy\n"
                     "Fat: at least 3.2 g · at least 5 % of the energy\n"
                     "Carbohydrate: at least 49 g · at least 32 % of the energy\n"
                     "Not in the catalogue, nutrients unknown: 1 of 2 foods"));
    const NutrientChartData& chart = w.form->DayNutrientsChart->data();
    QCOMPARE(chart.energyKcal, 610.0);
    compareKcal(chart.splitKcal, {36, 28.8, 196, 360});
}

void ExtrasTest::csvFieldsQuotedWhereNeeded_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << "Apple" << QByteArray("Apple");
    QTest::newRow("empty") << "" << QByteArray("");
    QTest::newRow("comma") << "Fish, smoked" << QByteArray("\"Fish, smoked\"");
    QTest::newRow("semicolon") << "Fish; smoked" << QByteArray("\"Fish; smoked\"");
    QTest::newRow("quote") << "5\" pie" << QByteArray("\"5\"\" pie\"");
    QTest::newRow("line feed") << "a\nb" << QByteArray("\"a\nb\"");
    QTest::newRow("carriage return") << "a\rb" << QByteArray("\"a\rb\"");
    QTest::newRow("blank at the end") << "Tea " << QByteArray("\"Tea \"");
    QTest::newRow("not ASCII") << "Šokoladas" << QString("Šokoladas").toUtf8();
}

// Each field between two plain ones, so that a separator or a record end it brings in
// shows.
void ExtrasTest::csvFieldsQuotedWhereNeeded() {
    QFETCH(QString, field);
    QFETCH(QByteArray, written);
    QCOMPARE(csvBytes({{"x", field, "y"}, {"z"}}), bom + "x," + written + ",y\r\nz\r\n");
}

// Names as the catalogue may hold them after editing in place: a semicolon and quotes.
void ExtrasTest::dayListExportsAsCsv() {
    DefaultLocale pointLocale(usEnglish);
    Window w;
    w.form->ProductStringGrid->setCell(0, Bread, u"Rye; dark");
    w.form->ProductStringGrid->setCell(0, Cheese, u"Cheese \"Gouda\"");
    w.add(Cheese, "0", "200");
    w.add(Bread, "1", "250");
    w.exportDayList(w.path("day"));
    QCOMPARE(w.fx.dialogs.filters, QStringList{"CSV files (*.csv)|*.csv"});
    QCOMPARE(readBytes(w.path("day.csv")),
             bom + "Product,Weigth,kcal/100 g,\"Weight, g\",Final kcal,\"Protein, g\","
                   "\"Fat, g\",\"Carbohydrate, g\"\r\n"
                   "\"Cheese \"\"Gouda\"\"\",200 g,400,200,800,50,64,4\r\n"
                   "\"Rye; dark\",1 kg 250 g,250,1250,3125,112.5,40,612.5\r\n");
    QVERIFY(w.fx.dialogs.errors.isEmpty());
}

// Under a decimal comma the cells read "0,3"; the spreadsheet gets "0.3". A food loaded
// from a saved list that the catalogue lacks exports with empty nutrient cells.
void ExtrasTest::catalogueExportsWithDecimalPoints() {
    DefaultLocale commaLocale(german);
    Window w({"Apple;52;0,3;0,2;13,8;", "Oil;884;;100;;"}, 2);
    w.exportCatalogue(w.path("foods.csv"));
    QCOMPARE(QString::fromUtf8(readBytes(w.path("foods.csv"))),
             QString::fromUtf8(bom) +
                 "Продукт,kcal/100 g,\"Белки, г\",\"Жиры, г\",\"Углеводы, г\"\r\n"
                 "Apple,52,0.3,0.2,13.8\r\n"
                 "Oil,884,,100,\r\n");
    QCOMPARE(w.form->MenuItemExportCatalogueCsv->text(), QString("Экспорт в CSV…"));
    QCOMPARE(w.form->MenuItemExportDayListCsv->text(), QString("Экспорт в CSV…"));

    writeBytes(w.path("day.cal"), bom + "Apple;150 g;52;150;78;\r\nStew;1 kg 0 g;95,5;1000;955;");
    w.loadDayList(w.path("day.cal"));
    w.exportDayList(w.path("day.csv"));
    const QList<QByteArray> lines = readBytes(w.path("day.csv")).split('\n');
    QCOMPARE(lines.value(1), QByteArray("Apple,150 g,52,150,78,0.45,0.3,20.7\r"));
    QCOMPARE(lines.value(2), QByteArray("Stew,1 kg 0 g,95.5,1000,955,,,\r"));
}

void ExtrasTest::failedExportIsReportedAndKeepsTheEarlierFile() {
    Window w;
    w.add(Bread, "0", "100");
    QVERIFY(QDir().mkpath(w.path("locked")));
    const QByteArray earlier = "earlier";
    writeBytes(w.path("locked/day.csv"), earlier);
    {
        const UnwritableFolder readOnly(w.path("locked"));
        QFile::setPermissions(w.path("locked/day.csv"), QFile::ReadOwner | QFile::ReadOther);
        w.exportDayList(w.path("locked/day.csv"));
    }
    QCOMPARE(w.fx.dialogs.errors.size(), 1);
    QVERIFY(w.fx.dialogs.errors[0].startsWith("Unable to write to " + w.path("locked/day.csv")));
    QCOMPARE(readBytes(w.path("locked/day.csv")), earlier);
}

void ExtrasTest::typedTextFindsFoldedNames_data() {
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
// only the name as typed can win over it.
void ExtrasTest::typedTextFindsFoldedNames() {
    QFETCH(QString, text);
    Window w(accentedFoods);
    QVERIFY(w.rowNamed("Crème brûlée") < w.rowNamed("Creme soda"));
    w.form->ProductStringGrid->setSelectedRow(w.rowNamed("Apple"));
    w.search(text);
    QTEST(w.selectedName(), "found");
    QCOMPARE(QApplication::focusWidget(), w.form->SearchEdit);
}

void ExtrasTest::findButtonsForgiveAccents_data() {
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

void ExtrasTest::findButtonsForgiveAccents() {
    QFETCH(QString, text);
    QFETCH(QString, from);
    QFETCH(bool, next);
    Window w(accentedFoods);
    w.search(text);
    w.form->ProductStringGrid->setSelectedRow(w.rowNamed(from));
    QTest::mouseClick(next ? w.form->FindNextButton : w.form->FindPreviousButton, Qt::LeftButton);
    QTEST(w.selectedName(), "found");
    QCOMPARE(w.form->CurrentProductText->text(), w.selectedName());
}

QTEST_MAIN(ExtrasTest)
#include "tst_extras.moc"
