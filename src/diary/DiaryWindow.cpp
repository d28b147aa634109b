/*
 * Shows the kept diary and lets the user act on it: reuse a day's rows, record today's weight,
 * export a range. The constructor builds the widgets, fills in their texts and draws the first
 * view; after that, signals of the calendar, the range box and the buttons call the same drawing
 * methods again. Each of these reads the store anew, and shownRows_ carries rows from showDay to
 * the button that adds them to today. Writing files, reporting errors and changing today's list
 * are left to the callbacks in Services, each tested before it is called.
 */
#include "DiaryWindow.h"

#include "DiaryChart.h"
#include "DiaryRules.h"
#include "form/GridColumns.h"
#include "intake/IntakeRules.h"
#include "lang/InterfaceTexts.h"
#include "platform/CsvText.h"
#include "platform/FilteredEdit.h"
#include "platform/NumberText.h"
#include "platform/StringGrid.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

// Indexed by the range box's position, so the order has to match diaryRanges, whose texts setTexts
// adds one by one.
constexpr std::array<int, 4> rangeDayCounts = {7, 30, 90, 365};

// A light tint of the indicator's colour, so that the day's number stays readable on it.
QColor tintOf(Intake::Argb colour) {
    const QColor full = QColor::fromRgba(colour);
    // Keeps a third of each channel's distance from white: 0 becomes 170 and 255 stays 255, so no
    // channel falls below 170.
    return QColor(255 - (255 - full.red()) / 3, 255 - (255 - full.green()) / 3,
                  255 - (255 - full.blue()) / 3);
}

} // namespace

DiaryWindow::DiaryWindow(const Services& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setObjectName(QStringLiteral("DiaryWindow"));
    // Has to come before setTexts, which writes to the widgets made here.
    build();
    setTexts();
    // The first month and day are drawn by hand, because the calendar was set to today before its
    // signals were connected.
    colourMonth(services_.today.year(), services_.today.month());
    showDay(services_.today);
    showChart();
}

// A language index without a text falls back to English, so callers get a string without having to
// check.
QString DiaryWindow::text(const Tri& tri) const {
    return textIn(services_.languageIndex, tri).value_or(QString::fromUtf16(tri.en));
}

void DiaryWindow::build() {
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("DiaryCalendar"));
    calendar_->setMaximumDate(services_.today);
    calendar_->setSelectedDate(services_.today);
    const QLocale language(text(InterfaceTexts::languageCode));
    calendar_->setLocale(language);
    dayRows_ = new StringGrid(this);
    dayRows_->setObjectName(QStringLiteral("DiaryDayRows"));
    dayRows_->setColumnCount(DayColumn::count);
    // Hidden from view only: showDay still fills this column, and the export reads the grams from
    // the store's rows.
    dayRows_->setColumnVisible(DayColumn::Grams, false);
    dayTotal_ = new QLabel(this);
    dayTotal_->setObjectName(QStringLiteral("DiaryDayTotal"));
    dayTotal_->setTextFormat(Qt::PlainText);
    dayTotal_->setWordWrap(true);
    addToToday_ = new QPushButton(this);
    addToToday_->setObjectName(QStringLiteral("DiaryAddToTodayButton"));
    range_ = new QComboBox(this);
    range_->setObjectName(QStringLiteral("DiaryRangeComboBox"));
    chart_ = new DiaryChart(this);
    chart_->setObjectName(QStringLiteral("DiaryChart"));
    weighInLabel_ = new QLabel(this);
    weighInEdit_ = new FilteredEdit(this);
    weighInEdit_->setObjectName(QStringLiteral("DiaryWeighInEdit"));
    weighInEdit_->setAcceptedCharacters(QStringLiteral("0123456789."));
    weighInLabel_->setBuddy(weighInEdit_);
    weighIn_ = new QPushButton(this);
    weighIn_->setObjectName(QStringLiteral("DiaryWeighInButton"));
    exportLabel_ = new QLabel(this);
    // 29 days back makes a range of 30 days, as both ends are included.
    exportFrom_ = new QDateEdit(services_.today.addDays(-29), this);
    exportFrom_->setObjectName(QStringLiteral("DiaryExportFrom"));
    exportTo_ = new QDateEdit(services_.today, this);
    exportTo_->setObjectName(QStringLiteral("DiaryExportTo"));
    // Dates read as the interface language writes them, as the calendar's do, with the
    // year in full: a field that shows two digits of it reads them back as the 1900s.
    QString dateFormat = language.dateFormat(QLocale::ShortFormat);
    // Without this test a format that already has four would have each pair doubled, ending with
    // eight.
    if (!dateFormat.contains(QLatin1String("yyyy")))
        dateFormat.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    for (QDateEdit* edit : {exportFrom_, exportTo_}) {
        edit->setLocale(language);
        edit->setDisplayFormat(dateFormat);
    }
    exportLabel_->setBuddy(exportFrom_);
    export_ = new QPushButton(this);
    export_->setObjectName(QStringLiteral("DiaryExportButton"));

    auto* left = new QVBoxLayout;
    left->addWidget(calendar_);
    left->addWidget(dayTotal_);
    left->addWidget(dayRows_, 1);
    left->addWidget(addToToday_);
    auto* weighing = new QHBoxLayout;
    weighing->addWidget(weighInLabel_);
    weighing->addWidget(weighInEdit_);
    weighing->addWidget(weighIn_);
    auto* exporting = new QHBoxLayout;
    exporting->addWidget(exportLabel_);
    exporting->addWidget(exportFrom_);
    exporting->addWidget(exportTo_);
    exporting->addWidget(export_);
    auto* right = new QVBoxLayout;
    right->addWidget(range_);
    right->addWidget(chart_, 1);
    right->addLayout(weighing);
    right->addLayout(exporting);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right, 1);
    resize(900, 560);

    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &DiaryWindow::colourMonth);
    connect(calendar_, &QCalendarWidget::selectionChanged, this,
            [this] { showDay(calendar_->selectedDate()); });
    // Hands over the rows showDay last read, not a fresh query, so what is added is what the grid
    // shows.
    connect(addToToday_, &QPushButton::clicked, this, [this] {
        if (services_.addToToday && !shownRows_.empty())
            services_.addToToday(shownRows_);
    });
    connect(range_, &QComboBox::currentIndexChanged, this, &DiaryWindow::showChart);
    connect(weighIn_, &QPushButton::clicked, this, &DiaryWindow::weighIn);
    connect(weighInEdit_, &QLineEdit::returnPressed, this, &DiaryWindow::weighIn);
    connect(export_, &QPushButton::clicked, this, &DiaryWindow::exportRange);
}

