#include "EnergyRules.h"

#include "lang/Language.h"

#include <array>
#include <cmath>

namespace Energy {

namespace {

constexpr std::array<double, 6> activityFactors = {1.0, 1.2, 1.375, 1.55, 1.725, 1.9};

constexpr Tri kcalUnit = {u" kcalc (", u" ккал (", u" kcalc ("};
constexpr Tri maintainUnit = {u" kcalc (100 %)", u" ккал (100 %)", u" kcalc (100 %)"};

constexpr Tri needPrefix = {u"You need ", u"Тебе нужно ", u"Tau reikia "};
constexpr Tri needSuffix = {
    u" kilocalories per day to maintain your weight\n(calculated by Mifflin - St Jeor equation)",
    u" килокалорий в день для подержания нынешнего веса\n(посчитано по формуле Mifflin - St "
    u"Jeor)",
    u" kilokalorijų per dieną, kad išlaikytum esamą svorį\n(apskaičiuota pagal Mifflin - St "
    u"Jeor formulę)"};

// Share of the need left after a daily deficit, in whole percent. A need of 0 has no
// share: a dash stands there rather than "nan" or "inf".
QString percentOf(double need, double deficit, const NumberFormat& numbers) {
    const double share = (need - deficit) / need * 100;
    if (!std::isfinite(share))
        return QStringLiteral("—");
    return numbers.text(NumberText::roundHalfEven(share));
}

QString lossTarget(double need, double deficit, const QString& unit, const NumberFormat& numbers) {
    return numbers.text(need - deficit) + unit + percentOf(need, deficit, numbers) +
           QStringLiteral("%)");
}

} // namespace

double basalMetabolicRate(Gender gender, double weightKg, double heightCm, double ageYears) {
    const double common = 10 * weightKg + 6.25 * heightCm - 5 * ageYears;
    return gender == Gender::Male ? common + 5 : common - 161;
}

std::optional<double> activityFactor(int activityType) {
    if (activityType < 0 || activityType >= int(activityFactors.size()))
        return std::nullopt;
    return activityFactors[size_t(activityType)];
}

double dailyNeed(double basalMetabolicRate, double factor) {
    return NumberText::roundHalfEven(basalMetabolicRate * factor);
}

std::optional<DailyTargets> dailyTargets(double need, int languageIndex,
                                         const NumberFormat& numbers) {
    const std::optional<QString> unit = textIn(languageIndex, kcalUnit);
    if (!unit)
        return std::nullopt;
    return DailyTargets{numbers.text(need) + *textIn(languageIndex, maintainUnit),
                        lossTarget(need, 500, *unit, numbers),
                        lossTarget(need, 1000, *unit, numbers)};
}

std::optional<QString> needSentence(double need, int languageIndex, const NumberFormat& numbers) {
    const std::optional<QString> prefix = textIn(languageIndex, needPrefix);
    if (!prefix)
        return std::nullopt;
    return *prefix + numbers.text(need) + *textIn(languageIndex, needSuffix);
}

} // namespace Energy
