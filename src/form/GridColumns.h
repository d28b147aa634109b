#pragma once

// The columns of the window's two grids, by what they hold.

// A food of the catalogue (ProductStringGrid): the five fields of its line in the product
// list file, and the amount that alone would cover the day, which is never stored.
namespace ProductColumn {
enum : int { Name = 0, Kcal = 1, Protein = 2, Fat = 3, Carbohydrate = 4, PerDay = 5 };
constexpr int count = 6;
constexpr int stored = 5;
} // namespace ProductColumn

// A row of the day's list (SelectedProductstListStringGrid), stored whole in a day-list
// file: the food's name, its weight as shown, its energy per 100 g, its weight in grams
// (a hidden column) and its energy.
namespace DayColumn {
enum : int { Name = 0, WeightShown = 1, KcalPer100g = 2, Grams = 3, RowKcal = 4 };
constexpr int count = 5;
} // namespace DayColumn
