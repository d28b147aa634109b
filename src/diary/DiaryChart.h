#pragma once

#include "DiaryRules.h"

#include <QString>
#include <QWidget>

// The history's chart: each day's energy as a bar against its need, the average of the
// kept days, the days kept each week, and the weights measured beside the weights the
// kept days predicted.
class DiaryChart : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString energy;    // "Energy, kcal"
        QString need;      // "need"
        QString average;   // "average"
        QString kept;      // "days kept a week"
        QString measured;  // "weighed"
        QString predicted; // "predicted"
    };

    explicit DiaryChart(QWidget* parent = nullptr);
    void setSeries(DiaryRules::Series series, const Texts& texts);
    const DiaryRules::Series& series() const { return series_; }
    QSize minimumSizeHint() const override { return {320, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintEnergy(class QPainter& painter, QRect area) const;
    void paintWeights(QPainter& painter, QRect area) const;
    void paintLegend(QPainter& painter, QRect area) const;

    DiaryRules::Series series_;
    Texts texts_;
};
