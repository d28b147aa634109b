// The history window on the real form: a day shown and added to today, the weigh-in and its
// refusals, the export of a range, Enter pressing nothing, the calendar's days, the chart's
// pixels, the window following the main one, what screen readers are told, and where the
// window opens.
#include "support/KeptDays.h"
#include "support/ShownWindow.h"

#include "diary/DiaryChart.h"
#include "diary/DiaryRules.h"
#include "diary/DiaryStore.h"
#include "diary/DiaryWindow.h"
#include "platform/FilteredEdit.h"
#include "platform/MonthCalendar.h"
#include "platform/WindowPlacement.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QHelpEvent>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace {

// The history window's controls, found as a screen reader or a test finds them: by name.
struct History {
    DiaryWindow* window = nullptr;

    template <typename T> T* child(const char* name) const {
        T* found = window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
        if (!found)
            qWarning("no %s in the history window", name);
        return found;
    }
    MonthCalendar* calendar() const { return child<MonthCalendar>("DiaryCalendar"); }
    QTableView* days() const { return child<QTableView>("MonthCalendarDays"); }
    StringGrid* dayRows() const { return child<StringGrid>("DiaryDayRows"); }
    QLabel* dayTotal() const { return child<QLabel>("DiaryDayTotal"); }
    QPushButton* addToToday() const { return child<QPushButton>("DiaryAddToTodayButton"); }
    QComboBox* range() const { return child<QComboBox>("DiaryRangeComboBox"); }
    DiaryChart* chart() const { return child<DiaryChart>("DiaryChart"); }
    FilteredEdit* weighInEdit() const { return child<FilteredEdit>("DiaryWeighInEdit"); }
    QPushButton* weighIn() const { return child<QPushButton>("DiaryWeighInButton"); }
    QLabel* weighedToday() const { return child<QLabel>("DiaryWeighedToday"); }
    QDateEdit* exportFrom() const { return child<QDateEdit>("DiaryExportFrom"); }
    QDateEdit* exportTo() const { return child<QDateEdit>("DiaryExportTo"); }
    QPushButton* exportButton() const { return child<QPushButton>("DiaryExportButton"); }
    // The day's cell on the page shown, counted from the page's first cell.
    QModelIndex cellOf(QDate date) const {
        const qint64 offset = calendar()->firstShownDate().daysTo(date);
        return days()->model()->index(int(offset / 7), int(offset % 7));
    }
};

// The history window opened from the day list's menu, as the user opens it.
History openHistory(ShownWindow& w) {
    w.useMenu(w.form->SelectedProductstListStringGrid,
              w.form->PopupMenuSelectedProductstListStringGrid, w.form->MenuItemDiary);
    History history{w.form->findChild<DiaryWindow*>()};
    if (!history.window)
        qWarning("no history window");
    return history;
}

// The window restarted on another day, as the user starts it the next morning.
void startOn(ShownWindow& w, QDate day) {
    w.fx.close();
    w.fx.today = day;
    w.form = &w.fx.start();
    w.form->show();
    if (!QTest::qWaitForWindowActive(w.form))
        qWarning("window not active");
}

// 200 g of cheese kept yesterday, and the history window opened today: today's list is empty.
History historyAfterCheeseYesterday(ShownWindow& w) {
    const QDate today = w.fx.today;
    startOn(w, today.addDays(-1));
    w.add(Cheese, "0", "200");
    startOn(w, today);
    return openHistory(w);
}

QString accessibleText(QObject* object, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(kind) : QStringLiteral("(no interface)");
}

// The chart as the screen shows it, and where its weights are drawn: between the energy
// above and the two lines of legend at the foot.
struct ChartImage {
    QImage image;
    int weightsTop = 0;
    int weightsBottom = 0;
    int days = 0;

    explicit ChartImage(DiaryChart& chart) : days(int(chart.series().dates.size())) {
        chart.resize(700, 420);
        image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        frame = chart.frame();
        // Inside the plot, clear of the axis along its foot.
        weightsTop = int(frame.plot.top()) + 1;
        weightsBottom = int(frame.plot.bottom()) - 2;
    }
    DiaryChart::Frame frame;
    // The middle of day i across the width the chart draws on.
    int xOf(double day) const { return int(frame.xOf(day + 0.4)); }
    // Whether the colour is drawn in day i's column, between the rows given; antialiased
    // edges count when they are near it.
    bool drawn(QColor colour, double day, int top, int bottom) const {
        const int x = xOf(day);
        for (int y = top; y < bottom; ++y)
            for (int dx = -2; dx <= 2; ++dx) {
                const QColor pixel = image.pixelColor(std::clamp(x + dx, 0, image.width() - 1), y);
                if (std::abs(pixel.red() - colour.red()) +
                        std::abs(pixel.green() - colour.green()) +
                        std::abs(pixel.blue() - colour.blue()) <=
                    60)
                    return true;
            }
        return false;
    }
    // The energy and the weights share the plot, each on its own scale.
    bool inWeights(QColor colour, double day) const {
        return drawn(colour, day, weightsTop, weightsBottom);
    }
    bool inEnergy(QColor colour, int day) const {
        return drawn(colour, day, weightsTop, weightsBottom);
    }
};

