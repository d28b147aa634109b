/*
 * Shows a month as a table of 42 days and lets one be chosen by mouse or keyboard. The model holds
 * the month, the latest date, the locale and the marks, and works out each cell's date from them;
 * the widget holds the chosen day. Setters change these fields directly and then call showPage(),
 * which resets the model and selects the chosen day again. Clicks and keys both end in
 * setSelectedDate(), which checks the limit, turns the page where needed and signals a change.
 */
#include "MonthCalendar.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Six rows are needed: up to 6 days of the month before and 31 of its own make 37, more than five
// weeks hold.
constexpr int weeks = 6;
constexpr int weekDays = 7;

// The first cell of the month's page: the month's first day, or the start of its week.
QDate pageStart(QDate firstOfMonth, Qt::DayOfWeek firstDay) {
    // Adding weekDays keeps the remainder from being negative. For a month that begins on a
    // Wednesday (3), weeks from Monday (1) go back (3 - 1 + 7) % 7 = 2 days, and weeks from Sunday
    // (7) go back 3.
    return firstOfMonth.addDays(
        -((firstOfMonth.dayOfWeek() - int(firstDay) + weekDays) % weekDays));
}

} // namespace

// The six weeks of the page shown, a cell a day.
class MonthModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    QLocale locale;
    QDate month; // its first day
    // An invalid date means that there is no limit.
    QDate latest;
    QHash<QDate, MonthCalendar::Mark> marks;

    QDate start() const { return pageStart(month, locale.firstDayOfWeek()); }
    QDate dateAt(const QModelIndex& cell) const {
        return start().addDays(cell.row() * weekDays + cell.column());
    }
    // The reverse of dateAt(): a date 16 days after the start is at row 2, column 2. A date off
    // the page gives an invalid index.
    QModelIndex cellOf(QDate date) const {
        const qint64 offset = start().daysTo(date);
        if (offset < 0 || offset >= weeks * weekDays)
            return {};
        return index(int(offset / weekDays), int(offset % weekDays));
    }
    // Whether the date may be chosen, not whether it is the chosen one; the latest date itself
    // still may.
    bool chosen(QDate date) const { return !latest.isValid() || date <= latest; }
    void reset() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : weeks;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : weekDays;
    }
    Qt::ItemFlags flags(const QModelIndex& cell) const override {
        return chosen(dateAt(cell)) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    QVariant data(const QModelIndex& cell, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // Qt counts days from 1 for Monday to 7 for Sunday. With Sunday first, section 0 gives (7
        // - 1 + 0) % 7 + 1 = 7 and section 1 gives 1.
        const int day = (int(locale.firstDayOfWeek()) - 1 + section) % weekDays + 1;
        return locale.dayName(day, QLocale::ShortFormat);
    }
};

