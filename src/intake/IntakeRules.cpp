/*
 * Turns the day's energy and the daily need into what the window shows: a band, its colour and
 * wording, a bar position and a weekly weight change. The colour and the state text both go
 * through indicatorBand, so they cannot disagree. Nothing is stored between calls, and the
 * sentences come back empty for an unknown language.
 */
#include "IntakeRules.h"

#include "lang/InterfaceTexts.h"

#include <array>
#include <cmath>

namespace Intake {

std::optional<QString> weightText(const Weight& weight, int languageIndex,
                                  const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    QString text;
    // Whole kilograms are left out when there are none, but the grams are written even when 0.
    if (weight.wholeKg > 0)
        text = numbers.text(weight.wholeKg) + *textIn(languageIndex, InterfaceTexts::kilogramUnit);
    return text + numbers.text(weight.restGrams) + *textIn(languageIndex, InterfaceTexts::gramUnit);
}

double rowEnergy(QStringView kcalPer100g, QStringView grams, const NumberFormat& numbers) {
    // 250 kcal per 100 g at 40 g gives 250 * 40 * 0.01 = 100 kcal.
    return numbers.toReal(kcalPer100g, 0) * numbers.toReal(grams, 0) * 0.01;
}

QString totalText(double total, const NumberFormat& numbers) {
    return numbers.figure(NumberText::roundHalfEven(total));
}

Band indicatorBand(double total, double need) {
    const double percent = percentOfNeed(total, need);
    if (percent >= 100)
        return Band::NeedOrAbove;
    // The limits are need less 1000 and need less 500, as percentages: for a need of 2000 they are
    // 50 and 75, so 60 % is Lose1kgToLose05kg. A value exactly on a limit belongs to the band
    // above it.
    if (percent < (need - 1000) / need * 100)
        return Band::BelowLose1kg;
    if (percent < (need - 500) / need * 100)
        return Band::Lose1kgToLose05kg;
    return Band::Lose05kgToNeed;
}

Argb indicatorColor(double total, double need) {
    switch (indicatorBand(total, need)) {
    case Band::Lose1kgToLose05kg:
        return yellow;
    case Band::Lose05kgToNeed:
        return green;
    // Red marks both ends: too far below the need, and at or above it.
    default:
        return red;
    }
}

std::optional<QString> indicatorStateText(double total, double need, int languageIndex,
                                          const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    // The band's value is the index, so indicatorBands must keep the order of Band. The band comes
    // from the unrounded total: 1999.6 of 2000 is still below the need, though the figure rounds
    // to 2000.
    const Tri& words = InterfaceTexts::indicatorBands[size_t(indicatorBand(total, need))];
    return totalText(total, numbers) + QStringLiteral(" — ") + *textIn(languageIndex, words);
}

QString percentText(double percent, const NumberFormat& numbers) {
    return numbers.figure(NumberText::roundHalfEven(percent)) + QStringLiteral(" %");
}

int barValue(double percent) {
    // NaN would pass through clamp, and converting it to int is undefined.
    if (std::isnan(percent))
        return 0;
    return int(std::clamp(NumberText::roundHalfEven(percent), 0.0, 100.0));
}

std::optional<QString> weeklyChangeSentence(double total, double need, int languageIndex,
                                            const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    double difference = need - total;
    QString text = *textIn(languageIndex, difference > 0 ? InterfaceTexts::weeklyLoss
                                                         : InterfaceTexts::weeklyGain);
    difference = std::abs(difference);
    if (!std::isfinite(difference))
        return text + numbers.figure(difference) +
               *textIn(languageIndex, InterfaceTexts::kgPerWeek);
    // Each kcal of daily difference counts as a gram a week: 1250 becomes 1 kg 250 g. Rounding
    // comes before the split so that 999.6 carries over to 1 kg.
    const Weight change = ::Weight::splitDown(NumberText::roundHalfEven(difference));
    if (change.wholeKg == 0)
        return text + numbers.text(change.restGrams) +
               *textIn(languageIndex, InterfaceTexts::gPerWeek);
    text += numbers.text(change.wholeKg);
    if (change.restGrams == 0)
        return text + *textIn(languageIndex, InterfaceTexts::kgPerWeek);
    return text + *textIn(languageIndex, InterfaceTexts::kilogramUnit) +
           numbers.text(change.restGrams) + *textIn(languageIndex, InterfaceTexts::gPerWeek);
}

std::optional<QString> emptyDayStateText(int languageIndex) {
    return textIn(languageIndex, InterfaceTexts::emptyDayState);
}

} // namespace Intake