DiaryChart::Texts chartTexts() {
    return {"Energy, kcal", "need",       "average",  "Weight, kg",
            "weighed",      "predicted",  "trend",    "%1: %2 (%3 of %4)",
            "%1: nothing",  "weighed %1", "trend %1", QLocale(QLocale::English)};
}

const QColor energyBlue(0x3A, 0x7C, 0xC8);
const QColor overRed(0xD9, 0x53, 0x4F);
const QColor weighedGreen(0x5C, 0xB8, 0x5C);
const QColor predictedGrey(0x80, 0x80, 0x80);
const QColor needBlack(Qt::black);
const QColor averageOrange(0xF0, 0xAD, 0x4E);

const QStringList ryeBread = {"Rye bread;259;8.5;3.3;48.3;"};

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT

private slots:
    void showsADayAndAddsItToToday();
    void enterPressesNoButton_data();
    void enterPressesNoButton();
    void weighInTakesWhatAPersonWeighs_data();
    void weighInTakesWhatAPersonWeighs();
    void exportsARange_data();
    void exportsARange();
    void exportRefusesWhatHoldsNothing();
    void writesDatesInTheInterfaceLanguage_data();
    void writesDatesInTheInterfaceLanguage();
    void followsTheMainWindow();
    void calendarTellsEachDay();
    void calendarColoursTheSixthWeek_data();
    void calendarColoursTheSixthWeek();
    void calendarHeadsEachColumnWithItsWeekday_data();
    void calendarHeadsEachColumnWithItsWeekday();
    void nextMonthReachesTheLatestDay();
    void keysStopOnTheLatestDay_data();
    void keysStopOnTheLatestDay();
    void predictedWeightByHand();
    void chartDrawsEachSeries();
    void barAtTheNeedHasTheColourOfReachingIt_data();
    void barAtTheNeedHasTheColourOfReachingIt();
    void chartDrawsWeightsThatNeverChange_data();
    void chartDrawsWeightsThatNeverChange();
    void chartDrawsTheTrendAndTellsEachDay();
    void namesForScreenReaders_data();
    void namesForScreenReaders();
    void tabReachesEveryControl();
    void escapeClosesIt();
    void opensBesideTheMainWindow_data();
    void opensBesideTheMainWindow();
};

// The history opens on today; yesterday's rows and totals show when chosen, and join the
// day list on "Add these foods to today", which the diary keeps and undo takes back.
void HistoryTest::showsADayAndAddsItToToday() {
    ShownWindow w;
    const QDate today = w.fx.today;
    const History history = historyAfterCheeseYesterday(w);
    QVERIFY(history.window && history.window->isVisible());
    QCOMPARE(history.calendar()->selectedDate(), today);
    QVERIFY(!history.addToToday()->isEnabled());
    history.calendar()->setSelectedDate(today.addDays(-1));
    QCOMPARE(history.dayRows()->rowCount(), 1);
    QVERIFY2(history.dayTotal()->text().contains("800 kcal of the 1881 kcal needed, 43 %"),
             qPrintable(history.dayTotal()->text()));
    QTest::mouseClick(history.addToToday(), Qt::LeftButton);
    QCOMPARE(FormFixture::rowsOf(*w.form->SelectedProductstListStringGrid),
             QStringList("Cheese|200 g|400|200|800"));
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), today), QStringList{"Cheese|200"});
    QCOMPARE(history.chart()->series().dates.size(), size_t(30));
    QCOMPARE(history.chart()->series().kcal[28], std::optional<double>(800));
    QCOMPARE(history.chart()->series().kcal[29], std::optional<double>(800));
    w.form->MenuItemUndo->trigger();
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 0);
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), today), QStringList());
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), today.addDays(-1)), QStringList{"Cheese|200"});
}

void HistoryTest::enterPressesNoButton_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"DiaryWeighInEdit", "DiaryExportFrom", "DiaryExportTo", "DiaryDayRows",
                             "DiaryRangeComboBox", "MonthCalendarDays"})
        QTest::newRow(name) << QString(name);
}

// Enter answers the field it is pressed in and nothing else: yesterday's foods, chosen, stay
// out of today's list.
void HistoryTest::enterPressesNoButton() {
    QFETCH(QString, control);
    ShownWindow w;
    const History history = historyAfterCheeseYesterday(w);
    QVERIFY(history.window);
    history.calendar()->setSelectedDate(w.fx.today.addDays(-1));
    QVERIFY(history.addToToday()->isEnabled());
    auto* target = history.window->findChild<QWidget*>(control);
    QVERIFY(target);
    if (control == "DiaryWeighInEdit")
        QTest::keyClicks(target, "75");
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    QTest::keyClick(target, Qt::Key_Enter);
    QCOMPARE(w.form->SelectedProductstListStringGrid->rowCount(), 0);
    QCOMPARE(KeptDays::rows(w.fx.diaryPath(), w.fx.today), QStringList());
    if (control == "DiaryWeighInEdit")
        QCOMPARE(KeptDays::weights(w.fx.diaryPath(), w.fx.today), std::vector<double>{75});
    QVERIFY(history.window->isVisible());
}

