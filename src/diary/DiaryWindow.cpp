/*
 * Shows the kept diary in one dialog: a month calendar with the chosen day's rows and total,
 * beside a chart of a range of days, the measured need, a weigh-in field and a CSV export. The
 * constructor makes the widgets once without their words; setTexts gives the words and refresh
 * reads the data, and a change of language runs these two again. What is shown is read anew from
 * the store each time, except shownRows_, which keeps the chosen day's rows for the button that
 * adds them to today. A weight is written to the store here, while adding, marking, completing and
 * exporting go out through callbacks in services_, each of which may be unset.
 */
#include "DiaryWindow.h"

#include "DiaryChart.h"
#include "DiaryRules.h"
#include "form/GridColumns.h"
#include "intake/IntakeRules.h"
#include "lang/InterfaceTexts.h"
#include "platform/CsvText.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "platform/FilteredEdit.h"
#include "platform/MonthCalendar.h"
#include "platform/NumberText.h"
#include "platform/StringGrid.h"
#include "platform/WindowPlacement.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The position of a count is also the index of its entry in the range list and of its words in
// diaryRanges, so the three must keep the same order and length.
constexpr std::array<int, 4> rangeDayCounts = {7, 30, 90, 365};

// A light tint of the indicator's colour, so that the day's number stays readable on it.
QColor tintOf(IntakeRules::Argb colour) {
    // Each channel keeps a third of its distance from white: 0 becomes 170, 100 becomes 204 and
    // 255 stays 255, so no channel falls below 170. The result is opaque whatever the alpha of the
    // colour given.
    const QColor full = QColor::fromRgba(colour);
    return QColor(255 - (255 - full.red()) / 3, 255 - (255 - full.green()) / 3,
                  255 - (255 - full.blue()) / 3);
}

// The day's energy and its share of the need, as the calendar's tool tip and a screen
// reader give it.
QString dayNote(const DiaryStore::Day& day, const NumberFormat& numbers) {
    // Made with the same calls as the total line in showDay, so that the tip and the line give the
    // same figures for a day.
    return IntakeRules::totalText(day.kcal, numbers) + QStringLiteral(" kcal, ") +
           IntakeRules::percentText(IntakeRules::percentOfNeed(day.kcal, day.need), numbers);
}

} // namespace

// today_ is read before build, which sets the calendar and the export dates by it. setTexts needs
// the list entries that build makes, and refresh comes last because it fills all of the widgets.
DiaryWindow::DiaryWindow(const Services& services, int languageIndex, QWidget* parent)
    : QDialog(parent), services_(services), languageIndex_(languageIndex),
      today_(services.today()) {
    setObjectName(QStringLiteral("DiaryWindow"));
    build();
    layOut();
    setTexts();
    refresh();
}

QString DiaryWindow::text(const Translated& tri) const {
    return shownText(languageIndex_, tri);
}

// The language's code is itself one of the translated texts, so dates follow the interface's
// language and not the system's.
QLocale DiaryWindow::language() const {
    return QLocale(text(InterfaceTexts::languageCode));
}

