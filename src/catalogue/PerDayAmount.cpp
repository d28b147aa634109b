#include "PerDayAmount.h"

#include "lang/Language.h"

#include <cmath>

namespace Catalogue {

namespace {

constexpr Tri unlimited = {u"unlimited", u"неограниченно", u"neribotai"};
constexpr Tri kilograms = {u" kg ", u" кг ", u" kg "};
constexpr Tri grams = {u" g", u" г", u" g"};

constexpr double exactIntegerLimit = 9007199254740992.0; // 2^53

} // namespace

KilogramsAndGrams splitGrams(double grams) {
    const double wholeKg = std::floor(grams / 1000);
    if (std::abs(grams) >= exactIntegerLimit)
        return {wholeKg, 0};
    return {wholeKg, grams - 1000 * wholeKg};
}

std::optional<QString> perDayAmountText(double kcalPer100g, double need, int languageIndex,
                                        const NumberFormat& numbers) {
    if (!isLanguage(languageIndex))
        return std::nullopt;
    const double amountInKg = kcalPer100g == 0 ? 0 : need / kcalPer100g * 0.1;
    if (amountInKg == 0 || !std::isfinite(amountInKg))
        return textIn(languageIndex, unlimited);
    const KilogramsAndGrams amount = splitGrams(NumberText::roundHalfEven(amountInKg * 1000));
    const QString kg = numbers.text(amount.wholeKg) + *textIn(languageIndex, kilograms);
    const QString g = numbers.text(amount.restGrams) + *textIn(languageIndex, grams);
    if (amount.wholeKg == 0)
        return g;
    if (amount.restGrams == 0)
        return kg;
    return kg + g;
}

} // namespace Catalogue
