#pragma once

#include "DiaryStore.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <vector>

class DiaryChart;
class FilteredEdit;
class StringGrid;
class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

// The history: a calendar whose days carry the colour their totals gave the indicator, the
// chosen day's rows and totals, a chart of the last 7 to 365 days with the weights, a
// weigh-in and the export of a range as CSV.
class DiaryWindow : public QDialog {
    Q_OBJECT
public:
    struct Services {
        DiaryStore* store = nullptr;
        int languageIndex = 1;
        QDate today;
        // Appends a kept day's rows to the day list on screen, as adding a saved list does.
        std::function<void(const std::vector<DiaryStore::Row>&)> addToToday;
        // Writes the rows as CSV where the user chooses (the day list's export).
        std::function<void(const QList<QStringList>&)> exportCsv;
        // Tells the user that the diary could not keep something.
        std::function<void(const QString&)> reportError;
    };

    explicit DiaryWindow(const Services& services, QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return calendar_; }
    StringGrid* dayRows() const { return dayRows_; }
    QLabel* dayTotal() const { return dayTotal_; }
    QPushButton* addToTodayButton() const { return addToToday_; }
    QComboBox* rangeBox() const { return range_; }
    DiaryChart* chart() const { return chart_; }
    FilteredEdit* weighInEdit() const { return weighInEdit_; }
    QPushButton* weighInButton() const { return weighIn_; }
    QDateEdit* exportFrom() const { return exportFrom_; }
    QDateEdit* exportTo() const { return exportTo_; }
    QPushButton* exportButton() const { return export_; }

    // The days of the range chosen, as the chart draws them.
    int rangeDays() const;

private:
    void build();
    void setTexts();
    void colourMonth(int year, int month);
    void showDay(QDate date);
    void showChart();
    void weighIn();
    void exportRange();
    QString text(const struct Tri& tri) const;

    Services services_;
    std::vector<DiaryStore::Row> shownRows_;
    QCalendarWidget* calendar_ = nullptr;
    StringGrid* dayRows_ = nullptr;
    QLabel* dayTotal_ = nullptr;
    QPushButton* addToToday_ = nullptr;
    QComboBox* range_ = nullptr;
    DiaryChart* chart_ = nullptr;
    QLabel* weighInLabel_ = nullptr;
    FilteredEdit* weighInEdit_ = nullptr;
    QPushButton* weighIn_ = nullptr;
    QLabel* exportLabel_ = nullptr;
    QDateEdit* exportFrom_ = nullptr;
    QDateEdit* exportTo_ = nullptr;
    QPushButton* export_ = nullptr;
};
