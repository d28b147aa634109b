#pragma once

#include "platform/NumberText.h"

#include <QStringList>

#include <array>
#include <optional>

// What the day's foods give besides energy: protein, fat and carbohydrate.
namespace NutrientRules {

struct Nutrients {
    double protein = 0;
    double fat = 0;
    double carbohydrate = 0;
};

// Energy per gram of each nutrient, in kcal.
inline constexpr double proteinKcalPerGram = 4;
inline constexpr double fatKcalPerGram = 9;
inline constexpr double carbohydrateKcalPerGram = 4;

// Per 100 g of a food, as its catalogue cells give them: a cell that holds no number leaves
// its nutrient unknown, never 0. A row whose food is not found knows none.
struct MakeUp {
    std::optional<double> protein;
    std::optional<double> fat;
    std::optional<double> carbohydrate;
    // All three, where all three are known: only such rows add to the day's sums.
    std::optional<Nutrients> known() const;
};
MakeUp makeUpOf(QStringView protein, QStringView fat, QStringView carbohydrate,
                const NumberFormat& numbers);
// What `grams` of a food with these values per 100 g hold; what is unknown stays so.
Nutrients inGrams(const Nutrients& per100g, double grams);
MakeUp inGrams(const MakeUp& per100g, double grams);

// The day's sum. Rows whose food the catalogue does not know add nothing but are
// counted, and so are their kilocalories, so that the figures can say they are a floor.
struct Day {
    Nutrients grams;
    double energyKcal = 0;  // of every row, known or not
    double unknownKcal = 0; // of the rows not known
    int rows = 0;
    int unknownRows = 0;

    void add(const Nutrients& rowGrams, double rowKcal);
    void addUnknown(double rowKcal);
};

// The energy each nutrient gives, in kcal: protein, fat, carbohydrate.
Nutrients energyOf(const Nutrients& grams);
// Each nutrient's share of the day's energy (the total of the day's list), in percent: the
// energy its grams give over the total; 0 while the day has no energy.
Nutrients energyShares(const Day& day);
// The shares of the chart's split: protein, fat, carbohydrate and the foods of unknown
// make-up, each of the day's energy as above.
std::array<double, 4> splitShares(const Day& day);
// "22 %", a share as both the lines and the chart show it; a dash for none that can be told.
QString shareText(double share, const NumberFormat& numbers);

// One line a nutrient, "Protein: 59 g · 22 % of the day's energy", "at least" before each
// figure while some rows are unknown, and then a line that says how many.
std::optional<QStringList> dayLines(const Day& day, int languageIndex, const NumberFormat& numbers);

} // namespace NutrientRules
