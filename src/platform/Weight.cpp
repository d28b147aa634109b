/*
 * Rounds the kilograms one of two ways and takes the grams from what is left.
 */
#include "Weight.h"

#include <cmath>

namespace Weight {

namespace {

KilogramsAndGrams withRest(double grams, double wholeKg) {
    if (std::abs(grams) >= exactGramsLimit)
        return {wholeKg, 0};
    return {wholeKg, grams - 1000 * wholeKg};
}

} // namespace

// -1500 gives -2 and 500.
KilogramsAndGrams splitDown(double grams) {
    return withRest(grams, std::floor(grams / 1000));
}

// -1500 gives -1 and -500.
KilogramsAndGrams splitTowardZero(double grams) {
    return withRest(grams, std::trunc(grams / 1000));
}

} // namespace Weight