void DiaryWindow::setTexts() {
    using namespace InterfaceTexts;
    setWindowTitle(text(diaryTitle));
    addToToday_->setText(text(diaryAddToToday));
    // The first item added moves the box from no selection to index 0, and setCurrentIndex below
    // moves it on to 1, the 30 days. Both emit the signal connected in build, so showChart already
    // runs here and needs chart_ to exist.
    for (size_t k = 0; k < rangeDayCounts.size(); ++k)
        range_->addItem(text(diaryRanges[k]));
    range_->setCurrentIndex(1);
    range_->setAccessibleName(text(diaryRangeName));
    weighInLabel_->setText(text(diaryWeighInLabel));
    weighIn_->setText(text(diaryWeighInButton));
    exportLabel_->setText(text(diaryExportLabel));
    export_->setText(text(diaryExportButton));
    calendar_->setAccessibleName(text(diaryTitle));
    dayRows_->setAccessibleName(text(selectedProductsName));
    for (int column = 0; column < DayColumn::count; ++column)
        dayRows_->setHeader(column, text(selectedHeaders[size_t(column)]));
}

// A box without a selection reports index -1; the clamp turns that into the first entry, 7 days,
// instead of reading outside the array.
int DiaryWindow::rangeDays() const {
    return rangeDayCounts[size_t(std::max(0, range_->currentIndex()))];
}

// Each kept day of the month shown carries its indicator's colour, and its total as a tool
// tip, which screen readers read with the day.
void DiaryWindow::colourMonth(int year, int month) {
    const QDate first(year, month, 1);
    const NumberFormat numbers;
    // Asks for a week on either side, since a calendar page also shows days of the neighbouring
    // months: for March 2024, 23 February to 8 April.
    for (const DiaryStore::Day& day :
         services_.store->days(first.addDays(-7), first.addMonths(1).addDays(7))) {
        QTextCharFormat format;
        format.setBackground(tintOf(DiaryRules::dayColor(day)));
        format.setToolTip(Intake::totalText(day.kcal, numbers) + QStringLiteral(" kcal, ") +
                          Intake::percentText(Intake::percentOfNeed(day.kcal, day.need), numbers));
        calendar_->setDateTextFormat(day.date, format);
    }
}

