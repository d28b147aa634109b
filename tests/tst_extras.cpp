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
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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
    // An edit in place through the catalogue's menu, typed and confirmed with Enter.
    void editCell(int row, int column, const QString& text) {
        StringGrid* grid = form->ProductStringGrid;
        grid->setCurrentIndex(grid->model()->index(row, column));
        useMenu(grid, form->PopupMenuProductStringGrid, form->MenuItemEditProduct);
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        if (!editor)
            return qWarning("no cell editor");
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        if (!QTest::qWaitFor([this] { return !FormProbe(*form).productCellEditing(); }))
            qWarning("the edit did not end");
    }
    // The cells of the day list's export, one line of cells a row, the header left out.
    QList<QStringList> exportedDay() {
        fx.dialogs.answers.enqueue(true); // replacing an earlier export
        exportDayList(path("day.csv"));
        QList<QStringList> rows;
        for (const QByteArray& line : readBytes(path("day.csv")).split('\n').mid(1))
            if (!line.trimmed().isEmpty())
                rows.append(QString::fromUtf8(line.trimmed()).split(u','));
        return rows;
    }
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
    void panelNeverTakesTheWindowOffTheScreen();
    void aboutTextEndsAboveThePanel();
    void csvNamesNeverRunAsFormulas();
    void languageSwitchRewritesTheNutrients();
    void unknownFoodMakesTheFiguresAFloor();
    void rowsKeepTheValuesOfTheirOwnFood();
    void savedRowsMatchByNameAndEnergy();
    void csvFieldsQuotedWhereNeeded_data();
    void csvFieldsQuotedWhereNeeded();
    void dayListExportsAsCsv();
    void catalogueExportsWithDecimalPoints();
    void failedExportIsReportedAndKeepsTheEarlierFile();
    void typedTextFindsFoldedNames_data();
    void typedTextFindsFoldedNames();
    void findButtonsForgiveAccents_data();
    void findButtonsForgiveAccents();
    void capitalsToTheEndOfTheAlphabetAreFoundAsTyped();
};

// 200 g of cheese: 50 g protein, 64 g fat, 4 g carbohydrate, 800 kcal; 100 g of bread:
// 9, 3.2, 49, 250 kcal. The day: 59 g (236 kcal, 22.5 % of 1050), 67.2 g (604.8 kcal,
// 57.6 %), 53 g (212 kcal, 20.2 %).
void ExtrasTest::dayNutrientsFollowTheTotals_data() {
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
void ExtrasTest::panelGrowsTheWindowAndMovesNothing() {
    Window w;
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
void ExtrasTest::panelNeverTakesTheWindowOffTheScreen() {
    Window w;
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
void ExtrasTest::aboutTextEndsAboveThePanel() {
    Window w;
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

// A name, or a number cell that holds no number, that a spreadsheet would read as a
// formula goes out as text; numbers, negative ones too, stay numbers.
void ExtrasTest::csvNamesNeverRunAsFormulas() {
    DefaultLocale pointLocale(usEnglish);
    Window w({"=HYPERLINK(\"http://x\");52;;;;", "+1;-5;;;;", "-Lard;902;;;;", "@SUM(A1);1;;;;",
              "Plain;=1+1;;;;"});
    w.exportCatalogue(w.path("foods.csv"));
    QStringList lines = QString::fromUtf8(readBytes(w.path("foods.csv"))).split("\r\n");
    lines = lines.mid(1, 5);
    lines.sort();
    QCOMPARE(lines, (QStringList{"\"'=HYPERLINK(\"\"http://x\"\")\",52,,,", "'+1,-5,,,",
                                 "'-Lard,902,,,", "'@SUM(A1),1,,,", "Plain,'=1+1,,,"}));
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
    QCOMPARE(w.form->DayNutrientsText->text(), QString("Белки: 50 г · 25 % энергии дня\n"
                                                       "Жиры: 64 г · 72 % энергии дня\n"
                                                       "Углеводы: 4 г · 2 % энергии дня"));
    QCOMPARE(w.form->DayNutrientsChart->data().energyCaption, QString("Энергия, ккал"));
    QCOMPARE(w.form->DayNutrientsChart->data().splitLegends[1], QString("Жиры 72 %"));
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
             QString("Protein: at least 9 g · at least 6 % of the day's energy\n"
                     "Fat: at least 3.2 g · at least 5 % of the day's energy\n"
                     "Carbohydrate: at least 49 g · at least 32 % of the day's energy\n"
                     "Not in the catalogue, nutrients unknown: 1 of 2 foods"));
    const NutrientChartData& chart = w.form->DayNutrientsChart->data();
    QCOMPARE(chart.energyKcal, 610.0);
    compareSplit(chart, {36, 28.8, 196, 360}, 610, {"6 %", "5 %", "32 %", "59 %"});
}

// Two foods of one name, and one of them edited in place after it was added: each row
// keeps the values of the catalogue row it was added from.
void ExtrasTest::rowsKeepTheValuesOfTheirOwnFood() {
    DefaultLocale pointLocale(usEnglish);
    Window w({"Milk;42;3.4;1;5;", "Milk;64;3.3;3.6;4.8;"});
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
void ExtrasTest::savedRowsMatchByNameAndEnergy() {
    DefaultLocale pointLocale(usEnglish);
    Window w({"Milk;42;3.4;1;5;", "Zucchini;17;1.2;0.3;3.1;", "Apple;52;0.3;0.2;14;",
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
    w.fx.dialogs.answers.enqueue(false);
    w.exportDayList(w.path("day"));
    QCOMPARE(w.fx.dialogs.questions,
             QStringList(w.path("day.csv") + " already exists.\nDo you want to replace it?"));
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
        w.fx.dialogs.answers.enqueue(true);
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

// Names with capitals up to "Z": typed in small letters they are found as typed, so the
// first row that holds the text wins, and the find buttons stop at each such row.
void ExtrasTest::capitalsToTheEndOfTheAlphabetAreFoundAsTyped() {
    Window w({"Lemon Zest;47;;;;", "Orange zest;97;;;;", "Zucchini;17;;;;", "Yam;118;;;;"});
    w.search("zest");
    QCOMPARE(w.selectedName(), QString("Lemon Zest"));
    QTest::mouseClick(w.form->FindNextButton, Qt::LeftButton);
    QCOMPARE(w.selectedName(), QString("Orange zest"));
    QTest::mouseClick(w.form->FindPreviousButton, Qt::LeftButton);
    QCOMPARE(w.selectedName(), QString("Lemon Zest"));
    w.search("y");
    QCOMPARE(w.selectedName(), QString("Yam"));
}

QTEST_MAIN(ExtrasTest)
#include "tst_extras.moc"