void HistoryTest::weighInTakesWhatAPersonWeighs_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<double>("kept"); // 0: refused
    QTest::addColumn<QString>("shown");
    QTest::newRow("point") << usEnglish << "72.5" << false << 72.5 << "72.5";
    QTest::newRow("comma, Russian") << russian << "72,5" << false << 72.5 << "72,5";
    QTest::newRow("comma, Lithuanian") << lithuanian << "72,5" << false << 72.5 << "72,5";
    QTest::newRow("comma, English") << usEnglish << "72,5" << false << 72.5 << "72.5";
    QTest::newRow("point, Russian") << russian << "80.25" << false << 80.25 << "80,25";
    QTest::newRow("lightest") << usEnglish << "20" << false << 20.0 << "20";
    QTest::newRow("heaviest") << usEnglish << "500" << false << 500.0 << "500";
    QTest::newRow("zero") << usEnglish << "0" << false << 0.0 << "";
    QTest::newRow("empty") << usEnglish << "" << false << 0.0 << "";
    QTest::newRow("a child's") << usEnglish << "19.9" << false << 0.0 << "";
    QTest::newRow("too heavy") << usEnglish << "500.5" << false << 0.0 << "";
    QTest::newRow("a billion") << usEnglish << "1000000000" << false << 0.0 << "";
    QTest::newRow("1e9 typed (19)") << usEnglish << "1e9" << false << 0.0 << "";
    QTest::newRow("1e9 pasted") << usEnglish << "1e9" << true << 0.0 << "";
    QTest::newRow("negative pasted") << usEnglish << "-75" << true << 0.0 << "";
    QTest::newRow("letters pasted") << usEnglish << "heavy" << true << 0.0 << "";
    QTest::newRow("grouped pasted") << usEnglish << "1,000.5" << true << 0.0 << "";
}

// A weight is kept and shown; what no person weighs is refused with a message, kept in the
// field for mending, and nothing is kept.
void HistoryTest::weighInTakesWhatAPersonWeighs() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(double, kept);
    QFETCH(QString, shown);
    DefaultLocale numbers(locale);
    ShownWindow w;
    const History history = openHistory(w);
    QVERIFY(history.window);
    if (pasted)
        history.weighInEdit()->insert(typed);
    else
        QTest::keyClicks(history.weighInEdit(), typed);
    const QString inField = history.weighInEdit()->text();
    QTest::mouseClick(history.weighIn(), Qt::LeftButton);
    if (kept > 0) {
        QCOMPARE(KeptDays::weights(w.fx.diaryPath(), w.fx.today), std::vector<double>{kept});
        QVERIFY(w.fx.dialogs.messages.isEmpty());
        QVERIFY(history.weighInEdit()->text().isEmpty());
        QCOMPARE(history.weighedToday()->text(), "Weighed today: " + shown + " kg");
        QCOMPARE(history.chart()->series().measuredKg.back(), std::optional<double>(kept));
    } else {
        QCOMPARE(KeptDays::weights(w.fx.diaryPath(), w.fx.today), std::vector<double>());
        QCOMPARE(w.fx.dialogs.messages,
                 QStringList("Type your weight in kilograms, from 20 to 500, as 72.5 or 72,5."));
        QCOMPARE(history.weighInEdit()->text(), inField);
        QVERIFY(history.weighedToday()->text().isEmpty());
    }
}

void HistoryTest::exportsARange_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("grams"); // how the weight shown writes 100 g
    QTest::newRow("English") << 1
                             << QByteArray(
                                    "Date,Product,Weigth,kcal/100 g,\"Weight, g\",Final "
                                    "kcal,\"Protein, g\",\"Fat, g\",\"Carbohydrate, g\",Portion")
                             << QByteArray("100 g");
    QTest::newRow("Russian") << 2
                             << QByteArray(
                                    "Дата,Продукт,Вес,ккал/100 г,\"Вес, г\",Всего "
                                    "килокалорий,\"Белки, г\",\"Жиры, г\",\"Углеводы, г\",Порция")
                             << QByteArray("100 г");
    QTest::newRow("Lithuanian") << 3
                                << QByteArray("Data,Produktas,Svoris,kcal/100 g,\"Svoris, g\","
                                              "Galutinės kcal,\"Baltymai, g\",\"Riebalai, g\","
                                              "\"Angliavandeniai, g\",Porcija")
                                << QByteArray("100 g");
}

// The rows of the range chosen, each with its date and its nutrients for the grams eaten,
// under a header naming every column in the language shown.
void HistoryTest::exportsARange() {
    QFETCH(int, language);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, grams);
    ShownWindow w(breadAndCheese, language);
    const QDate today = w.fx.today;
    const History history = historyAfterCheeseYesterday(w);
    QVERIFY(history.window);
    w.add(Bread, "0", "100");
    const auto exported = [&](QDate from) {
        history.exportFrom()->setDate(from);
        const QString file = w.path(from.toString(Qt::ISODate) + ".csv");
        w.fx.dialogs.fileNames.enqueue(file);
        QTest::mouseClick(history.exportButton(), Qt::LeftButton);
        QList<QByteArray> lines = readBytes(file).trimmed().split('\n');
        for (QByteArray& line : lines)
            line = line.trimmed();
        return lines;
    };
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray breadToday =
        today.toString(Qt::ISODate).toUtf8() + ",Bread," + grams + ",250,100,250,9,3.2,49,";
    QCOMPARE(exported(today), (QList<QByteArray>{bom + header, breadToday}));
    QCOMPARE(
        exported(today.addDays(-1)),
        (QList<QByteArray>{bom + header,
                           today.addDays(-1).toString(Qt::ISODate).toUtf8() + ",Cheese," +
                               QByteArray(grams).replace("100", "200") + ",400,200,800,50,64,4,",
                           breadToday}));
}

