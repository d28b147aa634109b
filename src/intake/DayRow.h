#pragma once

// A row of the day's list as it leaves the grid and comes back to it: the cells as shown and
// the food's values per 100 g where the catalogue gave them. The diary keeps these rows, and a
// recipe is made of them.
#include <QDate>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

struct DayRow {
    QStringList cells; // name, weight as shown, kcal per 100 g, grams, kcal
    std::optional<double> protein;
    std::optional<double> fat;
    std::optional<double> carbohydrate;
    // The portion it was weighed by, where one was chosen: "1 slice" taken `portionCount`
    // times.
    std::optional<double> portionCount = {};
    QString portion = {};
};

struct RecipeEditing;
struct DaySnapshot;

// A past day in the list to be completed: its own need, and today's list set aside.
struct PastDayEditing {
    QDate day;
    double need = 0;
    std::shared_ptr<const DaySnapshot> today;
};

// The list as it stood: its rows, the day they belong to, the recipe being edited then, and
// whether the totals showed a list just cleared.
struct DaySnapshot {
    std::vector<DayRow> rows;
    QDate day;
    std::shared_ptr<const RecipeEditing> recipeEdit;
    bool cleared = false;
    std::shared_ptr<const PastDayEditing> pastDay = {};
};
