#pragma once

// A weight in whole grams split into whole kilograms and grams, as the day list, the
// per-day amounts and the weekly change show it.
namespace Weight {

// Past 2^53 a double holds no single grams any more: such a weight has no gram part.
constexpr double exactGramsLimit = 9007199254740992.0;

struct KilogramsAndGrams {
    double wholeKg;
    double restGrams;
};

// Kilograms rounded toward minus infinity; the rest lies between 0 and 999.
KilogramsAndGrams splitDown(double grams);

// Kilograms rounded toward zero; both parts carry the sign of the whole.
KilogramsAndGrams splitTowardZero(double grams);

} // namespace Weight