// A range that ends before it begins, or holds no kept day, writes no file and says why.
void HistoryTest::exportRefusesWhatHoldsNothing() {
    ShownWindow w;
    const QDate today = w.fx.today;
    const History history = historyAfterCheeseYesterday(w);
    QVERIFY(history.window);
    history.exportFrom()->setDate(today);
    history.exportTo()->setDate(today.addDays(-1));
    QTest::mouseClick(history.exportButton(), Qt::LeftButton);
    QCOMPARE(w.fx.dialogs.messages,
             QStringList("The first day, 12/16/2026, comes after the last, 12/15/2026: nothing "
                         "was exported."));
    history.exportFrom()->setDate(today.addDays(-40));
    history.exportTo()->setDate(today.addDays(-30));
    QTest::mouseClick(history.exportButton(), Qt::LeftButton);
    QCOMPARE(w.fx.dialogs.messages.value(1),
             QString("No day from 11/6/2026 to 11/16/2026 is kept: nothing was exported."));
    QVERIFY(w.fx.dialogs.filters.isEmpty()); // no file dialog opened
    QVERIFY(w.fx.dialogs.unexpected.isEmpty());
}

void HistoryTest::writesDatesInTheInterfaceLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("total");
    QTest::newRow("English") << 1 << "11/17/2026"
                             << "12/16/2026: nothing kept for this day";
    QTest::newRow("Russian") << 2 << "17.11.2026"
                             << "16.12.2026: за этот день ничего не сохранено";
    QTest::newRow("Lithuanian") << 3 << "2026-11-17"
                                << "2026-12-16: šiai dienai nieko neišsaugota";
}

// The export range's dates and the day shown, as each language writes a short date.
void HistoryTest::writesDatesInTheInterfaceLanguage() {
    QFETCH(int, language);
    QFETCH(QString, from);
    ShownWindow w(breadAndCheese, language);
    const History history = openHistory(w);
    QVERIFY(history.window);
    QCOMPARE(history.exportFrom()->text(), from);
    QCOMPARE(history.exportFrom()->date(), QDate(2026, 11, 17));
    QTEST(history.dayTotal()->text(), "total");
}

// What the main window changes shows at once in the open history: today's rows, its total
// and colour, the chart, the weight of a calculation; and a change of language rewrites it.
void HistoryTest::followsTheMainWindow() {
    ShownWindow w;
    const History history = openHistory(w);
    QVERIFY(history.window);
    w.add(Cheese, "0", "200");
    QCOMPARE(history.dayRows()->rowCount(), 1);
    QVERIFY2(history.dayTotal()->text().contains("800 kcal of the 2000 kcal needed, 40 %"),
             qPrintable(history.dayTotal()->text()));
    QCOMPARE(history.chart()->series().kcal.back(), std::optional<double>(800));
    QVERIFY(!history.addToToday()->isEnabled()); // today's foods are today's already
    const QModelIndex todayCell = history.days()->currentIndex();
    QCOMPARE(todayCell.data(Qt::ToolTipRole).toString(), QString("800 kcal, 40 %"));
    w.form->CalculateBMRPanel->show();
    typeInto(w.form->WeightEdit, "81.5");
    QTest::keyClick(w.form->WeightEdit, Qt::Key_Return);
    QCOMPARE(history.chart()->series().measuredKg.back(), std::optional<double>(81.5));
    QCOMPARE(history.weighedToday()->text(), QString("Weighed today: 81.5 kg"));
    w.form->LanguageComboBox->setCurrentIndex(2); // Lithuanian
    QCOMPARE(history.window->windowTitle(), QString("Dienoraštis"));
    QCOMPARE(history.weighIn()->text(), QString("Įrašyti svorį"));
    QCOMPARE(history.range()->currentText(), QString("Paskutinės 30 dienų"));
    QCOMPARE(history.dayRows()->model()->headerData(0, Qt::Horizontal).toString(),
             QString("Produktas"));
}