void DiaryWindow::showDay(QDate date) {
    shownRows_ = services_.store->rowsOf(date);
    TextCellModel& cells = dayRows_->cells();
    cells.setRowCount(int(shownRows_.size()));
    // value() gives an empty string for a column that a stored row lacks, so a short row leaves
    // blanks.
    for (size_t row = 0; row < shownRows_.size(); ++row)
        for (int column = 0; column < DayColumn::count; ++column)
            cells.setCell(column, int(row), shownRows_[row].cells.value(column));
    // Both ends are included, so the same date twice yields that one day or nothing.
    const std::vector<DiaryStore::Day> kept = services_.store->days(date, date);
    const NumberFormat numbers;
    if (kept.empty()) {
        dayTotal_->setText(date.toString(Qt::ISODate) + QStringLiteral(": ") +
                           text(InterfaceTexts::diaryNothingKept));
    } else {
        const DiaryStore::Day& day = kept.front();
        // All four values go in with one arg call, so a percent sign inside one of them is not
        // taken for the place marker of another.
        dayTotal_->setText(
            text(InterfaceTexts::diaryDayTotal)
                .arg(date.toString(Qt::ISODate), Intake::totalText(day.kcal, numbers),
                     numbers.figure(day.need),
                     Intake::percentText(Intake::percentOfNeed(day.kcal, day.need), numbers)));
    }
    addToToday_->setEnabled(!shownRows_.empty());
}

void DiaryWindow::showChart() {
    using namespace InterfaceTexts;
    // The series and both queries share this start and today as the end, so energy and weights
    // cover the same span.
    const QDate from = DiaryRules::rangeStart(services_.today, rangeDays());
    chart_->setSeries(DiaryRules::seriesOf(from, services_.today,
                                           services_.store->days(from, services_.today),
                                           services_.store->weights(from, services_.today)),
                      {text(energyCaption), text(diaryNeed), text(diaryAverage),
                       text(diaryKeptPerWeek), text(diaryWeighed), text(diaryPredicted)});
}

void DiaryWindow::weighIn() {
    const double kg = NumberFormat().toReal(weighInEdit_->text(), 0);
    // A weight of 0 or less is dropped without a message, and the field keeps its text.
    if (kg <= 0)
        return;
    // The weight is kept under today, whichever day the calendar has selected. After a reported
    // failure the typed text stays for another try and the chart is not redrawn.
    if (const FileIO::WriteResult kept = services_.store->recordWeight(services_.today, kg);
        !kept.ok && services_.reportError)
        return services_.reportError(kept.message(services_.store->path()));
    weighInEdit_->clear();
    showChart();
}

// The day list's CSV columns, the date first, a row a food of every day of the range.
void DiaryWindow::exportRange() {
    using namespace InterfaceTexts;
    // Headings and rows have to line up: the date, the day list's columns, then protein, fat and
    // carbohydrate from productHeaders 2 to 4.
    QStringList head = {text(diaryDate)};
    for (int column = 0; column < DayColumn::count; ++column)
        head.append(column == DayColumn::Grams ? text(gramsHeader)
                                               : text(selectedHeaders[size_t(column)]));
    for (size_t k = 2; k < 5; ++k)
        head.append(text(productHeaders[k]));
    QList<QStringList> rows = {head};
    const NumberFormat numbers;
    // 12 g per 100 g in a portion of 250 g gives 12 * 250 * 0.01 = 30 g. An unknown value leaves
    // the cell empty, so it is not mistaken for 0.
    const auto nutrient = [](const std::optional<double>& per100g, double grams) {
        return per100g ? csvNumber(*per100g * grams * 0.01) : QString();
    };
    for (const auto& [date, row] :
         services_.store->rowsBetween(exportFrom_->date(), exportTo_->date())) {
        QStringList cells = {date.toString(Qt::ISODate), csvText(row.cells.value(DayColumn::Name)),
                             csvText(row.cells.value(DayColumn::WeightShown))};
        // From this column on the cells hold figures, so they go through csvNumber, while the name
        // and the weight as shown go through csvText.
        for (int column = DayColumn::KcalPer100g; column < DayColumn::count; ++column)
            cells.append(csvNumber(row.cells.value(column), numbers));
        const double grams = numbers.toReal(row.cells.value(DayColumn::Grams), 0);
        cells << nutrient(row.protein, grams) << nutrient(row.fat, grams)
              << nutrient(row.carbohydrate, grams);
        rows.append(cells);
    }
    // A range without food is handed over too, with the headings as its one line.
    if (services_.exportCsv)
        services_.exportCsv(rows);
}
