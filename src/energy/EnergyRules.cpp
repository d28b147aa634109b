/*
 * Works out the daily energy need and words it for the window, keeping no state between calls. A
 * basal rate times an activity factor, rounded, gives the need, from which the targets and the
 * sentence are built. An unknown activity or a missing language text yields an empty optional, and
 * the form then keeps what it had.
 */
#include "EnergyRules.h"

#include "lang/InterfaceTexts.h"

#include <array>
#include <cmath>

namespace EnergyRules {

namespace {

constexpr std::array<double, 6> activityFactors = {1.0, 1.2, 1.375, 1.55, 1.725, 1.9};

// Share of the need left after a daily deficit, in whole percent. A need of 0 has no
// share: a dash stands there rather than "nan" or "inf".
QString percentOf(double need, double deficit, const NumberFormat& numbers) {
    const double share = (need - deficit) / need * 100;
    if (!std::isfinite(share))
        return QStringLiteral("—");
    return numbers.text(NumberText::roundHalfEven(share));
}

// The unit text stands between both numbers and must open the bracket closed here. Need 2448,
// deficit 500: 1948 and 80 percent.
QString lossTarget(double need, double deficit, const QString& unit, const NumberFormat& numbers) {
    return numbers.text(need - deficit) + unit + percentOf(need, deficit, numbers) +
           QStringLiteral("%)");
}

} // namespace

double basalMetabolicRate(Gender gender, double weightKg, double heightCm, double ageYears) {
    // A man of 80 kg, 180 cm and 30 years: 800 + 1125 - 150 = 1775, then 1780.
    const double common = 10 * weightKg + 6.25 * heightCm - 5 * ageYears;
    return gender == Gender::Male ? common + 5 : common - 161;
}

std::optional<double> activityFactor(int activityType) {
    // Checked while still signed: -1, a combo box without a choice, must not become a huge index.
    if (activityType < 0 || activityType >= int(activityFactors.size()))
        return std::nullopt;
    return activityFactors[size_t(activityType)];
}

double dailyNeed(double basalMetabolicRate, double factor) {
    // 1780 * 1.375 = 2447.5 becomes 2448.
    return NumberText::roundHalfEven(basalMetabolicRate * factor);
}

std::optional<DailyTargets> dailyTargets(double need, int languageIndex,
                                         const NumberFormat& numbers) {
    const std::optional<QString> unit = textIn(languageIndex, InterfaceTexts::targetKcalUnit);
    if (!unit)
        return std::nullopt;
    return DailyTargets{
        numbers.text(need) + shownText(languageIndex, InterfaceTexts::maintainKcalUnit),
        lossTarget(need, 500, *unit, numbers), lossTarget(need, 1000, *unit, numbers)};
}

std::optional<QString> needSentence(double need, int languageIndex, const NumberFormat& numbers) {
    const std::optional<QString> prefix = textIn(languageIndex, InterfaceTexts::needPrefix);
    if (!prefix)
        return std::nullopt;
    return *prefix + numbers.text(need) + shownText(languageIndex, InterfaceTexts::needSuffix);
}

} // namespace EnergyRules