// A kept day carries its indicator's tint, its total as tool tip and, with its date, as what
// a screen reader says of it; days of the month before or after are greyed and untinted,
// and no day after today can be chosen, by click or by key.
void HistoryTest::calendarTellsEachDay() {
    ShownWindow w;
    const QDate today = w.fx.today; // 16 December 2026
    startOn(w, QDate(2026, 11, 30));
    w.add(Cheese, "0", "600"); // 2400 kcal of 1881: red
    startOn(w, QDate(2026, 12, 1));
    w.add(Bread, "0", "600"); // 1500 kcal: green
    startOn(w, today);
    const History history = openHistory(w);
    QVERIFY(history.window);
    QTableView* days = history.days();
    const QModelIndex first = history.cellOf(QDate(2026, 12, 1));
    QCOMPARE(first.data(Qt::DisplayRole).toString(), QString("1"));
    QCOMPARE(first.data(Qt::ToolTipRole).toString(), QString("1500 kcal, 80 %"));
    QCOMPARE(first.data(Qt::BackgroundRole).value<QColor>(), QColor(0xAA, 0xD5, 0xAA));
    QVERIFY2(first.data(Qt::AccessibleTextRole).toString().endsWith("2026: 1500 kcal, 80 %"),
             qPrintable(first.data(Qt::AccessibleTextRole).toString()));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(days);
    QVERIFY(table && table->tableInterface());
    QAccessibleInterface* cell = table->tableInterface()->cellAt(first.row(), first.column());
    QVERIFY(cell);
    QVERIFY2(cell->text(QAccessible::Name).contains("1500 kcal, 80 %"),
             qPrintable(cell->text(QAccessible::Name)));
    const QModelIndex lastOfNovember = history.cellOf(QDate(2026, 11, 30));
    QCOMPARE(lastOfNovember.data(Qt::ToolTipRole).toString(), QString("2400 kcal, 128 %"));
    QVERIFY(!lastOfNovember.data(Qt::BackgroundRole).isValid());
    QCOMPARE(lastOfNovember.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    const QModelIndex tomorrow = history.cellOf(today.addDays(1));
    QVERIFY(!(tomorrow.flags() & Qt::ItemIsEnabled));
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(tomorrow).center());
    QCOMPARE(history.calendar()->selectedDate(), today);
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_PageDown);
    QCOMPARE(history.calendar()->selectedDate(), today);
    QVERIFY(!history.window->findChild<QToolButton*>("MonthCalendarNext")->isEnabled());
    QTest::keyClick(days, Qt::Key_PageUp);
    QCOMPARE(history.calendar()->selectedDate(), QDate(2026, 11, 16));
    QCOMPARE(history.calendar()->monthShown(), 11);
    QTest::keyClick(days, Qt::Key_End);
    QTest::keyClick(days, Qt::Key_Right);
    QCOMPARE(history.calendar()->selectedDate(), QDate(2026, 12, 1));
    QCOMPARE(history.dayRows()->rowCount(), 1); // the bread of that day
    // The tint of the month shown follows its page.
    QCOMPARE(history.cellOf(QDate(2026, 11, 30)).data(Qt::BackgroundRole).isValid(), false);
    QTest::keyClick(days, Qt::Key_Left);
    QCOMPARE(history.cellOf(QDate(2026, 11, 30)).data(Qt::BackgroundRole).value<QColor>(),
             QColor(0xFF, 0xAA, 0xAA));
}

void HistoryTest::calendarColoursTheSixthWeek_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QDate>("day");
    // Months whose 31st falls in the sixth row of the page, counted from each language's
    // first day of the week.
    QTest::newRow("English, from Sunday: 31 August 2026") << 1 << QDate(2026, 8, 31);
    QTest::newRow("Russian, from Monday: 31 December 2024") << 2 << QDate(2024, 12, 31);
}

// A kept day in the page's last week carries its tint and its total like any other.
void HistoryTest::calendarColoursTheSixthWeek() {
    QFETCH(int, language);
    QFETCH(QDate, day);
    ShownWindow w(breadAndCheese, language);
    startOn(w, day);
    w.add(Cheese, "0", "200"); // 800 kcal of 1881
    const History history = openHistory(w);
    QVERIFY(history.window);
    const QModelIndex cell = history.cellOf(day);
    QCOMPARE(cell.row(), 5);
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), QString("31"));
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QString("800 kcal, 43 %"));
    QVERIFY(cell.data(Qt::BackgroundRole).value<QColor>().isValid());
}

void HistoryTest::calendarHeadsEachColumnWithItsWeekday_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("English: Sunday to Saturday") << 1 << "Sun"
                                                 << "Sat";
    QTest::newRow("Russian: Monday to Sunday") << 2 << "пн"
                                               << "вс";
}

// The week begins on the language's first day, and each column is headed by the weekday of
// the days beneath it.
void HistoryTest::calendarHeadsEachColumnWithItsWeekday() {
    QFETCH(int, language);
    ShownWindow w(breadAndCheese, language);
    const History history = openHistory(w);
    QVERIFY(history.window);
    const QAbstractItemModel* days = history.days()->model();
    QTEST(days->headerData(0, Qt::Horizontal).toString(), "first");
    QTEST(days->headerData(6, Qt::Horizontal).toString(), "last");
    const QLocale locale = history.calendar()->locale();
    for (int column = 0; column < 7; ++column) {
        const QDate day = history.calendar()->firstShownDate().addDays(column);
        QCOMPARE(days->headerData(column, Qt::Horizontal).toString(),
                 locale.dayName(day.dayOfWeek(), QLocale::ShortFormat));
    }
}

