/*
 * Draws a run of days as one picture: energy as bars against the kcal axis, weights as lines and
 * dots against the kg axis, with dates, legend and a tip under the pointer. setSeries stores the
 * data and asks for a repaint; frame and scales are worked out afresh from the stored series and
 * the widget's size at each paint, so nothing cached can go stale. The vectors of the series run
 * parallel to its dates: energy, need and weigh-ins are read at a date's index without a bounds
 * check and must be as long as the dates, while trend and prediction may be shorter.
 */
#include "DiaryChart.h"

#include "platform/NumberText.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The legend takes its samples from these same constants, so a colour changed here changes in both
// places.
const QColor barColour(0x3A, 0x7C, 0xC8);
const QColor overColour(0xD9, 0x53, 0x4F);
const QColor needColour(Qt::black);
const QColor averageColour(0xF0, 0xAD, 0x4E);
const QColor measuredColour(0x5C, 0xB8, 0x5C);
const QColor trendColour(0x7B, 0x3F, 0xA0);
const QColor predictedColour(0x80, 0x80, 0x80);
const QColor gridColour(0xE4, 0xE4, 0xE4);

// In pixels. The margins in frameFor reckon with it as well as the marks themselves.
constexpr int tick = 4;

QString whole(double value) {
    return NumberFormat().figure(NumberText::roundHalfEven(value));
}

// Days without a value and values that are not finite are passed over. With nothing left the
// result is atLeast, so calls can be nested to find the highest of two series.
double highest(const std::vector<std::optional<double>>& values, double atLeast) {
    double top = atLeast;
    for (const auto& value : values)
        if (value && std::isfinite(*value))
            top = std::max(top, *value);
    return top;
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about `parts`.
double niceStep(double span, int parts) {
    // The span must be above zero, as its logarithm is taken. A span of 2420 in 5 parts gives a
    // rough step of 484 and a power of 100; 100 and 200 are too small, so the step is 500.
    const double rough = span / parts;
    const double power = std::pow(10, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough)
            return factor * power;
    // Reached when the rough step is more than five powers: 800 gives 1000.
    return 10 * power;
}

// The days between two dates along the foot: a week, a fortnight or a month where a day's
// label would not fit.
int dateEvery(double step, int labelWidth) {
    // A label gets 1.3 times its width, to leave a gap. With days 20 pixels wide and labels of 60,
    // 78 pixels are needed: one day is too narrow, seven give 140, so the answer is 7.
    for (const int days : {1, 7, 14, 28, 56, 91})
        if (days * step >= labelWidth * 1.3)
            return days;
    return 182;
}

} // namespace

// The right edge is excluded, so that the place just past the last column gives no day instead of
// an index beyond the dates. The check on step comes first and keeps an empty series from dividing
// by zero.
std::optional<int> DiaryChart::Frame::dayAt(double x, int days) const {
    if (step <= 0 || x < plot.left() || x >= plot.left() + days * step)
        return std::nullopt;
    return int((x - plot.left()) / step);
}

// The captions above, the kcal's axis on the left and the kg's on the right, the dates and
// two lines of legend under the plot.
DiaryChart::Frame DiaryChart::frameFor(QSize size, const QFontMetrics& metrics, int days) {
    // The side margins are measured from sample figures in the chart's own font, so they follow
    // the font's metrics.
    const int line = metrics.height();
    const int left = metrics.horizontalAdvance(QStringLiteral("0000")) + tick + 4;
    const int right = metrics.horizontalAdvance(QStringLiteral("000.0")) + tick + 4;
    Frame frame;
    // At least one pixel each way, so a tiny widget still has a plot of positive size. With a
    // height of 240 and a line of 14, the plot starts at 18 and is 240 - 18 - 20 - 28 - 6 = 168
    // high.
    frame.plot = QRectF(left, line + 4, std::max(1, size.width() - left - right),
                        std::max(1, size.height() - line - 4 - (line + tick + 2) - 2 * line - 6));
    frame.legend = QRectF(4, frame.plot.bottom() + line + tick + 4, size.width() - 8, 2 * line + 2);
    // A step of 0 stands for no days, and dayAt answers it with none.
    frame.step = days > 0 ? frame.plot.width() / days : 0;
    return frame;
}

