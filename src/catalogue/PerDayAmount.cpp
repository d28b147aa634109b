/*
 * Turns a food's energy into the weight that meets a daily need, rounded to whole grams before it
 * is worded.
 */
#include "PerDayAmount.h"

#include "lang/InterfaceTexts.h"
#include "platform/Weight.h"

#include <cmath>

namespace PerDayAmount {

std::optional<QString> perDayAmountText(double kcalPer100g, double need, int languageIndex,
                                        const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    // The quotient counts lots of 100 g, 0.1 kg each: 2000 / 250 * 0.1 is 0.8 kg. Zero energy
    // gives 0, caught below.
    const double amountInKg = kcalPer100g == 0 ? 0 : need / kcalPer100g * 0.1;
    if (amountInKg == 0 || !std::isfinite(amountInKg))
        return textIn(languageIndex, InterfaceTexts::perDayUnlimited);
    // Rounded before the split, so 1.9996 kg becomes 2000 g and reads 2 kg, not 1 kg 1000 g.
    const Weight::KilogramsAndGrams amount =
        Weight::splitDown(NumberText::roundHalfEven(amountInKg * 1000));
    const QString kg =
        numbers.text(amount.wholeKg) + shownText(languageIndex, InterfaceTexts::kilogramUnit);
    const QString g =
        numbers.text(amount.restGrams) + shownText(languageIndex, InterfaceTexts::gramUnit);
    if (amount.wholeKg == 0)
        return g;
    if (amount.restGrams == 0)
        return kg;
    return kg + g;
}

std::optional<double> kcalPer100g(double kcal, double grams) {
    if (grams == 0)
        return std::nullopt;
    return NumberText::roundHalfEven(kcal / grams * 100);
}

} // namespace PerDayAmount
