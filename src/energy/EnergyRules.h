#pragma once

#include "platform/NumberText.h"

#include <QString>

#include <optional>

// The daily energy need by the Mifflin - St Jeor equation, and what is shown of it.
namespace EnergyRules {

enum class Gender { Male, Female };

// Basal metabolic rate in kcal per day.
double basalMetabolicRate(Gender gender, double weightKg, double heightCm, double ageYears);

// Factor of activity level 0 (basal rate only) to 5 (extra active); none outside.
std::optional<double> activityFactor(int activityType);

// The need as kept: the product rounded to whole kcal, halves to the even neighbour.
double dailyNeed(double basalMetabolicRate, double factor);

struct DailyTargets {
    QString maintain;
    QString lose05kgPerWeek;
    QString lose1kgPerWeek;
};

// The three intake targets of a need: keep the weight, lose 0.5 kg and 1 kg a week.
std::optional<DailyTargets> dailyTargets(double need, int languageIndex,
                                         const NumberFormat& numbers);

// "You need 2448 kilocalories per day ..." on two lines.
std::optional<QString> needSentence(double need, int languageIndex, const NumberFormat& numbers);

} // namespace EnergyRules
