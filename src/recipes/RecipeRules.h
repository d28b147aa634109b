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

} // namespace RecipeRules