QFont DiaryChart::chartFont() const {
    QFont font = this->font();
    font.setPixelSize(11);
    return font;
}

// Uses the font that paintEvent sets, so the columns found for a tool tip are the ones painted.
DiaryChart::Frame DiaryChart::frame() const {
    return frameFor(size(), QFontMetrics(chartFont()), int(series_.dates.size()));
}

DiaryChart::DiaryChart(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("chart"));
    setMouseTracking(true);
}

void DiaryChart::setSeries(DiaryRules::Series series, const Texts& texts) {
    series_ = std::move(series);
    texts_ = texts;
    setAccessibleName(texts_.energy);
    update();
}

// Energy from 0 to a tenth above the highest of the energies and needs; the weights with half
// a kilogram above and below, whichever of them (weighed, trend, predicted) reach furthest.
DiaryChart::Scales DiaryChart::scales() const {
    Scales scales;
    // The floor of 1 keeps the top above zero even with no energy or need, since heights are
    // divided by it. A highest energy of 2200 over a need of 2000 gives 2420.
    scales.topKcal = highest(series_.kcal, highest(series_.need, 1)) * 1.1;
    // The limits start crossed, so that if no weight is found low stays above high and both ends
    // of the scale remain 0, which weights() reports as no weights.
    double low = 1e9;
    double high = -1e9;
    for (const auto* values : {&series_.measuredKg, &series_.predictedKg, &series_.trendKg})
        for (const auto& kg : *values)
            if (kg) {
                low = std::min(low, *kg);
                high = std::max(high, *kg);
            }
    // The margin also keeps the span from being zero: a single weight of 80 gives 79.5 to 80.5.
    if (low <= high) {
        scales.lowKg = low - 0.5;
        scales.highKg = high + 0.5;
    }
    return scales;
}

void DiaryChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(chartFont());
    if (series_.dates.empty())
        return;
    const Frame frame = this->frame();
    const Scales scales = this->scales();
    // Later layers cover earlier ones: bars go over the grid lines, and weights over the bars.
    paintAxes(painter, frame, scales);
    paintEnergy(painter, frame, scales);
    paintWeights(painter, frame, scales);
    paintLegend(painter, frame);
}

// The grid lines of the kcal, their figures on the left, the kg's on the right, and the dates
// under the days they name, in the interface language.
void DiaryChart::paintAxes(QPainter& painter, const Frame& frame, const Scales& scales) const {
    const QRectF plot = frame.plot;
    const int line = painter.fontMetrics().height();
    const QColor text = palette().color(QPalette::WindowText);
    painter.setPen(text);
    painter.drawText(QRectF(0, 0, width() / 2.0, line), Qt::AlignLeft, texts_.energy);
    if (scales.weights())
        painter.drawText(QRectF(width() / 2.0, 0, width() / 2.0, line), Qt::AlignRight,
                         texts_.weight);
    const double kcalStep = niceStep(scales.topKcal, 5);
    for (double kcal = 0; kcal <= scales.topKcal; kcal += kcalStep) {
        // Widget coordinates grow downwards, so heights are taken off the plot's bottom.
        const double y = plot.bottom() - kcal / scales.topKcal * plot.height();
        painter.setPen(gridColour);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(text);
        painter.drawText(QRectF(0, y - line / 2.0, plot.left() - tick - 2, line), Qt::AlignRight,
                         whole(kcal));
    }
    if (scales.weights()) {
        const double span = scales.highKg - scales.lowKg;
        const double kgStep = niceStep(span, 4);
        painter.drawLine(plot.topRight(), plot.bottomRight());
        // Starts at the first multiple of the step inside the scale. From 79.5 to 82.3 the step is
        // 1, and the marks stand at 80, 81 and 82.
        for (double kg = std::ceil(scales.lowKg / kgStep) * kgStep; kg <= scales.highKg;
             kg += kgStep) {
            const double y = plot.bottom() - (kg - scales.lowKg) / span * plot.height();
            painter.drawLine(QPointF(plot.right() - tick, y), QPointF(plot.right(), y));
            // Rounding to a tenth hides the error that repeated adding may build up. The span is
            // at least 1 kg, so the step is at least 0.5 and one decimal is enough.
            painter.drawText(QRectF(plot.right() + tick + 2, y - line / 2.0, width(), line),
                             Qt::AlignLeft, NumberFormat().text(std::round(kg * 10) / 10));
        }
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    const QString format = texts_.locale.dateFormat(QLocale::ShortFormat).contains(u'M')
                               ? QStringLiteral("d MMM")
                               : QStringLiteral("d.MM");
    const int labelWidth = painter.fontMetrics().horizontalAdvance(QStringLiteral("00 MMMM"));
    const int every = dateEvery(frame.step, labelWidth);
    for (size_t day = 0; day < series_.dates.size(); day += size_t(every)) {
        // Bars take 0.8 of a day's width, so 0.4 is the middle of the bar; the weights are placed
        // by the same offset.
        const double x = frame.xOf(double(day) + 0.4);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + tick));
        painter.drawText(QRectF(x - labelWidth / 2.0, plot.bottom() + tick, labelWidth, line),
                         Qt::AlignHCenter, texts_.locale.toString(series_.dates[day], format));
    }
}

