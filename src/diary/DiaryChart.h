#pragma once

#include "DiaryRules.h"

#include <QLocale>
#include <QString>
#include <QWidget>

#include <optional>

// The history's chart: each day's energy as a bar against its need and the average of the
// kept days, on a scale of kcal at the left; the weigh-ins, their trend and the weight the
// kept days predicted on a scale of kg at the right; the dates along the foot, a legend under
// it, and a tool tip for each day.
class DiaryChart : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString energy;    // "Energy, kcal"
        QString need;      // "need"
        QString average;   // "average"
        QString weight;    // "Weight, kg"
        QString measured;  // "weighed"
        QString predicted; // "predicted"
        QString trend;     // "trend"
        // A day's tool tip: %1 the date, %2 its energy, %3 the percentage of %4, its need; a
        // day not kept; a weigh-in and the trend, %1 the kg.
        QString dayTip;
        QString nothingKept;
        QString weighedTip;
        QString trendTip;
        QLocale locale;
    };

    // Where the chart draws in a widget of the given size: the plot the days share across,
    // and the legend under the dates.
    struct Frame {
        QRectF plot;
        QRectF legend;
        double step = 0; // the width of a day
        double xOf(double day) const { return plot.left() + day * step; }
        // The day whose column holds x, or none.
        std::optional<int> dayAt(double x, int days) const;
    };
    static Frame frameFor(QSize size, const QFontMetrics& metrics, int days);
    Frame frame() const;

    explicit DiaryChart(QWidget* parent = nullptr);
    void setSeries(DiaryRules::Series series, const Texts& texts);
    const DiaryRules::Series& series() const { return series_; }
    QSize minimumSizeHint() const override { return {360, 240}; }
    // The scales the series are drawn on: 0 to the highest energy, and the weights' span.
    struct Scales {
        double topKcal = 1;
        double lowKg = 0;
        double highKg = 0;
        bool weights() const { return highKg > lowKg; }
    };
    Scales scales() const;
    QString tipOf(int day) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QFont chartFont() const;
    void paintAxes(class QPainter& painter, const Frame& frame, const Scales& scales) const;
    void paintEnergy(QPainter& painter, const Frame& frame, const Scales& scales) const;
    void paintWeights(QPainter& painter, const Frame& frame, const Scales& scales) const;
    void paintLegend(QPainter& painter, const Frame& frame) const;

    DiaryRules::Series series_;
    Texts texts_;
};
