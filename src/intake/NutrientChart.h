#pragma once

#include <QString>
#include <QWidget>

#include <array>

// What the chart shows, its texts already in the interface language.
struct NutrientChartData {
    QString energyCaption;
    double energyKcal = 0;
    // The three daily targets: lose 1 kg, lose 0.5 kg a week, keep the weight.
    std::array<double, 3> targetKcal{};
    std::array<QString, 3> targetNames;
    // The shares of the day's energy, in percent, of protein, fat, carbohydrate and of the
    // foods of unknown content, and their legends ("Protein 22 %"), the same figures as the
    // lines beside the chart. The unknown part has no legend while it is 0.
    std::array<double, 4> splitShares{};
    std::array<QString, 4> splitLegends;
};

// The day's energy as a bar against the three targets, and beneath it the energy split by
// nutrient, each part with its share.
class NutrientChart : public QWidget {
    Q_OBJECT
public:
    explicit NutrientChart(QWidget* parent = nullptr) : QWidget(parent) {}
    void setData(const NutrientChartData& data);
    const NutrientChartData& data() const { return data_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintEnergy(class QPainter& painter, QRect area) const;
    void paintSplit(QPainter& painter, QRect area) const;

    NutrientChartData data_;
};