// Makes each widget with its starting state, then connects the signals. The connections come last,
// so that choosing today and the first range here runs no slot while widgets are still being made.
void DiaryWindow::build() {
    calendar_ = new MonthCalendar(this);
    calendar_->setObjectName(QStringLiteral("DiaryCalendar"));
    calendar_->setLatestDate(today_);
    calendar_->setSelectedDate(today_);
    dayRows_ = new StringGrid(this);
    dayRows_->setObjectName(QStringLiteral("DiaryDayRows"));
    dayRows_->setColumnCount(DayColumn::count);
    // Hidden, not left out: the grid's columns carry the same numbers as a row's cells, and
    // showDay copies them across by that number.
    dayRows_->setColumnVisible(DayColumn::Grams, false);
    // The figures' columns as wide as their headers and figures, in any language; the
    // name takes the rest, so that no column runs out of the half the window gives it.
    dayRows_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call above, which sets the mode of all columns, and the column count, since
    // a mode can be set only for a column that exists.
    dayRows_->horizontalHeader()->setSectionResizeMode(DayColumn::Name, QHeaderView::Stretch);
    dayTotal_ = new QLabel(this);
    dayTotal_->setObjectName(QStringLiteral("DiaryDayTotal"));
    dayTotal_->setTextFormat(Qt::PlainText);
    dayTotal_->setWordWrap(true);
    addToToday_ = new QPushButton(this);
    addToToday_->setObjectName(QStringLiteral("DiaryAddToTodayButton"));
    dayMark_ = new QComboBox(this);
    dayMark_->setObjectName(QStringLiteral("DiaryDayMark"));
    // An entry's index is taken as the value of MeasuredNeed::Mark, both when the user chooses it
    // and when showDay selects it, so dayMarks must keep the order of that enum.
    for (size_t k = 0; k < InterfaceTexts::dayMarks.size(); ++k)
        dayMark_->addItem(QString());
    completeDay_ = new QPushButton(this);
    completeDay_->setObjectName(QStringLiteral("DiaryCompleteDayButton"));
    measuredNeed_ = new QLabel(this);
    measuredNeed_->setObjectName(QStringLiteral("DiaryMeasuredNeed"));
    measuredNeed_->setTextFormat(Qt::PlainText);
    measuredNeed_->setWordWrap(true);
    range_ = new QComboBox(this);
    range_->setObjectName(QStringLiteral("DiaryRangeComboBox"));
    chart_ = new DiaryChart(this);
    chart_->setObjectName(QStringLiteral("DiaryChart"));
    weighInLabel_ = new QLabel(this);
    weighInEdit_ = new FilteredEdit(this);
    weighInEdit_->setObjectName(QStringLiteral("DiaryWeighInEdit"));
    // This only limits the characters; whether they make a weight is decided by
    // DiaryRules::weighInKg when the weight is entered.
    weighInEdit_->setAcceptedCharacters(QStringLiteral("0123456789.,"));
    weighInLabel_->setBuddy(weighInEdit_);
    weighIn_ = new QPushButton(this);
    weighIn_->setObjectName(QStringLiteral("DiaryWeighInButton"));
    weighedToday_ = new QLabel(this);
    weighedToday_->setObjectName(QStringLiteral("DiaryWeighedToday"));
    weighedToday_->setTextFormat(Qt::PlainText);
    exportLabel_ = new QLabel(this);
    exportLabel_->setWordWrap(true);
    // Thirty days with both ends counted: on 30 June the range starts as 1 June to 30 June.
    exportFrom_ = new QDateEdit(today_.addDays(-29), this);
    exportFrom_->setObjectName(QStringLiteral("DiaryExportFrom"));
    exportTo_ = new QDateEdit(today_, this);
    exportTo_->setObjectName(QStringLiteral("DiaryExportTo"));
    exportLabel_->setBuddy(exportFrom_);
    // The last button has to be made before the loop below, which reaches only the buttons that
    // exist by then.
    export_ = new QPushButton(this);
    export_->setObjectName(QStringLiteral("DiaryExportButton"));
    // Enter in a field or a list answers that field; no button is pressed by it, least of
    // all the one that adds a day's foods to today's list.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    for (int k = 0; k < int(rangeDayCounts.size()); ++k)
        range_->addItem(QString());
    // The second entry, 30 days. The chart is first drawn by refresh, not by this choice, as the
    // signal is not yet connected.
    range_->setCurrentIndex(1);

    connect(calendar_, &MonthCalendar::currentPageChanged, this, &DiaryWindow::colourMonth);
    connect(calendar_, &MonthCalendar::selectionChanged, this,
            [this] { showDay(calendar_->selectedDate()); });
    connect(addToToday_, &QPushButton::clicked, this, [this] {
        if (services_.addToToday && !shownRows_.empty())
            services_.addToToday(shownRows_);
    });
    connect(range_, &QComboBox::currentIndexChanged, this, &DiaryWindow::showChart);
    // activated comes only from the user's own choice. With currentIndexChanged, the index that
    // showDay sets on moving to another day would be sent back as a new mark for that day.
    connect(dayMark_, &QComboBox::activated, this, [this](int mark) {
        if (services_.markDay)
            services_.markDay(calendar_->selectedDate(), MeasuredNeed::Mark(mark));
    });
    // The chosen date is passed under either of the button's two texts, so the receiver has to
    // tell completing a day from going back to today.
    connect(completeDay_, &QPushButton::clicked, this, [this] {
        if (services_.completeDay)
            services_.completeDay(calendar_->selectedDate());
    });
    connect(weighIn_, &QPushButton::clicked, this, &DiaryWindow::weighIn);
    // Enter needs its own connection, since no button of the window answers it.
    connect(weighInEdit_, &QLineEdit::returnPressed, this, &DiaryWindow::weighIn);
    connect(export_, &QPushButton::clicked, this, &DiaryWindow::exportRange);
}

