#pragma once

#include "platform/NumberText.h"

#include <QString>

#include <optional>

// How much of one food alone covers the daily need, as "2 kg 500 g".
namespace Catalogue {

struct KilogramsAndGrams {
    double wholeKg;
    double restGrams; // 0 to 999
};

// Splits whole grams into whole kilograms (rounded toward minus infinity) and the rest.
// Past 2^53 grams doubles hold no single grams any more, and the rest is 0.
KilogramsAndGrams splitGrams(double grams);

// The text for a food of kcalPer100g under the daily need; none for a language index
// outside 1 to 3. A food without energy (or so little that the amount is infinite)
// reads "unlimited".
std::optional<QString> perDayAmountText(double kcalPer100g, double need, int languageIndex,
                                        const NumberFormat& numbers);

} // namespace Catalogue
