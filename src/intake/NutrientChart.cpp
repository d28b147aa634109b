#include "NutrientChart.h"

#include "platform/NumberText.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor barBackground(0xE6, 0xE6, 0xE6);
const QColor energyColour(0x3A, 0x7C, 0xC8);
const std::array<QColor, 4> splitColours = {QColor(0xD9, 0x53, 0x4F), QColor(0xF0, 0xAD, 0x4E),
                                            QColor(0x5C, 0xB8, 0x5C), QColor(0xA0, 0xA0, 0xA0)};

QString wholeKcal(double kcal) {
    return NumberFormat().figure(NumberText::roundHalfEven(kcal));
}

// Where a value lies along a bar that ends at `top`; a value too large for any bar fills it.
double along(double value, double top) {
    const double fraction = value / top;
    return std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
}

} // namespace

void NutrientChart::setData(const NutrientChartData& data) {
    data_ = data;
    update();
}

void NutrientChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QRect all = rect().adjusted(4, 2, -4, -2);
    const int half = all.height() / 2;
    paintEnergy(painter, QRect(all.left(), all.top(), all.width(), half));
    paintSplit(painter, QRect(all.left(), all.top() + half, all.width(), all.height() - half));
}

// Caption, then the bar with a mark at each target: its kcal above, its name below.
void NutrientChart::paintEnergy(QPainter& painter, QRect area) const {
    const int line = painter.fontMetrics().height();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignLeft,
                     data_.energyCaption + QStringLiteral(": ") + wholeKcal(data_.energyKcal));
    const QRect bar(area.left(), area.top() + 2 * line, area.width(), line);
    const double energy = std::isfinite(data_.energyKcal) ? data_.energyKcal : 0;
    const double top =
        std::max({energy, data_.targetKcal[0], data_.targetKcal[1], data_.targetKcal[2], 1.0}) *
        1.1;
    const auto xOf = [&](double kcal) { return bar.left() + int(along(kcal, top) * bar.width()); };
    painter.fillRect(bar, barBackground);
    painter.fillRect(QRect(bar.left(), bar.top(), xOf(data_.energyKcal) - bar.left(), bar.height()),
                     energyColour);
    for (size_t k = 0; k < data_.targetKcal.size(); ++k) {
        const int x = xOf(data_.targetKcal[k]);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(x, bar.top() - 3, x, bar.bottom() + 3);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect above(x - 40, bar.top() - line - 2, 80, line);
        painter.drawText(above, Qt::AlignHCenter | Qt::AlignBottom, wholeKcal(data_.targetKcal[k]));
        const QRect below(x - 40, bar.bottom() + 3, 80, line);
        painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop, data_.targetNames[k]);
    }
}

// One bar cut in the parts, each as wide as its share of the day's energy (the parts need
// not fill it: the catalogue's energy is not always what the nutrients give), and a legend
// of colour, name and share beneath.
void NutrientChart::paintSplit(QPainter& painter, QRect area) const {
    const int line = painter.fontMetrics().height();
    const QRect bar(area.left(), area.top() + 4, area.width(), line);
    painter.fillRect(bar, barBackground);
    double start = 0;
    int legendX = area.left();
    int legendY = bar.bottom() + 6;
    for (size_t k = 0; k < data_.splitShares.size(); ++k) {
        const double end = start + std::max(along(data_.splitShares[k], 100) * 100, 0.0);
        const int left = bar.left() + int(std::lround(along(start, 100) * bar.width()));
        const int right = bar.left() + int(std::lround(along(end, 100) * bar.width()));
        painter.fillRect(QRect(left, bar.top(), right - left, bar.height()), splitColours[k]);
        start = end;
        if (k == 3 && !(data_.splitShares[k] > 0))
            continue; // no unknown part, no legend for it
        const QString& legend = data_.splitLegends[k];
        const int textWidth = painter.fontMetrics().horizontalAdvance(legend);
        if (legendX > area.left() && legendX + line + textWidth > area.right()) {
            legendX = area.left(); // the longer names of some languages take two lines
            legendY += line + 2;
        }
        painter.fillRect(QRect(legendX, legendY + 2, line - 4, line - 4), splitColours[k]);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(legendX + line, legendY, textWidth + 2, line), Qt::AlignLeft,
                         legend);
        legendX += line + textWidth + 10;
    }
}
