#pragma once

#include "DiaryStore.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class Dialogs;
class DiaryChart;
class FilteredEdit;
class MonthCalendar;
class StringGrid;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
struct Translated;

// The history: a calendar whose days carry the colour their totals gave the indicator, the
// chosen day's rows and totals, a chart of the last 7 to 365 days with the weights, a
// weigh-in and the export of a range as CSV. It follows the diary: the main window tells it
// of each change, and of a change of language.
class DiaryWindow : public QDialog {
    Q_OBJECT
public:
    struct Services {
        DiaryStore* store = nullptr;
        Dialogs* dialogs = nullptr;
        std::function<QDate()> today = [] { return QDate::currentDate(); };
        // Appends a kept day's rows to the day list on screen, as adding a saved list does.
        std::function<void(const std::vector<DiaryStore::Row>&)> addToToday;
        // Writes the rows as CSV where the user chooses (the day list's export).
        std::function<void(const QList<QStringList>&)> exportCsv;
        // The need the formula gives, beside the measured one.
        std::function<double()> formulaNeed = [] { return 0.0; };
        // A day marked as the user says it was logged, as one step of undo.
        std::function<void(QDate, MeasuredNeed::Mark)> markDay;
        // A past day's list taken into the main window to be completed, or today's back.
        std::function<void(QDate)> completeDay;
        std::function<std::optional<QDate>()> dayCompleted = [] { return std::nullopt; };
    };

    DiaryWindow(const Services& services, int languageIndex, QWidget* parent = nullptr);

    // Every text in the language, the dates as it writes them.
    void setLanguage(int languageIndex);
    // What the diary holds now: the day shown, the month's colours, the chart.
    void refresh();
    // A size that fits the screen, beside the window it belongs to where there is room.
    void placeBeside(const QWidget* window);

private:
    void build();
    void layOut();
    void setTexts();
    void colourMonth(int year, int month);
    void showDay(QDate date);
    void showChart();
    void showWeighedToday();
    void weighIn();
    void exportRange();
    void showMeasuredNeed();
    QString text(const Translated& tri) const;
    QLocale language() const;

    Services services_;
    int languageIndex_;
    QDate today_; // as the window was last brought up to date
    std::vector<DiaryStore::Row> shownRows_;
    MonthCalendar* calendar_ = nullptr;
    StringGrid* dayRows_ = nullptr;
    QLabel* dayTotal_ = nullptr;
    QPushButton* addToToday_ = nullptr;
    QComboBox* dayMark_ = nullptr;
    QPushButton* completeDay_ = nullptr;
    QLabel* measuredNeed_ = nullptr;
    QComboBox* range_ = nullptr;
    DiaryChart* chart_ = nullptr;
    QLabel* weighInLabel_ = nullptr;
    FilteredEdit* weighInEdit_ = nullptr;
    QPushButton* weighIn_ = nullptr;
    QLabel* weighedToday_ = nullptr;
    QLabel* exportLabel_ = nullptr;
    QDateEdit* exportFrom_ = nullptr;
    QDateEdit* exportTo_ = nullptr;
    QPushButton* export_ = nullptr;
};