// A bar a day, blue within the need and red where it reaches it; the need over each kept
// day's bar, the average dashed across.
void DiaryChart::paintEnergy(QPainter& painter, const Frame& frame, const Scales& scales) const {
    const QRectF plot = frame.plot;
    const auto yOf = [&](double kcal) {
        return plot.bottom() - kcal / scales.topKcal * plot.height();
    };
    for (size_t i = 0; i < series_.dates.size(); ++i) {
        // A day without energy gets neither a bar nor a need line.
        if (!series_.kcal[i])
            continue;
        // Keeps the bar inside the plot, including for an infinite value, which the scale passed
        // over.
        const double kcal = std::clamp(*series_.kcal[i], 0.0, scales.topKcal);
        // Energy equal to the need already counts as over; without a need the bar stays blue.
        const bool over = series_.need[i] && kcal >= *series_.need[i];
        // At least a pixel wide, so bars stay visible when many days share the plot.
        const QRectF bar(frame.xOf(double(i)), yOf(kcal), std::max(1.0, frame.step * 0.8),
                         plot.bottom() - yOf(kcal));
        painter.fillRect(bar, over ? overColour : barColour);
        if (series_.need[i]) {
            // On whole pixels: a black line, not a grey one shared between two rows.
            painter.setPen(QPen(needColour, 2));
            const double y = std::round(yOf(*series_.need[i]));
            // Drawn across the whole day, gap included, so equal needs on neighbouring days join
            // into one line.
            painter.drawLine(QPointF(bar.left(), y), QPointF(bar.left() + frame.step, y));
        }
    }
    if (series_.averageKcal) {
        painter.setPen(QPen(averageColour, 1.5, Qt::DashLine));
        const double y = yOf(*series_.averageKcal);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
}

// The trend as a thick purple line, the weight predicted as a thin grey one over it, the
// weigh-ins as dots over both.
void DiaryChart::paintWeights(QPainter& painter, const Frame& frame, const Scales& scales) const {
    // Also guards the division by the weights' span below.
    if (!scales.weights())
        return;
    const QRectF plot = frame.plot;
    const auto pointOf = [&](size_t i, double kg) {
        return QPointF(frame.xOf(double(i) + 0.4),
                       plot.bottom() -
                           (kg - scales.lowKg) / (scales.highKg - scales.lowKg) * plot.height());
    };
    const auto path = [&](const std::vector<std::optional<double>>& values) {
        QPainterPath drawn;
        // A path holding only its first point counts as empty, so whether it has begun is
        // kept apart.
        bool begun = false;
        // Days without a value are skipped, and the line runs straight from the last value to the
        // next.
        for (size_t i = 0; i < values.size() && i < series_.dates.size(); ++i)
            if (const auto& kg = values[i])
                std::exchange(begun, true) ? drawn.lineTo(pointOf(i, *kg))
                                           : drawn.moveTo(pointOf(i, *kg));
        return drawn;
    };
    painter.setPen(QPen(trendColour, 2.5));
    painter.drawPath(path(series_.trendKg));
    painter.setPen(QPen(predictedColour, 1.5));
    painter.drawPath(path(series_.predictedKg));
    painter.setPen(Qt::NoPen);
    painter.setBrush(measuredColour);
    for (size_t i = 0; i < series_.dates.size(); ++i)
        if (const auto& kg = series_.measuredKg[i])
            painter.drawEllipse(pointOf(i, *kg), 3, 3);
    painter.setBrush(Qt::NoBrush);
}

// Each series with a sample drawn as it is drawn above, wrapping as the width asks.
void DiaryChart::paintLegend(QPainter& painter, const Frame& frame) const {
    const int line = painter.fontMetrics().height();
    enum class Sample { Bar, Line, Dashed, Dot };
    struct Item {
        Sample sample;
        QColor colour;
        QString text;
    };
    const Item items[] = {{Sample::Bar, barColour, texts_.energy},
                          {Sample::Line, needColour, texts_.need},
                          {Sample::Dashed, averageColour, texts_.average},
                          {Sample::Dot, measuredColour, texts_.measured},
                          {Sample::Line, trendColour, texts_.trend},
                          {Sample::Line, predictedColour, texts_.predicted}};
    double x = frame.legend.left();
    double y = frame.legend.top();
    for (const Item& item : items) {
        const double width = 18 + painter.fontMetrics().horizontalAdvance(item.text) + 12;
        // An item standing first in its row is never moved down, however wide, as that would only
        // leave an empty row.
        if (x > frame.legend.left() && x + width > frame.legend.right()) {
            x = frame.legend.left();
            y += line;
        }
        const QPointF middle(x + 7, y + line / 2.0);
        switch (item.sample) {
        case Sample::Bar:
            painter.fillRect(QRectF(x + 2, y + 3, 10, line - 6), item.colour);
            break;
        case Sample::Dot:
            painter.setPen(Qt::NoPen);
            painter.setBrush(item.colour);
            painter.drawEllipse(middle, 3, 3);
            painter.setBrush(Qt::NoBrush);
            break;
        default:
            painter.setPen(
                QPen(item.colour, 2, item.sample == Sample::Dashed ? Qt::DashLine : Qt::SolidLine));
            painter.drawLine(QPointF(x, middle.y()), QPointF(x + 14, middle.y()));
        }
        // Set again for each item, because a dot leaves the painter without a pen and its text
        // would not show.
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRectF(x + 18, y, width, line), Qt::AlignLeft, item.text);
        x += width;
    }
}

