/*
 * Turns kept days, weigh-ins and rows into what the history shows. seriesOf lays days and weights
 * out in parallel arrays with one entry per date, summaryOf condenses these into a few figures,
 * and summaryText puts the figures into words. recentFoods works apart from them, grouping rows by
 * food name to find what was eaten most often. Nothing is remembered between calls, and a value
 * missing from the series stays an empty optional in the summary instead of becoming 0.
 */
#include "DiaryRules.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "catalogue/Portions.h"
#include "form/GridColumns.h"
#include "lang/InterfaceTexts.h"

#include <algorithm>
#include <cmath>

namespace DiaryRules {

Series seriesOf(QDate from, QDate to, const std::vector<DiaryStore::Day>& days,
                const std::vector<DiaryStore::Weight>& weights) {
    Series series;
    // Both ends count, so the same date twice gives 1. A range that ends before it starts gives 0,
    // and with it empty arrays.
    const qint64 length = std::max<qint64>(0, from.daysTo(to) + 1);
    series.dates.reserve(size_t(length));
    for (qint64 i = 0; i < length; ++i)
        series.dates.push_back(from.addDays(i));
    series.kcal.assign(size_t(length), std::nullopt);
    series.need.assign(size_t(length), std::nullopt);
    series.measuredKg.assign(size_t(length), std::nullopt);
    series.predictedKg.assign(size_t(length), std::nullopt);
    // Rounded up so that a week only begun has its entry: 30 days give 36 / 7 = 5 weeks, the last
    // of 2 days.
    series.keptPerWeek.assign(size_t((length + 6) / 7), 0);
    double sum = 0;
    int kept = 0;
    for (const DiaryStore::Day& day : days) {
        const qint64 i = from.daysTo(day.date);
        if (i < 0 || i >= length)
            continue;
        series.kcal[size_t(i)] = day.kcal;
        series.need[size_t(i)] = day.need;
        ++series.keptPerWeek[size_t(i / 7)];
        sum += day.kcal;
        ++kept;
    }
    if (kept > 0)
        series.averageKcal = sum / kept;
    std::vector<MeasuredNeed::WeighIn> weighIns;
    for (const DiaryStore::Weight& weight : weights) {
        // Added before the range is checked, since the trend also uses weigh-ins from outside it.
        weighIns.push_back({weight.date, weight.kg});
        if (const qint64 i = from.daysTo(weight.date); i >= 0 && i < length)
            series.measuredKg[size_t(i)] = weight.kg;
    }
    series.trendKg = MeasuredNeed::trend(from, to, weighIns);
    const auto first = std::find_if(series.measuredKg.begin(), series.measuredKg.end(),
                                    [](const std::optional<double>& kg) { return kg.has_value(); });
    if (first == series.measuredKg.end())
        return series;
    double predicted = **first;
    // A day gets its figure before its own surplus is added: 70 kg with 2700 kcal eaten and 2000
    // needed gives 70 on that day and 70.1 on the next. A day not kept passes the weight on
    // unchanged.
    for (size_t i = size_t(first - series.measuredKg.begin()); i < size_t(length); ++i) {
        series.predictedKg[i] = predicted;
        if (series.kcal[i])
            predicted += (*series.kcal[i] - *series.need[i]) / 7000;
    }
    return series;
}

std::optional<double> weighInKg(QStringView text) {
    const std::optional<double> kg = NumberText::measure(text);
    // Both limits are themselves accepted, so 20 and 500 pass.
    if (!kg || *kg < lightestKg || *kg > heaviestKg)
        return std::nullopt;
    return kg;
}

Summary summaryOf(const Series& series) {
    Summary summary;
    summary.days = int(series.dates.size());
    summary.kept = int(std::count_if(series.kcal.begin(), series.kcal.end(),
                                     [](const auto& kcal) { return kcal.has_value(); }));
    summary.averageKcal = series.averageKcal;
    for (const auto& kg : series.measuredKg)
        if (kg) {
            ++summary.weighIns;
            summary.firstKg = summary.firstKg.value_or(*kg);
            summary.lastKg = kg;
        }
    // back() needs an entry, and an empty range has none. The last entry is itself empty when the
    // range holds no weigh-in.
    if (!series.predictedKg.empty())
        summary.predictedKg = series.predictedKg.back();
    return summary;
}

QString summaryText(const Summary& summary, int languageIndex, const NumberFormat& numbers) {
    using namespace InterfaceTexts;
    const auto kg = [&](double value) {
        // Rounds to one decimal: 69.66 becomes 696.6, then 697, then 69.7.
        return numbers.figure(NumberText::roundHalfEven(value * 10) / 10);
    };
    QString text = shownText(languageIndex, diarySummaryDays).arg(summary.days).arg(summary.kept);
    if (summary.averageKcal)
        text += shownText(languageIndex, diarySummaryAverage)
                    .arg(numbers.figure(NumberText::roundHalfEven(*summary.averageKcal)));
    if (summary.weighIns > 0)
        text += shownText(languageIndex, diarySummaryWeights)
                    .arg(summary.weighIns)
                    .arg(kg(*summary.firstKg), kg(*summary.lastKg));
    if (summary.predictedKg)
        text += shownText(languageIndex, diarySummaryPredicted).arg(kg(*summary.predictedKg));
    return text + u'.';
}

IntakeRules::Argb dayColor(const DiaryStore::Day& day) {
    return IntakeRules::indicatorColor(day.kcal, day.need);
}

QString weighedText(const DiaryStore::Row& row, int languageIndex) {
    const NumberFormat numbers;
    if (!row.portionCount)
        return row.cells.value(DayColumn::WeightShown);
    return Portions::eatenText(*row.portionCount, row.portion,
                               numbers.toReal(row.cells.value(DayColumn::Grams), 0), languageIndex,
                               numbers);
}

std::vector<RecentFood> recentFoods(const std::vector<std::pair<QDate, DiaryStore::Row>>& rows,
                                    size_t most) {
    struct Eaten {
        int times = 0;
        QDate last;
        std::map<double, std::pair<int, QDate>> weights; // grams: times, last day
    };
    std::map<QString, Eaten> foods;
    for (const auto& [day, row] : rows) {
        const QString name = row.cells.value(DayColumn::Name);
        const std::optional<double> grams = NumberText::measure(row.cells.value(DayColumn::Grams));
        if (name.isEmpty() || !grams || *grams <= 0)
            continue;
        Eaten& eaten = foods[name];
        ++eaten.times;
        eaten.last = std::max(eaten.last, day);
        auto& [times, last] = eaten.weights[*grams];
        ++times;
        last = std::max(last, day);
    }
    std::vector<RecentFood> recent;
    for (const auto& [name, eaten] : foods) {
        // Pairs compare by times first and by last day second, so of 50 g and 60 g eaten twice
        // each, the one eaten later wins. A food enters the map together with a weight, so there
        // is one to find.
        const auto usual =
            std::max_element(eaten.weights.begin(), eaten.weights.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        recent.push_back({name, usual->first, eaten.times, eaten.last});
    }
    std::sort(recent.begin(), recent.end(), [](const RecentFood& a, const RecentFood& b) {
        // Swapping a and b makes times and last day descend while the name ascends. Names are
        // distinct map keys, so no two foods tie.
        return std::tie(b.times, b.last, a.name) < std::tie(a.times, a.last, b.name);
    });
    if (recent.size() > most)
        recent.resize(most);
    return recent;
}

} // namespace DiaryRules