// Two columns that fit a screen of 800 × 600: the day on the left, the days on the right,
// each row of the right short enough for its half.
void DiaryWindow::layOut() {
    auto* left = new QVBoxLayout;
    // The calendar and the rows share the spare height 3 to 2; in the right column the chart alone
    // takes it.
    left->addWidget(calendar_, 3);
    left->addWidget(dayTotal_);
    left->addWidget(dayRows_, 2);
    auto* dayActions = new QHBoxLayout;
    dayActions->addWidget(dayMark_, 1);
    dayActions->addWidget(completeDay_);
    left->addWidget(addToToday_);
    left->addLayout(dayActions);
    auto* weighing = new QHBoxLayout;
    weighing->addWidget(weighInLabel_);
    weighing->addWidget(weighInEdit_, 1);
    weighing->addWidget(weighIn_);
    auto* exporting = new QHBoxLayout;
    exporting->addWidget(exportFrom_, 1);
    exporting->addWidget(exportTo_, 1);
    exporting->addWidget(export_);
    auto* right = new QVBoxLayout;
    right->addWidget(range_);
    right->addWidget(chart_, 1);
    right->addWidget(measuredNeed_);
    right->addLayout(weighing);
    right->addWidget(weighedToday_);
    right->addWidget(exportLabel_);
    right->addLayout(exporting);
    // Belongs to the dialog and takes over the two columns added to it, which were made without a
    // parent. Their equal stretch gives each half of the width.
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right, 1);
    // These minimums also count in minimumSizeHint, below which placeBeside does not ask to go.
    calendar_->setMinimumHeight(170);
    dayRows_->setMinimumHeight(80);
}

// New words alone are not enough: the rows, the day's total, the measured need and the chart's
// captions are made in the language at the time they are read, so refresh has to follow.
void DiaryWindow::setLanguage(int languageIndex) {
    languageIndex_ = languageIndex;
    setTexts();
    refresh();
}

void DiaryWindow::setTexts() {
    using namespace InterfaceTexts;
    setWindowTitle(text(diaryTitle));
    const QLocale language = this->language();
    calendar_->setLocale(language);
    calendar_->setNames(text(diaryCalendarName), text(diaryPreviousMonth), text(diaryNextMonth));
    addToToday_->setText(text(diaryAddToToday));
    for (int k = 0; k < dayMark_->count(); ++k)
        dayMark_->setItemText(k, text(dayMarks[size_t(k)]));
    dayMark_->setAccessibleName(text(dayMarkName));
    {
        // Renaming the entries must not set off showChart; the refresh that follows setTexts draws
        // the chart once, in the new language.
        const QSignalBlocker quiet(range_);
        for (int k = 0; k < range_->count(); ++k)
            range_->setItemText(k, text(diaryRanges[size_t(k)]));
    }
    range_->setAccessibleName(text(diaryRangeName));
    weighInLabel_->setText(text(diaryWeighInLabel));
    weighInEdit_->setAccessibleName(text(diaryWeighInLabel));
    weighIn_->setText(text(diaryWeighInButton));
    exportLabel_->setText(text(diaryExportLabel));
    exportFrom_->setAccessibleName(text(diaryExportFromName));
    exportTo_->setAccessibleName(text(diaryExportToName));
    for (QDateEdit* edit : {exportFrom_, exportTo_}) {
        edit->setLocale(language);
        // exportRange quotes the text of these fields in its messages, so the dates there have
        // this same form.
        edit->setDisplayFormat(DateText::shortDateFormat(language));
    }
    export_->setText(text(diaryExportButton));
    dayRows_->setAccessibleName(text(selectedProductsName));
    for (int column = 0; column < DayColumn::count; ++column)
        dayRows_->setHeader(column, text(selectedHeaders[size_t(column)]));
}