// Today the 1st: the month before has a way forward to today's month, and that one none.
void HistoryTest::nextMonthReachesTheLatestDay() {
    ShownWindow w;
    startOn(w, QDate(2026, 12, 1));
    const History history = openHistory(w);
    QVERIFY(history.window);
    auto* previous = history.child<QToolButton>("MonthCalendarPrevious");
    auto* next = history.child<QToolButton>("MonthCalendarNext");
    QVERIFY(previous && next);
    QVERIFY(!next->isEnabled());
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(history.calendar()->monthShown(), 11);
    QVERIFY(next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(history.calendar()->monthShown(), 12);
    QVERIFY(!next->isEnabled());
}

void HistoryTest::keysStopOnTheLatestDay_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QDate>("from");
    QTest::newRow("Down from the 10th") << int(Qt::Key_Down) << QDate(2026, 12, 10);
    QTest::newRow("End from the 10th") << int(Qt::Key_End) << QDate(2026, 12, 10);
    QTest::newRow("Page Down from 20 November") << int(Qt::Key_PageDown) << QDate(2026, 11, 20);
}

// A key that would go past today goes as far as today, and shows it.
void HistoryTest::keysStopOnTheLatestDay() {
    QFETCH(int, key);
    QFETCH(QDate, from);
    ShownWindow w;
    const History history = openHistory(w);
    QVERIFY(history.window);
    history.calendar()->setSelectedDate(from);
    QCOMPARE(history.calendar()->selectedDate(), from);
    history.days()->setFocus();
    QTest::keyClick(history.days(), Qt::Key(key));
    QCOMPARE(history.calendar()->selectedDate(), w.fx.today);
    QCOMPARE(history.calendar()->monthShown(), 12);
    QCOMPARE(history.days()->currentIndex(), history.cellOf(w.fx.today));
    QCOMPARE(history.dayTotal()->text(), QString("12/16/2026: nothing kept for this day"));
}

// Weighed 70 kg on the first day and 69.5 kg on the fourth, 200, 400, 600 and 800 g of rye
// bread (259 kcal per 100 g) on days 1 to 4 against a need of 1881: each day's surplus over
// 7000 kcal a kg, added the next day.
void HistoryTest::predictedWeightByHand() {
    ShownWindow w(ryeBread);
    const QDate first = w.fx.today.addDays(-4);
    const QStringList grams = {"200", "400", "600", "800"};
    for (int day = 0; day < 4; ++day) {
        startOn(w, first.addDays(day));
        w.add(0, "0", grams[day]);
        if (day == 0 || day == 3) {
            const History history = openHistory(w);
            QVERIFY(history.window);
            QTest::keyClicks(history.weighInEdit(), day == 0 ? "70" : "69.5");
            QTest::keyClick(history.weighInEdit(), Qt::Key_Return);
        }
    }
    startOn(w, first.addDays(4));
    const History history = openHistory(w);
    QVERIFY(history.window);
    history.range()->setCurrentIndex(0); // the last 7 days: the five from the 12th
    const DiaryRules::Series& series = history.chart()->series();
    const double expected[] = {70, 69.805, 69.685, 69.638, 69.665};
    for (int day = 0; day < 5; ++day) {
        QVERIFY(series.predictedKg[size_t(day + 2)]);
        QVERIFY2(std::abs(*series.predictedKg[size_t(day + 2)] - expected[day]) < 0.0006,
                 qPrintable(
                     QString("day %1: %2").arg(day + 1).arg(*series.predictedKg[size_t(day + 2)])));
    }
    QVERIFY(!series.predictedKg[1]);
    QCOMPARE(series.measuredKg[5], std::optional<double>(69.5));
    const QString summary = accessibleText(history.chart(), QAccessible::Description);
    QCOMPARE(summary, QString("Days shown: 7, kept: 4, on average 1295 kcal a day. Weighings: 2, "
                              "from 70 kg to 69.5 kg; predicted on the last day: 69.7 kg."));
}

// Each series in its colour where it belongs: bars in blue within the need and red above it
// on the days kept, the predicted weight as a line from the first weighing to the last day,
// the weighings as dots on their days.
void HistoryTest::chartDrawsEachSeries() {
    const QDate from(2026, 12, 1);
    const std::vector<DiaryStore::Day> days = {{from.addDays(1), 1500, 2000, 2},
                                               {from.addDays(3), 2600, 2000, 3},
                                               {from.addDays(5), 1800, 2000, 1}};
    const std::vector<DiaryStore::Weight> weights = {{from.addDays(2), 80},
                                                     {from.addDays(6), 79.2}};
    DiaryChart chart;
    chart.setSeries(DiaryRules::seriesOf(from, from.addDays(9), days, weights), chartTexts());
    const ChartImage drawn(chart);
    if (qEnvironmentVariableIsSet("CHART_PNG"))
        drawn.image.save(qEnvironmentVariable("CHART_PNG"));
    QVERIFY(drawn.inEnergy(energyBlue, 1));
    QVERIFY(!drawn.inEnergy(overRed, 1));
    QVERIFY(drawn.inEnergy(overRed, 3));
    QVERIFY(drawn.inEnergy(energyBlue, 5));
    for (int day : {0, 2, 4, 6, 9})
        QVERIFY2(!drawn.inEnergy(energyBlue, day) && !drawn.inEnergy(overRed, day),
                 qPrintable(QString("a bar on day %1").arg(day)));
    // The need over each kept day's bar and nowhere else; the average across every day.
    const int plotTop = drawn.weightsTop;
    const int plotBottom = drawn.weightsBottom;
    for (int day : {1, 3, 5})
        QVERIFY2(drawn.drawn(needBlack, day, plotTop, plotBottom),
                 qPrintable(QString("no need on day %1").arg(day)));
    for (int day : {0, 2, 4, 6, 8})
        QVERIFY2(!drawn.drawn(needBlack, day, plotTop, plotBottom),
                 qPrintable(QString("a need on day %1").arg(day)));
    bool averageSeen = false;
    for (double day = 6; day < 9; day += 0.05)
        averageSeen = averageSeen || drawn.drawn(averageOrange, day, plotTop, plotBottom);
    QVERIFY2(averageSeen, "no average where no day was kept");
    for (int day : {2, 6})
        QVERIFY2(drawn.inWeights(weighedGreen, day),
                 qPrintable(QString("no dot on day %1").arg(day)));
    for (int day : {0, 1, 3, 4, 5, 7, 9})
        QVERIFY2(!drawn.inWeights(weighedGreen, day),
                 qPrintable(QString("a dot on day %1").arg(day)));
    // Between the days, clear of the dots.
    for (int day = 2; day < 9; ++day)
        QVERIFY2(drawn.inWeights(predictedGrey, day + 0.5),
                 qPrintable(QString("no predicted line after day %1").arg(day)));
    for (int day : {0, 1})
        QVERIFY2(
            !drawn.inWeights(predictedGrey, day + 0.5),
            qPrintable(QString("a predicted line before the first weighing, day %1").arg(day)));
}

