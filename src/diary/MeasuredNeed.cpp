#include "MeasuredNeed.h"

#include "lang/InterfaceTexts.h"

#include <algorithm>
#include <cmath>

namespace MeasuredNeed {

std::optional<double> countedKcal(const Day& day) {
    switch (day.mark) {
    case Mark::LoggedInFull:
        return day.kcal;
    case Mark::LoggedInPart:
        return std::nullopt;
    case Mark::Fasting:
        return 0.0;
    case Mark::NotMarked:
        break;
    }
    if (day.kcal < day.need / 2)
        return std::nullopt;
    return day.kcal;
}

std::vector<std::optional<double>> trend(QDate from, QDate to, std::vector<WeighIn> weighIns) {
    const qint64 length = std::max<qint64>(0, from.daysTo(to) + 1);
    std::vector<std::optional<double>> series(static_cast<size_t>(length));
    std::sort(weighIns.begin(), weighIns.end(),
              [](const WeighIn& a, const WeighIn& b) { return a.date < b.date; });
    std::optional<double> value;
    QDate last;
    auto next = weighIns.begin();
    for (qint64 i = 0; i < length; ++i) {
        const QDate date = from.addDays(i);
        for (; next != weighIns.end() && next->date <= date; ++next) {
            if (value) // 10 % of the way a day, so 1 - 0.9^d over a gap of d days
                *value +=
                    (1 - std::pow(0.9, double(last.daysTo(next->date)))) * (next->kg - *value);
            else
                value = next->kg;
            last = next->date;
        }
        series[size_t(i)] = value;
    }
    return series;
}

namespace {

// A weigh-in on a day of the window, counted from its first day.
struct Point {
    int day = 0;
    double kg = 0;
};

struct Spread {
    double mean = 0;
    double variance = 0; // of one value, from the sample
};

// The straight line through the points by least squares, and their scatter about it.
struct Line {
    double meanDay = 0;
    double sxx = 0; // the sum of the squares of the days' distances from their mean
    double slope = 0;
    double scatter = 0; // the variance of a point about the line, n - 2 degrees of freedom
};

// Student's t that 95 % of its values lie below, with `df` degrees of freedom: the normal's
// by Fisher's expansion in 1 / df, within 0.04 of the exact value at 2, 0.006 at 3, closer
// beyond.
double studentT95(int df) {
    const double z = 1.6448536, z3 = z * z * z, z5 = z3 * z * z, z7 = z5 * z * z, n = df;
    return z + (z3 + z) / (4 * n) + (5 * z5 + 16 * z3 + 3 * z) / (96 * n * n) +
           (3 * z7 + 19 * z5 + 17 * z3 - 15 * z) / (384 * n * n * n);
}

// Each day's counted energy, by its place in the window; none for a day that does not count.
std::vector<std::optional<double>> intakeOf(QDate first, int length, const std::vector<Day>& days) {
    std::vector<std::optional<double>> intake(static_cast<size_t>(length));
    for (const Day& day : days)
        if (const qint64 i = first.daysTo(day.date); i >= 0 && i < length)
            intake[size_t(i)] = countedKcal(day);
    return intake;
}

std::vector<Point> pointsOf(QDate first, int length, const std::vector<WeighIn>& weighIns) {
    std::vector<Point> points;
    for (const WeighIn& weighIn : weighIns)
        if (const qint64 i = first.daysTo(weighIn.date); i >= 0 && i < length)
            points.push_back({int(i), weighIn.kg});
    std::sort(points.begin(), points.end(),
              [](const Point& a, const Point& b) { return a.day < b.day; });
    return points;
}

Missing missingOf(int daysCounted, const std::vector<Point>& points) {
    const int span = points.empty() ? 0 : points.back().day - points.front().day;
    return {std::max(0, minimumDays - daysCounted),
            std::max(0, minimumWeighIns - int(points.size())),
            std::max(0, minimumWeighInSpanDays - span)};
}

Spread spreadOf(const std::vector<std::optional<double>>& intake) {
    double sum = 0, squares = 0;
    int n = 0;
    for (const std::optional<double>& kcal : intake)
        if (kcal) {
            sum += *kcal;
            ++n;
        }
    const double mean = sum / n;
    for (const std::optional<double>& kcal : intake)
        if (kcal)
            squares += (*kcal - mean) * (*kcal - mean);
    return {mean, squares / (n - 1)};
}

// Each weigh-in less what the days before it in the window ate above the mean, in kg: what
// it would have been had every day eaten the mean. A day not counted is taken at the mean.
std::vector<Point> folded(std::vector<Point> points,
                          const std::vector<std::optional<double>>& intake, double mean) {
    double above = 0;
    size_t day = 0;
    for (Point& point : points) {
        for (; day < size_t(point.day); ++day)
            above += intake[day].value_or(mean) - mean;
        point.kg -= above / kcalPerKg;
    }
    return points;
}

Line lineThrough(const std::vector<Point>& points) {
    const double n = double(points.size());
    double days = 0, kg = 0;
    for (const Point& point : points) {
        days += point.day;
        kg += point.kg;
    }
    Line line;
    line.meanDay = days / n;
    const double meanKg = kg / n;
    double sxy = 0;
    for (const Point& point : points) {
        line.sxx += (point.day - line.meanDay) * (point.day - line.meanDay);
        sxy += (point.day - line.meanDay) * (point.kg - meanKg);
    }
    line.slope = sxy / line.sxx;
    double squares = 0;
    for (const Point& point : points) {
        const double off = point.kg - meanKg - line.slope * (point.day - line.meanDay);
        squares += off * off;
    }
    line.scatter = squares / (n - 2);
    return line;
}

// A kcal more eaten on a day raises every later folded weigh-in by 1 / rho kg, so it moves
// the slope by the sum of the later weigh-ins' least-squares weights, (t - mean t) / Sxx
// over rho, and the need by that sum. The sum over the window's days of its square is what
// a day's error of the log, of unit variance, adds to the need's variance.
double intakeWeightSquares(const std::vector<Point>& points, const Line& line, size_t days) {
    double later = 0, squares = 0;
    auto point = points.rbegin();
    for (size_t day = days; day-- > 0;) {
        for (; point != points.rend() && size_t(point->day) > day; ++point)
            later += (point->day - line.meanDay) / line.sxx;
        squares += later * later;
    }
    return squares;
}

Need needOf(const std::vector<std::optional<double>>& intake, const std::vector<Point>& points) {
    const Spread eaten = spreadOf(intake);
    const Line line = lineThrough(folded(points, intake, eaten.mean));
    const double kcal = eaten.mean - kcalPerKg * line.slope;
    const double variance = kcalPerKg * kcalPerKg * line.scatter / line.sxx +
                            eaten.variance * intakeWeightSquares(points, line, intake.size());
    const double half = studentT95(int(points.size()) - 2) * std::sqrt(variance);
    return {kcal, kcal - half, kcal + half};
}

} // namespace

Estimate estimate(QDate lastDay, const std::vector<Day>& days, const std::vector<WeighIn>& weighIns,
                  int windowDays) {
    const int length = std::max(windowDays, minimumWindowDays);
    const QDate first = lastDay.addDays(1 - length);
    const std::vector<std::optional<double>> intake = intakeOf(first, length, days);
    const std::vector<Point> points = pointsOf(first, length, weighIns);
    Estimate result;
    result.daysCounted =
        int(std::count_if(intake.begin(), intake.end(),
                          [](const std::optional<double>& kcal) { return kcal.has_value(); }));
    result.weighInsCounted = int(points.size());
    result.missing = missingOf(result.daysCounted, points);
    if (!result.missing.any())
        result.need = needOf(intake, points);
    return result;
}

namespace {

QString whole(double kcal, const NumberFormat& numbers) {
    return numbers.text(NumberText::roundHalfEven(kcal));
}

QString missingPart(int count, const Translated& many, const Translated& one, int language) {
    return count == 1 ? shownText(language, one) : shownText(language, many).arg(count);
}

} // namespace

QString sentence(const Estimate& estimate, double formulaNeed, int languageIndex,
                 const NumberFormat& numbers) {
    using namespace InterfaceTexts;
    if (estimate.need)
        return shownText(languageIndex, measuredNeedSentence)
            .arg(whole(estimate.need->kcal, numbers), whole(estimate.need->low, numbers),
                 whole(estimate.need->high, numbers), QString::number(estimate.daysCounted),
                 QString::number(estimate.weighInsCounted), whole(formulaNeed, numbers));
    QStringList missing;
    if (estimate.missing.weighIns > 0)
        missing << missingPart(estimate.missing.weighIns, missingWeighIns, missingWeighIn,
                               languageIndex);
    if (estimate.missing.days > 0)
        missing << missingPart(estimate.missing.days, missingDays, missingDay, languageIndex);
    if (estimate.missing.weighInSpanDays > 0)
        missing << shownText(languageIndex, missingSpan).arg(estimate.missing.weighInSpanDays);
    return shownText(languageIndex, measuredNeedMissing).arg(missing.join(QStringLiteral(", ")));
}

QString weeklyCheck(const Need& need, int languageIndex, const NumberFormat& numbers) {
    return shownText(languageIndex, InterfaceTexts::weeklyCheck)
        .arg(whole(need.kcal - 500, numbers), whole(need.kcal - 1000, numbers));
}

} // namespace MeasuredNeed