// Midnight passed while the window was open: today is a day later, and may be chosen.
void DiaryWindow::refresh() {
    const QDate today = services_.today();
    if (today != today_) {
        // Compared before today_ changes. If 4 May was today and chosen, the window moves on to 5
        // May; a user looking at 2 May stays there.
        const bool onToday = calendar_->selectedDate() == today_;
        today_ = today;
        // Raised before the selection moves, because the new day lies past the old limit.
        calendar_->setLatestDate(today);
        if (onToday)
            calendar_->setSelectedDate(today);
    }
    // Called directly, because the calendar signals only a change of page or of day, not a change
    // in what the diary holds.
    colourMonth(calendar_->yearShown(), calendar_->monthShown());
    showDay(calendar_->selectedDate());
    showChart();
    showMeasuredNeed();
    showWeighedToday();
}

// Over the 28 days before today, as the main window plans with it, and what losing weight
// would take at it.
void DiaryWindow::showMeasuredNeed() {
    // Both ends are counted, hence the 1 below: on 29 March the 28 days run from 1 March to 28
    // March. Days and weigh-ins are read over the same span.
    const QDate last = today_.addDays(-1);
    const QDate first = last.addDays(1 - MeasuredNeed::defaultWindowDays);
    std::vector<MeasuredNeed::Day> days;
    for (const DiaryStore::Day& day : services_.store->days(first, last))
        days.push_back({day.date, day.kcal, day.need, day.mark});
    std::vector<MeasuredNeed::WeighIn> weighIns;
    for (const DiaryStore::Weight& weight : services_.store->weights(first, last))
        weighIns.push_back({weight.date, weight.kg});
    const MeasuredNeed::Estimate estimate = MeasuredNeed::estimate(last, days, weighIns);
    const NumberFormat numbers;
    QString shown =
        MeasuredNeed::sentence(estimate, services_.formulaNeed(), languageIndex_, numbers);
    // Without an estimated need there is nothing to reckon a week's loss from, and the sentence
    // stands alone.
    if (estimate.need)
        shown += u' ' + MeasuredNeed::weeklyCheck(*estimate.need, languageIndex_, numbers);
    measuredNeed_->setText(shown);
    measuredNeed_->setAccessibleName(shown);
}

// Each kept day of the page shown carries its indicator's colour, and its total as a tool
// tip and in what a screen reader says of it.
void DiaryWindow::colourMonth(int year, int month) {
    // The page may begin with days of the month before, so the marks start at the first day shown
    // and not at the 1st. With 41 days added and both ends included, 42 days are read, six full
    // weeks.
    const QDate first = calendar_->firstShownDate();
    const NumberFormat numbers;
    QHash<QDate, MonthCalendar::Mark> marks;
    for (const DiaryStore::Day& day : services_.store->days(first, first.addDays(41)))
        marks.insert(day.date, {tintOf(DiaryRules::dayColor(day)), dayNote(day, numbers)});
    calendar_->setMarks(std::move(marks));
    // The parameters are there to match the calendar's currentPageChanged signal; firstShownDate
    // already tells which page is shown.
    Q_UNUSED(year);
    Q_UNUSED(month);
}

