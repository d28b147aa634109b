#include "DiaryChart.h"

#include "platform/NumberText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QColor barColour(0x3A, 0x7C, 0xC8);
const QColor overColour(0xD9, 0x53, 0x4F);
const QColor needColour(Qt::black);
const QColor averageColour(0xF0, 0xAD, 0x4E);
const QColor measuredColour(0x5C, 0xB8, 0x5C);
const QColor predictedColour(0x80, 0x80, 0x80);

QString whole(double value) {
    return NumberFormat().figure(NumberText::roundHalfEven(value));
}

double highest(const std::vector<std::optional<double>>& values, double atLeast) {
    double top = atLeast;
    for (const auto& value : values)
        if (value && std::isfinite(*value))
            top = std::max(top, *value);
    return top;
}

} // namespace

DiaryChart::DiaryChart(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("chart"));
}

void DiaryChart::setSeries(DiaryRules::Series series, const Texts& texts) {
    series_ = std::move(series);
    texts_ = texts;
    setAccessibleName(texts_.energy);
    update();
}

// Energy above, the weights below, and a line of legend at the foot.
void DiaryChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    font.setPixelSize(11);
    painter.setFont(font);
    const int line = painter.fontMetrics().height();
    const QRect all = rect().adjusted(4, 2, -4, -2);
    const int legendHeight = 2 * line + 4;
    const int weightsHeight = (all.height() - legendHeight) / 3;
    const QRect energy(all.left(), all.top(), all.width(),
                       all.height() - legendHeight - weightsHeight);
    paintEnergy(painter, energy);
    paintWeights(painter, QRect(all.left(), energy.bottom() + 1, all.width(), weightsHeight));
    paintLegend(painter, QRect(all.left(), all.bottom() - legendHeight, all.width(), legendHeight));
}

// A bar a day, blue within the need and red above it; the need as a line, the average
// dashed; the week's kept days under each week.
void DiaryChart::paintEnergy(QPainter& painter, QRect area) const {
    const size_t days = series_.dates.size();
    if (days == 0)
        return;
    const int line = painter.fontMetrics().height();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area.adjusted(0, 0, 0, -area.height() + line), Qt::AlignLeft, texts_.energy);
    const QRect plot = area.adjusted(0, line + 2, 0, -line - 2);
    const double top = highest(series_.kcal, highest(series_.need, 1)) * 1.1;
    const double step = double(plot.width()) / double(days);
    const auto yOf = [&](double kcal) { return plot.bottom() - kcal / top * plot.height(); };
    for (size_t i = 0; i < days; ++i) {
        if (!series_.kcal[i])
            continue;
        const double kcal = std::clamp(*series_.kcal[i], 0.0, top);
        const bool over = series_.need[i] && kcal >= *series_.need[i];
        const QRectF bar(plot.left() + double(i) * step, yOf(kcal), std::max(1.0, step * 0.8),
                         plot.bottom() - yOf(kcal));
        painter.fillRect(bar, over ? overColour : barColour);
        if (series_.need[i]) {
            painter.setPen(QPen(needColour, 1.5));
            const double y = yOf(*series_.need[i]);
            painter.drawLine(QPointF(bar.left(), y), QPointF(bar.left() + step, y));
        }
    }
    if (series_.averageKcal) {
        painter.setPen(QPen(averageColour, 1.5, Qt::DashLine));
        const double y = yOf(*series_.averageKcal);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.drawText(QRectF(plot.left(), y - line, plot.width(), line), Qt::AlignRight,
                         whole(*series_.averageKcal));
    }
    painter.setPen(palette().color(QPalette::WindowText));
    // Each week's count under its own days: the last week of the range may be cut short.
    const double weekWidth = step * 7;
    for (size_t week = 0; week < series_.keptPerWeek.size() && weekWidth >= line; ++week) {
        const double left = plot.left() + double(week) * weekWidth;
        const double width = std::min(weekWidth, plot.left() + double(days) * step - left);
        painter.drawText(QRectF(left, plot.bottom() + 2, std::max(width, double(line)), line),
                         Qt::AlignHCenter, QString::number(series_.keptPerWeek[week]));
    }
}

// The measured weights as dots, the predicted ones as a line, on a scale of their own.
void DiaryChart::paintWeights(QPainter& painter, QRect area) const {
    const size_t days = series_.dates.size();
    double low = 1e9;
    double high = -1e9;
    for (const auto* values : {&series_.measuredKg, &series_.predictedKg})
        for (const auto& kg : *values)
            if (kg) {
                low = std::min(low, *kg);
                high = std::max(high, *kg);
            }
    if (days == 0 || low > high)
        return;
    low -= 0.5;
    high += 0.5;
    const double step = double(area.width()) / double(days);
    const auto pointOf = [&](size_t i, double kg) {
        return QPointF(area.left() + (double(i) + 0.4) * step,
                       area.bottom() - (kg - low) / (high - low) * area.height());
    };
    // A path holding only its first point counts as empty, so whether it has begun is
    // kept apart.
    QPainterPath predicted;
    bool begun = false;
    for (size_t i = 0; i < days; ++i)
        if (const auto& kg = series_.predictedKg[i])
            std::exchange(begun, true) ? predicted.lineTo(pointOf(i, *kg))
                                       : predicted.moveTo(pointOf(i, *kg));
    painter.setPen(QPen(predictedColour, 1.5));
    painter.drawPath(predicted);
    painter.setPen(Qt::NoPen);
    painter.setBrush(measuredColour);
    for (size_t i = 0; i < days; ++i)
        if (const auto& kg = series_.measuredKg[i])
            painter.drawEllipse(pointOf(i, *kg), 3, 3);
    painter.setBrush(Qt::NoBrush);
}

void DiaryChart::paintLegend(QPainter& painter, QRect area) const {
    const int line = painter.fontMetrics().height();
    const std::pair<QColor, QString> items[] = {{barColour, texts_.energy},
                                                {needColour, texts_.need},
                                                {averageColour, texts_.average},
                                                {measuredColour, texts_.measured},
                                                {predictedColour, texts_.predicted}};
    int x = area.left();
    int y = area.top() + 2;
    for (const auto& [colour, text] : items) {
        const int width = line + painter.fontMetrics().horizontalAdvance(text) + 10;
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            y += line;
        }
        painter.fillRect(QRect(x, y + 3, line - 6, line - 6), colour);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(x + line - 2, y, width, line), Qt::AlignLeft, text);
        x += width;
    }
    // The figures under the bars, explained; it wraps like the others.
    const QString kept = QStringLiteral("# ") + texts_.kept;
    const int width = painter.fontMetrics().horizontalAdvance(kept);
    if (x + width > area.right()) {
        x = area.left();
        y += line;
    }
    painter.drawText(QRect(x, y, width + 1, line), Qt::AlignLeft, kept);
}
