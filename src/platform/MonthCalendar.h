#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <QWidget>

class QLabel;
class QTableView;
class QToolButton;
class MonthModel;

// A month of days to choose one from, six weeks of seven, in a locale's names and its first
// day of the week. A day may carry a colour, and a note that its tool tip shows and that a
// screen reader reads with the date. Days after the latest allowed are greyed and cannot be
// chosen. The arrow keys move by a day and a week, Page Up and Page Down by a month, across
// months as they go.
class MonthCalendar : public QWidget {
    Q_OBJECT
public:
    struct Mark {
        QColor background;
        QString note; // "1472 kcal, 74 %"
    };

    explicit MonthCalendar(QWidget* parent = nullptr);
    ~MonthCalendar() override;

    void setLocale(const QLocale& locale);
    void setLatestDate(QDate date);
    QDate latestDate() const;
    // Chooses the day and shows its month; a day after the latest allowed is not chosen.
    void setSelectedDate(QDate date);
    QDate selectedDate() const;
    QDate firstShownDate() const; // the first cell, which may be of the month before
    int yearShown() const;
    int monthShown() const;
    void showMonth(int year, int month);

    void setMarks(QHash<QDate, Mark> marks);
    // What screen readers call the days and the month buttons.
    void setNames(const QString& days, const QString& previous, const QString& next);

signals:
    void selectionChanged();
    void currentPageChanged(int year, int month);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseCell(const QModelIndex& cell);
    void showPage();
    bool moveBy(int key);

    MonthModel* model_;
    QTableView* days_;
    QToolButton* previous_;
    QToolButton* next_;
    QLabel* title_;
    QLocale locale_;
    QDate selected_;
    QDate shown_; // the first of the month shown
};