// Fills the left column for a day and sets its buttons to suit. shownRows_ is replaced first, so
// that what the add button hands on is what the grid shows.
void DiaryWindow::showDay(QDate date) {
    shownRows_ = services_.store->rowsOf(date, languageIndex_);
    TextCellModel& cells = dayRows_->cells();
    cells.setRowCount(int(shownRows_.size()));
    for (size_t row = 0; row < shownRows_.size(); ++row) {
        for (int column = 0; column < DayColumn::count; ++column)
            cells.setCell(column, int(row), shownRows_[row].cells.value(column));
        // Written after the loop, since it replaces what the loop put in this column.
        cells.setCell(DayColumn::WeightShown, int(row),
                      DiaryRules::weighedText(shownRows_[row], languageIndex_));
    }
    // Asked apart from the rows, because a day marked fasting is kept without any: it gets its
    // total and its mark, while an unkept day gets the words for nothing kept.
    const std::vector<DiaryStore::Day> kept = services_.store->days(date, date);
    const NumberFormat numbers;
    const QString shownDate = language().toString(date, DateText::shortDateFormat(language()));
    if (kept.empty()) {
        dayTotal_->setText(shownDate + QStringLiteral(": ") +
                           text(InterfaceTexts::diaryNothingKept));
    } else {
        const DiaryStore::Day& day = kept.front();
        // The texts go in with a single arg call, so that a percent sign in one of them cannot be
        // taken for a place to fill.
        dayTotal_->setText(
            text(InterfaceTexts::diaryDayTotal)
                .arg(shownDate, IntakeRules::totalText(day.kcal, numbers), numbers.figure(day.need),
                     IntakeRules::percentText(IntakeRules::percentOfNeed(day.kcal, day.need),
                                              numbers)));
    }
    // Today's rows are already in today's list, and a day without rows has nothing to add.
    addToToday_->setEnabled(!shownRows_.empty() && date != today_);
    dayMark_->setCurrentIndex(kept.empty() ? 0 : int(kept.front().mark));
    const std::optional<QDate> completed = services_.dayCompleted();
    completeDay_->setText(
        text(completed ? InterfaceTexts::backToToday : InterfaceTexts::completeThisDay));
    // While a day is being completed the button leads back to today, so it works whichever date is
    // chosen; otherwise only a day before today can be completed.
    completeDay_->setEnabled(completed || date < today_);
}

void DiaryWindow::showChart() {
    using namespace InterfaceTexts;
    // A list with nothing chosen has index -1, which is read as the first range.
    const int days = rangeDayCounts[size_t(std::max(0, range_->currentIndex()))];
    const QDate from = DiaryRules::rangeStart(today_, days);
    // The weigh-ins of the months before start the trend where the range begins.
    DiaryRules::Series series =
        DiaryRules::seriesOf(from, today_, services_.store->days(from, today_),
                             services_.store->weights(from.addDays(-90), today_));
    // Must be taken before the series is moved into the chart on the next line. It becomes the
    // chart's description for a screen reader.
    const DiaryRules::Summary summary = DiaryRules::summaryOf(series);
    // The captions are matched by position, so their order must follow that of the structure they
    // fill.
    chart_->setSeries(std::move(series),
                      {text(energyCaption), text(diaryNeed), text(diaryAverage),
                       text(diaryWeightCaption), text(diaryWeighed), text(diaryPredicted),
                       text(diaryTrend), text(diaryDayTip), text(diaryNothingKeptTip),
                       text(diaryWeighedTip), text(diaryTrendTip), language()});
    chart_->setAccessibleDescription(
        DiaryRules::summaryText(summary, languageIndex_, NumberFormat()));
}

void DiaryWindow::showWeighedToday() {
    const std::vector<DiaryStore::Weight> today = services_.store->weights(today_, today_);
    // Set to an empty text where today has no weight, so that after midnight yesterday's line goes
    // away.
    weighedToday_->setText(
        today.empty()
            ? QString()
            : text(InterfaceTexts::diaryWeighedToday).arg(NumberFormat().text(today.front().kg)));
}

// A weight no person has is refused and the field keeps it for mending; a kept one is
// shown beneath.
void DiaryWindow::weighIn() {
    const std::optional<double> kg = DiaryRules::weighInKg(weighInEdit_->text());
    if (!kg) {
        services_.dialogs->showMessage(text(InterfaceTexts::diaryWeighInRefused));
        return weighInEdit_->setFocus();
    }
    // On a failed write the typed weight stays in the field, and the chart and the line beneath
    // are left as they were.
    if (const FileIO::WriteResult kept = services_.store->recordWeight(today_, *kg); !kept.ok())
        return services_.dialogs->showError(kept.message(services_.store->path()));
    weighInEdit_->clear();
    // The measured need is not drawn again: its span ends yesterday, so a weight of today cannot
    // change it.
    showChart();
    showWeighedToday();
}

