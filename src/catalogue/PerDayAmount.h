#pragma once

#include "platform/NumberText.h"

#include <QString>

#include <optional>

// How much of one food alone covers the daily need, as "2 kg 500 g".
namespace PerDayAmount {

// The text for a food of kcalPer100g under the daily need; none for a language index
// outside 1 to 3. A food without energy (or so little that the amount is infinite)
// reads "unlimited".
std::optional<QString> perDayAmountText(double kcalPer100g, double need, int languageIndex,
                                        const NumberFormat& numbers);

// Energy given for some grams of a new food, as whole kcal per 100 g (halves to the even
// number); none for 0 g, which no energy can be spread over.
std::optional<double> kcalPer100g(double kcal, double grams);

} // namespace PerDayAmount
