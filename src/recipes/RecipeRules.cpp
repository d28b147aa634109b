/*
 * Sums what each ingredient brings to the pot and spreads the sum over the cooked weight. dishOf()
 * sums the energy itself and has per100gOfDish() do each nutrient, chosen by a pointer to member.
 * It tests the weight first, so the helper divides without a test of its own.
 */
#include "RecipeRules.h"

#include <cmath>

namespace RecipeRules {

namespace {

// What the ingredients give of one nutrient per 100 g of the dish; none if one is unknown.
std::optional<double> per100gOfDish(const std::vector<Ingredient>& ingredients,
                                    std::optional<double> Ingredient::*nutrient,
                                    double cookedGrams) {
    double grams = 0;
    for (const Ingredient& ingredient : ingredients) {
        const std::optional<double>& per100g = ingredient.*nutrient;
        if (!per100g)
            return std::nullopt;
        grams += *per100g * ingredient.grams / 100;
    }
    // Scaled by 10 around the rounding to keep one decimal: 18 g in 700 g cooked is 2.571, rounded
    // as 26, giving 2.6.
    return NumberText::roundHalfEven(grams / cookedGrams * 100 * 10) / 10;
}

} // namespace

double rawGrams(const std::vector<Ingredient>& ingredients) {
    double grams = 0;
    for (const Ingredient& ingredient : ingredients)
        grams += ingredient.grams;
    return grams;
}

std::optional<Dish> dishOf(const std::vector<Ingredient>& ingredients, double cookedGrams) {
    // Put as a negation so that NaN is refused too.
    if (!(cookedGrams > 0))
        return std::nullopt;
    double kcal = 0;
    for (const Ingredient& ingredient : ingredients)
        kcal += ingredient.kcalPer100g * ingredient.grams / 100;
    Dish dish;
    dish.kcalPer100g = NumberText::roundHalfEven(kcal / cookedGrams * 100);
    dish.protein = per100gOfDish(ingredients, &Ingredient::protein, cookedGrams);
    dish.fat = per100gOfDish(ingredients, &Ingredient::fat, cookedGrams);
    dish.carbohydrate = per100gOfDish(ingredients, &Ingredient::carbohydrate, cookedGrams);
    return dish;
}

CookedRange cookedRange(double rawGrams) {
    // Rounded inwards to whole grams: 255 raw gives 26 to 2550.
    return {std::ceil(rawGrams / 10), std::floor(rawGrams * 10)};
}

} // namespace RecipeRules