// The day list's CSV columns, the date first, a row a food of every day of the range.
void DiaryWindow::exportRange() {
    using namespace InterfaceTexts;
    const QDate from = exportFrom_->date();
    const QDate to = exportTo_->date();
    const QString fromText = exportFrom_->text();
    const QString toText = exportTo_->text();
    // Equal dates pass and export a single day.
    if (from > to)
        return services_.dialogs->showMessage(text(diaryExportBackwards).arg(fromText, toText));
    // Holds rows, not days, so a fasting day adds no line, and a range of nothing but such days
    // counts as having nothing to export.
    const auto kept = services_.store->rowsBetween(from, to, languageIndex_);
    if (kept.empty())
        return services_.dialogs->showMessage(text(diaryExportNothing).arg(fromText, toText));
    // The headings and the cells below are put together separately and must keep one order: date,
    // the day list's columns, protein, fat, carbohydrate, portion.
    QStringList head = {text(diaryDate)};
    // The grams, hidden in the window, are exported too, under a heading of their own.
    for (int column = 0; column < DayColumn::count; ++column)
        head.append(column == DayColumn::Grams ? text(gramsHeader)
                                               : text(selectedHeaders[size_t(column)]));
    for (size_t k = ProductColumn::Protein; k <= ProductColumn::Carbohydrate; ++k)
        head.append(text(productHeaders[k]));
    head.append(text(portionHeader));
    QList<QStringList> rows = {head};
    const NumberFormat numbers;
    // From a value per 100 g to that of the weight eaten: 12 g per 100 g at 150 g gives 18. An
    // unknown value leaves the cell empty, so that it is not read as 0.
    const auto nutrient = [](const std::optional<double>& per100g, double grams) {
        return per100g ? csvNumber(*per100g * grams * 0.01) : QString();
    };
    for (const auto& [date, row] : kept) {
        // The date is written in ISO form whatever the language. Name and weight go in as text,
        // and the loop below takes the columns from KcalPer100g on as numbers, so these two must
        // stay the first columns.
        QStringList cells = {date.toString(Qt::ISODate), csvText(row.cells.value(DayColumn::Name)),
                             csvText(row.cells.value(DayColumn::WeightShown))};
        for (int column = DayColumn::KcalPer100g; column < DayColumn::count; ++column)
            cells.append(csvNumber(row.cells.value(column), numbers));
        // Read back from the cell's text in the same number format; a text that is no number
        // counts as 0 g.
        const double grams = numbers.toReal(row.cells.value(DayColumn::Grams), 0);
        cells << nutrient(row.protein, grams) << nutrient(row.fat, grams)
              << nutrient(row.carbohydrate, grams);
        // A row without a portion still gets an empty cell, so that each line has as many cells as
        // the heading.
        cells << (row.portionCount ? csvText(DiaryRules::weighedText(row, languageIndex_))
                                   : QString());
        rows.append(cells);
    }
    if (services_.exportCsv)
        services_.exportCsv(rows);
}

// A larger screen gives the chart more room; the window opens beside the main one where
// the screen has room for both, so that the day's list and totals stay in sight.
void DiaryWindow::placeBeside(const QWidget* window) {
    const QRect room = window->screen()->availableGeometry();
    // Not yet shown, this window has no frame: it will get one like the main window's.
    const QSize frame = window->frameGeometry().size() - window->size();
    // On a free area of 1920 × 1040 this asks for 1056 × 676; at a width of 1600 the 55 per cent
    // would be 880, and the floor of 900 holds.
    const QSize wanted(std::max(900, room.width() * 55 / 100),
                       std::max(560, room.height() * 65 / 100));
    // Reckoned in outer sizes, frames included, so that the two windows' frames do not overlap.
    // resize takes the size without a frame, so it is taken off again there, while move places the
    // frame's corner and needs no correction.
    const QRect placed =
        besideWindow(room, window->frameGeometry(), wanted + frame, minimumSizeHint() + frame);
    resize(placed.size() - frame);
    move(placed.topLeft());
}