// A day of another month is shown greyed, without its colour: the page is about its month.
QVariant MonthModel::data(const QModelIndex& cell, int role) const {
    const QDate date = dateAt(cell);
    // Comparing the month's number is enough, since 42 days cannot reach the same month of another
    // year.
    const bool inMonth = date.month() == month.month();
    const auto mark = marks.constFind(date);
    const QString note = mark == marks.cend() ? QString() : mark->note;
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(date.day());
    case Qt::AccessibleTextRole: {
        const QString day = locale.toString(date, QLocale::LongFormat);
        return note.isEmpty() ? day : day + QStringLiteral(": ") + note;
    }
    case Qt::ToolTipRole:
        return note.isEmpty() ? QVariant() : QVariant(note);
    case Qt::BackgroundRole:
        // A mark without a valid colour can still carry a note, and notes are given for days of
        // the neighbouring months too.
        return inMonth && mark != marks.cend() && mark->background.isValid()
                   ? QVariant(mark->background)
                   : QVariant();
    case Qt::ForegroundRole:
        return inMonth && chosen(date) ? QVariant() : QVariant(QColor(Qt::gray));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

MonthCalendar::MonthCalendar(QWidget* parent)
    : QWidget(parent), model_(new MonthModel(this)), days_(new QTableView(this)),
      previous_(new QToolButton(this)), next_(new QToolButton(this)), title_(new QLabel(this)) {
    previous_->setObjectName(QStringLiteral("MonthCalendarPrevious"));
    previous_->setArrowType(Qt::LeftArrow);
    previous_->setAutoRaise(true);
    next_->setObjectName(QStringLiteral("MonthCalendarNext"));
    next_->setArrowType(Qt::RightArrow);
    next_->setAutoRaise(true);
    // With Tab focus only, a click on a button leaves the keyboard with the days.
    for (QToolButton* button : {previous_, next_})
        button->setFocusPolicy(Qt::TabFocus);
    title_->setAlignment(Qt::AlignCenter);
    title_->setTextFormat(Qt::PlainText);
    days_->setObjectName(QStringLiteral("MonthCalendarDays"));
    days_->setModel(model_);
    days_->setSelectionMode(QAbstractItemView::SingleSelection);
    days_->setSelectionBehavior(QAbstractItemView::SelectItems);
    days_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    days_->setTabKeyNavigation(false); // Tab leaves the calendar, as it leaves any control
    days_->verticalHeader()->hide();
    days_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    days_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    days_->horizontalHeader()->setSectionsClickable(false);
    days_->setShowGrid(false);
    days_->setCornerButtonEnabled(false);
    days_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    days_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter sees the table's keys first, so that arrows move the chosen date across months
    // instead of stopping at the table's edge.
    days_->installEventFilter(this);
    setFocusProxy(days_);

    auto* top = new QHBoxLayout;
    top->addWidget(previous_);
    top->addWidget(title_, 1);
    top->addWidget(next_);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addLayout(top);
    all->addWidget(days_, 1);

    connect(days_, &QTableView::clicked, this, &MonthCalendar::chooseCell);
    connect(previous_, &QToolButton::clicked, this, [this] {
        showMonth(model_->month.addMonths(-1).year(), model_->month.addMonths(-1).month());
    });
    connect(next_, &QToolButton::clicked, this, [this] {
        showMonth(model_->month.addMonths(1).year(), model_->month.addMonths(1).month());
    });
    const QDate today = QDate::currentDate();
    // Always the first of a month: pageStart() and the comparison in showMonth() rely on it, and
    // showPage() needs it set.
    model_->month = QDate(today.year(), today.month(), 1);
    showPage();
}

MonthCalendar::~MonthCalendar() = default;

void MonthCalendar::setLocale(const QLocale& locale) {
    model_->locale = locale;
    QWidget::setLocale(locale);
    showPage();
}

// The new limit is stored first, so that setSelectedDate() accepts the limit itself when a later
// choice is pulled back to it. That also signals the change; an invalid date lifts the limit.
void MonthCalendar::setLatestDate(QDate date) {
    model_->latest = date;
    if (selected_.isValid() && date.isValid() && selected_ > date)
        setSelectedDate(date);
    showPage();
}

QDate MonthCalendar::latestDate() const {
    return model_->latest;
}

void MonthCalendar::setSelectedDate(QDate date) {
    if (!date.isValid() || !model_->chosen(date))
        return;
    const bool changed = date != selected_;
    // Stored before the page is drawn, since showPage() selects the cell of selected_. The signal
    // comes last, so its receivers find the date and the page in agreement; where the month
    // changes, currentPageChanged comes before it.
    selected_ = date;
    if (date.year() != yearShown() || date.month() != monthShown())
        showMonth(date.year(), date.month());
    else
        showPage();
    if (changed)
        emit selectionChanged();
}

QDate MonthCalendar::selectedDate() const {
    return selected_;
}

QDate MonthCalendar::firstShownDate() const {
    return model_->start();
}

int MonthCalendar::yearShown() const {
    return model_->month.year();
}

int MonthCalendar::monthShown() const {
    return model_->month.month();
}

// Turns the page without touching the chosen day, which may then lie off the page. A month such as
// 13 is ignored, and so is the month already shown, which sends no signal.
void MonthCalendar::showMonth(int year, int month) {
    const QDate first(year, month, 1);
    if (!first.isValid() || first == model_->month)
        return;
    model_->month = first;
    showPage();
    emit currentPageChanged(year, month);
}

void MonthCalendar::setMarks(QHash<QDate, Mark> marks) {
    model_->marks = std::move(marks);
    showPage();
}

void MonthCalendar::setNames(const QString& days, const QString& previous, const QString& next) {
    setAccessibleName(days);
    days_->setAccessibleName(days);
    previous_->setAccessibleName(previous);
    previous_->setToolTip(previous);
    next_->setAccessibleName(next);
    next_->setToolTip(next);
}

void MonthCalendar::chooseCell(const QModelIndex& cell) {
    if (cell.isValid())
        setSelectedDate(model_->dateAt(cell));
}

// The page drawn again, the chosen day its current cell, which a screen reader announces.
void MonthCalendar::showPage() {
    // The reset makes the view read every cell again and drops its current cell, so the selection
    // must be set after it.
    model_->reset();
    const QDate month = model_->month;
    title_->setText(model_->locale.standaloneMonthName(month.month()) + u' ' +
                    QString::number(month.year()));
    // Enabled only if the next month's first day is allowed: in March, a latest date of 31 March
    // disables the button and 1 April enables it.
    next_->setEnabled(!model_->latest.isValid() || month.addMonths(1) <= model_->latest);
    const QModelIndex cell = model_->cellOf(selected_);
    days_->selectionModel()->clearSelection();
    if (cell.isValid())
        days_->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
}

// Counts from the chosen date, not from the table's current cell. False leaves the key to the
// table; true keeps it from the table even where the date did not move.
bool MonthCalendar::moveBy(int key) {
    if (!selected_.isValid())
        return false;
    QDate to;
    switch (key) {
    case Qt::Key_Left:
        to = selected_.addDays(-1);
        break;
    case Qt::Key_Right:
        to = selected_.addDays(1);
        break;
    case Qt::Key_Up:
        to = selected_.addDays(-weekDays);
        break;
    case Qt::Key_Down:
        to = selected_.addDays(weekDays);
        break;
    case Qt::Key_PageUp:
        // addMonths() shortens the day where the month is too short: 31 March goes to 28 February,
        // or 29 in a leap year.
        to = selected_.addMonths(-1);
        break;
    case Qt::Key_PageDown:
        to = selected_.addMonths(1);
        break;
    case Qt::Key_Home:
        to = QDate(selected_.year(), selected_.month(), 1);
        break;
    case Qt::Key_End:
        to = QDate(selected_.year(), selected_.month(), selected_.daysInMonth());
        break;
    default:
        return false;
    }
    // A step past the limit stops at it: from 10 March with the latest at 12 March, Down aims at
    // the 17th and lands on the 12th.
    if (model_->latest.isValid() && to > model_->latest)
        to = model_->latest;
    setSelectedDate(to);
    return true;
}

bool MonthCalendar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == days_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Arrows on the keypad carry KeypadModifier, as do all arrow keys on macOS. Keys with
        // Shift, Ctrl or the like go on to the table.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            return moveBy(key->key());
    }
    return QWidget::eventFilter(watched, event);
}
