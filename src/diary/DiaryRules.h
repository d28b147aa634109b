#pragma once

#include "DiaryStore.h"
#include "intake/IntakeRules.h"
#include "platform/NumberText.h"

#include <QDate>

#include <optional>
#include <vector>

// What the history window draws, worked out from the kept days and the weights.
namespace DiaryRules {

// Every day of a range, what was kept of it, and the weights: measured, and predicted from
// the kept days by the rule of the weekly sentence (each kcal a day above the need is a
// gram a week gained, so a day's surplus of s kcal is s / 7000 kg).
struct Series {
    std::vector<QDate> dates;
    std::vector<std::optional<double>> kcal; // the day's energy, where the day was kept
    std::vector<std::optional<double>> need;
    std::optional<double> averageKcal; // over the kept days
    std::vector<int> keptPerWeek;      // days kept in each week from the range's start
    std::vector<std::optional<double>> measuredKg;
    // From the first weighing of the range on: that weight, then each kept day's surplus
    // or deficit added the next day.
    std::vector<std::optional<double>> predictedKg;
    // The weight's trend (MeasuredNeed::trend), begun by the weigh-ins before the range too.
    std::vector<std::optional<double>> trendKg;
};

Series seriesOf(QDate from, QDate to, const std::vector<DiaryStore::Day>& days,
                const std::vector<DiaryStore::Weight>& weights);

// The colour the day's indicator showed at the day's totals.
IntakeRules::Argb dayColor(const DiaryStore::Day& day);

// A weigh-in as typed: the decimal comma and the decimal point both, within what a person
// weighs. None for anything else.
inline constexpr double lightestKg = 20;
inline constexpr double heaviestKg = 500;
std::optional<double> weighInKg(QStringView text);

// What the chart shows, in figures a sentence can carry: for screen readers.
struct Summary {
    int days = 0;
    int kept = 0;
    std::optional<double> averageKcal;
    int weighIns = 0;
    std::optional<double> firstKg;
    std::optional<double> lastKg;
    std::optional<double> predictedKg; // on the range's last day
};
Summary summaryOf(const Series& series);
// "Days shown: 30, kept: 12, on average 1850 kcal a day. Weighings: 3, from 70 kg to 69.5
// kg; predicted on the last day: 69.7 kg."
QString summaryText(const Summary& summary, int languageIndex, const NumberFormat& numbers);

// The range that ends today and holds `days` days.
inline QDate rangeStart(QDate today, int days) {
    return today.addDays(1 - days);
}

// How a kept row was weighed, as the history shows it: by its portion where it had one
// ("2 × 1 slice, 64 g"), otherwise its weight as the day list shows it.
QString weighedText(const DiaryStore::Row& row, int languageIndex);

// A food eaten often lately: how many rows it made, its usual weight (the grams it was eaten
// at most often, the latest of those that tie) and the last day it was eaten.
struct RecentFood {
    QString name;
    double grams = 0;
    int times = 0;
    QDate last;
};
// The foods of the rows most often eaten, at most `most`, most often first (then the most
// lately, then by name); a row without grams or name counts for nothing.
std::vector<RecentFood> recentFoods(const std::vector<std::pair<QDate, DiaryStore::Row>>& rows,
                                    size_t most);
inline constexpr int recentDays = 30;
inline constexpr size_t recentFoodsShown = 15;

} // namespace DiaryRules
