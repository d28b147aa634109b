#pragma once

#include "platform/NumberText.h"

#include <QString>

#include <optional>
#include <vector>

// A cooked dish made a food: its figures per 100 g of the dish as it comes out of the pot,
// from its ingredients' figures and grams.
namespace RecipeRules {

struct Ingredient {
    double grams = 0;
    double kcalPer100g = 0;
    // Per 100 g; none where the catalogue did not know the food's make-up.
    std::optional<double> protein;
    std::optional<double> fat;
    std::optional<double> carbohydrate;
};

// Per 100 g of the cooked dish: the energy rounded as the new-product panel rounds it (to
// the whole kcal, halves to even), the nutrients to a tenth of a gram; a nutrient that any
// ingredient leaves unknown is unknown in the dish.
struct Dish {
    double kcalPer100g = 0;
    std::optional<double> protein;
    std::optional<double> fat;
    std::optional<double> carbohydrate;
    bool someUnknown() const { return !protein || !fat || !carbohydrate; }
};

// The ingredients' grams together: the dish's weight before cooking gains or loses water.
double rawGrams(const std::vector<Ingredient>& ingredients);

// None for a cooked weight of 0 or less, which no dish has.
std::optional<Dish> dishOf(const std::vector<Ingredient>& ingredients, double cookedGrams);

// The cooked weights a dish of these raw grams may have: cooking may take up water or
// boil it off, but not tenfold. A weight outside is a slip of the keyboard ("1e5" typed
// into a field of digits is 15), whose figures per 100 g would be nonsense.
struct CookedRange {
    double lightest = 0;
    double heaviest = 0;
    bool holds(double grams) const { return grams >= lightest && grams <= heaviest; }
};
CookedRange cookedRange(double rawGrams);

} // namespace RecipeRules