void HistoryTest::barAtTheNeedHasTheColourOfReachingIt_data() {
    QTest::addColumn<double>("kcal");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("other");
    QTest::newRow("a kcal short of the need: blue") << 1999.0 << energyBlue << overRed;
    QTest::newRow("at the need: red, as the calendar tints it") << 2000.0 << overRed << energyBlue;
}

// A day's bar turns red where the day reaches its need, as the calendar's tint does.
void HistoryTest::barAtTheNeedHasTheColourOfReachingIt() {
    QFETCH(double, kcal);
    QFETCH(QColor, colour);
    QFETCH(QColor, other);
    const QDate from(2026, 12, 1);
    const std::vector<DiaryStore::Day> days = {{from.addDays(1), kcal, 2000, 1}};
    DiaryChart chart;
    chart.setSeries(DiaryRules::seriesOf(from, from.addDays(2), days, {}), chartTexts());
    const ChartImage drawn(chart);
    QVERIFY(drawn.inEnergy(colour, 1));
    QVERIFY(!drawn.inEnergy(other, 1));
}

void HistoryTest::chartDrawsWeightsThatNeverChange_data() {
    QTest::addColumn<QList<int>>("weighed"); // the days weighed, at 80 kg each
    QTest::newRow("one weigh-in") << QList<int>{2};
    QTest::newRow("two of one weight") << QList<int>{2, 6};
}

// Weights that never change, with no day kept, are drawn all the same: each weigh-in's dot,
// and the predicted weight level from the first to the last day.
void HistoryTest::chartDrawsWeightsThatNeverChange() {
    QFETCH(QList<int>, weighed);
    const QDate from(2026, 12, 1);
    std::vector<DiaryStore::Weight> weights;
    for (int day : weighed)
        weights.push_back({from.addDays(day), 80});
    DiaryChart chart;
    chart.setSeries(DiaryRules::seriesOf(from, from.addDays(9), {}, weights), chartTexts());
    const ChartImage drawn(chart);
    for (int day = 0; day < 10; ++day)
        QVERIFY2(drawn.inWeights(weighedGreen, day) == weighed.contains(day),
                 qPrintable(QString("day %1").arg(day)));
    // A level line falls between two rows of pixels, blended with the trend drawn under it.
    const auto greyLineAt = [&](double day) { return drawn.inWeights(predictedGrey, day); };
    QVERIFY(greyLineAt(4.5));
    QVERIFY(greyLineAt(8.5));
    QVERIFY(!greyLineAt(0.5));
}

// The trend from the first weigh-in on, begun by one before the range, and a tool tip for
// each day: its energy against its need, its weigh-in and its trend.
void HistoryTest::chartDrawsTheTrendAndTellsEachDay() {
    const QDate from(2026, 12, 1);
    const std::vector<DiaryStore::Day> days = {{from.addDays(1), 1500, 2000, 2}};
    const std::vector<DiaryStore::Weight> weights = {
        {from.addDays(-3), 80}, {from.addDays(1), 80.4}, {from.addDays(6), 79.2}};
    DiaryChart chart;
    chart.setSeries(DiaryRules::seriesOf(from, from.addDays(9), days, weights), chartTexts());
    const ChartImage drawn(chart);
    const QColor trendPurple(0x7B, 0x3F, 0xA0);
    for (int day = 0; day < 10; ++day)
        QVERIFY2(drawn.inWeights(trendPurple, day), qPrintable(QString("day %1").arg(day)));
    QCOMPARE(chart.tipOf(1), QString("12/2/26: 1500 (75 % of 2000); weighed 80.4; trend 80.1"));
    QCOMPARE(chart.tipOf(2), QString("12/3/26: nothing; trend 80.1"));
    QVERIFY(chart.tipOf(10).isEmpty());
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const QPoint atDayOne(drawn.xOf(1), int(drawn.frame.plot.center().y()));
    QHelpEvent help(QEvent::ToolTip, atDayOne, chart.mapToGlobal(atDayOne));
    QApplication::sendEvent(&chart, &help);
    QTRY_COMPARE(QToolTip::text(), chart.tipOf(1));
    QCOMPARE(drawn.frame.dayAt(drawn.frame.plot.left() - 1, 10), std::optional<int>());
}