// "Mon 14 Dec: 2200 kcal (110 % of a need of 2000); weighed 80.2 kg; trend 80.1 kg".
QString DiaryChart::tipOf(int day) const {
    if (day < 0 || size_t(day) >= series_.dates.size())
        return {};
    const size_t i = size_t(day);
    const QString date = texts_.locale.toString(series_.dates[i], QLocale::ShortFormat);
    const NumberFormat numbers;
    QStringList parts;
    // The need must be above zero because the percentage divides by it: 2200 of 2000 gives 110.
    if (series_.kcal[i] && series_.need[i] && *series_.need[i] > 0)
        parts << texts_.dayTip.arg(date, whole(*series_.kcal[i]),
                                   whole(*series_.kcal[i] / *series_.need[i] * 100) +
                                       QStringLiteral(" %"),
                                   whole(*series_.need[i]));
    else
        parts << texts_.nothingKept.arg(date);
    if (const auto& kg = series_.measuredKg[i])
        parts << texts_.weighedTip.arg(numbers.text(*kg));
    // The trend may end before the dates do, hence the check of its length. A trend of 80.14 is
    // shown as 80.1.
    if (i < series_.trendKg.size())
        if (const auto& kg = series_.trendKg[i])
            parts << texts_.trendTip.arg(numbers.text(std::round(*kg * 10) / 10));
    return parts.join(QStringLiteral("; "));
}

bool DiaryChart::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // The horizontal position alone picks the day, so the tip also appears above and below the
    // plot.
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const std::optional<int> day = frame().dayAt(help->pos().x(), int(series_.dates.size())))
        QToolTip::showText(help->globalPos(), tipOf(*day), this);
    else
        QToolTip::hideText();
    return true;
}