void HistoryTest::namesForScreenReaders_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("chart");
    QTest::newRow("English") << 1 << "Days as CSV, to"
                             << "Next month"
                             << "Energy, kcal";
    QTest::newRow("Russian") << 2 << "Дни в CSV, по"
                             << "Следующий месяц"
                             << "Энергия, ккал";
    QTest::newRow("Lithuanian") << 3 << "Dienos kaip CSV, iki"
                                << "Kitas mėnuo"
                                << "Energija, kcal";
}

// Every control of the window that takes the keyboard has a name a screen reader says, in
// the language shown, and the chart says what it shows.
void HistoryTest::namesForScreenReaders() {
    QFETCH(int, language);
    ShownWindow w(breadAndCheese, language);
    const History history = openHistory(w);
    QVERIFY(history.window);
    for (QWidget* control : history.window->findChildren<QWidget*>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() ||
            control->isHidden() || qobject_cast<QAbstractScrollArea*>(control->parentWidget()))
            continue;
        QVERIFY2(!accessibleText(control, QAccessible::Name).isEmpty(),
                 qPrintable(control->objectName() + " " + control->metaObject()->className()));
    }
    QTEST(accessibleText(history.exportTo(), QAccessible::Name), "to");
    QTEST(accessibleText(history.window->findChild<QToolButton*>("MonthCalendarNext"),
                         QAccessible::Name),
          "next");
    QTEST(accessibleText(history.chart(), QAccessible::Name), "chart");
    QVERIFY(!accessibleText(history.chart(), QAccessible::Description).isEmpty());
    QVERIFY(accessibleText(history.chart(), QAccessible::Description).contains("30"));
}

// Tab and Shift+Tab go round every control of the window that can be used.
void HistoryTest::tabReachesEveryControl() {
    ShownWindow w;
    const History history = historyAfterCheeseYesterday(w);
    QVERIFY(history.window);
    history.calendar()->setSelectedDate(w.fx.today.addDays(-1)); // "Add these foods" usable
    history.calendar()->showMonth(2026, 11);                     // "Next month" usable
    QVERIFY(QTest::qWaitForWindowActive(history.window));
    QSet<QWidget*> usable;
    for (QWidget* control : history.window->findChildren<QWidget*>())
        if ((control->focusPolicy() & Qt::TabFocus) && control->isVisible() &&
            control->isEnabled() && !control->focusProxy() &&
            !qobject_cast<QAbstractScrollArea*>(control->parentWidget()))
            usable.insert(control);
    for (const bool forward : {true, false}) {
        history.days()->setFocus();
        QWidget* start = QApplication::focusWidget();
        QList<QWidget*> cycle;
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            cycle.append(QApplication::focusWidget());
            if (cycle.last() == start)
                break;
        }
        QCOMPARE(cycle.last(), start);
        // A date field takes Tab through its day, month and year first, as Qt's do.
        QCOMPARE(QSet<QWidget*>(cycle.begin(), cycle.end()), usable);
    }
}

// Escape closes the window from its fields, the weigh-in's among them.
void HistoryTest::escapeClosesIt() {
    ShownWindow w;
    History history = openHistory(w);
    QVERIFY(history.window);
    history.weighInEdit()->setFocus();
    QTest::keyClicks(history.weighInEdit(), "7");
    QTest::keyClick(history.weighInEdit(), Qt::Key_Escape);
    QVERIFY(!history.window->isVisible());
    QVERIFY(KeptDays::weights(w.fx.diaryPath(), w.fx.today).empty());
}

void HistoryTest::opensBesideTheMainWindow_data() {
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("800 x 600: on top, the whole room")
        << QRect(0, 0, 800, 600) << QRect(64, 0, 671, 600) << QRect(0, 0, 800, 600);
    QTest::newRow("1920 x 1080, main centred: beside it on the right")
        << QRect(0, 0, 1920, 1080) << QRect(624, 190, 671, 700) << QRect(1295, 190, 625, 702);
    QTest::newRow("1920 x 1080, main on the right: on its left")
        << QRect(0, 0, 1920, 1080) << QRect(1249, 0, 671, 700) << QRect(193, 0, 1056, 702);
    QTest::newRow("main low on the screen: moved up to fit")
        << QRect(0, 30, 1920, 1050) << QRect(0, 700, 671, 380) << QRect(671, 378, 1056, 702);
    QTest::newRow("1280 x 1024, main centred: no side is wide enough, centred")
        << QRect(0, 0, 1280, 1024) << QRect(304, 162, 671, 700) << QRect(112, 162, 1056, 702);
}

// The window beside the main one where a side of the screen has room for it, so that the
// day's list and totals stay in sight; on a small screen, as large as the screen.
void HistoryTest::opensBesideTheMainWindow() {
    QFETCH(QRect, room);
    QFETCH(QRect, main);
    QTEST(besideWindow(room, main, QSize(1056, 702), QSize(600, 400)), "placed");
}

QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
