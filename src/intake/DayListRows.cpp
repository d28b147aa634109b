// The day's list's rows, read from the grid and put back into it with the values per 100 g
// they were kept with: the one place where rows join or leave the list.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "DayRow.h"
#include "NutrientRules.h"
#include "lang/InterfaceTexts.h"

// Joins three stores by row index: the grid's cells, DayListNutrients and DayListPortions. The two
// side lists may be shorter than the grid, and a row past their end keeps its nutrients or portion
// unset.
std::vector<DayRow> TBrindavoMainForm::dayListRows() const {
    const StringGrid* list = SelectedProductstListStringGrid;
    std::vector<DayRow> rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        DayRow kept;
        for (int column = 0; column < DayColumn::count; ++column)
            kept.cells.append(list->cell(column, row));
        if (size_t(row) < DayListNutrients.size()) {
            const NutrientRules::MakeUp& per100g = DayListNutrients[size_t(row)];
            kept.protein = per100g.protein;
            kept.fat = per100g.fat;
            kept.carbohydrate = per100g.carbohydrate;
        }
        if (size_t(row) < DayListPortions.size()) {
            kept.portionCount = DayListPortions[size_t(row)].count;
            kept.portion = DayListPortions[size_t(row)].measure;
        }
        rows.push_back(kept);
    }
    return rows;
}

// Adds rows below those in the list, in the grid and both side lists together. Totals and
// followers are left to the caller.
void TBrindavoMainForm::appendToDayList(const std::vector<DayRow>& rows) {
    StringGrid* list = SelectedProductstListStringGrid;
    const int first = list->rowCount();
    list->setRowCount(first + int(rows.size()));
    // Brings both side lists to the old row count, so that what is pushed next lands at its row's
    // index. With 3 rows in the grid and 2 entries here, an empty third is added and the first new
    // row gets index 3.
    DayListNutrients.resize(size_t(first));
    DayListPortions.resize(size_t(first));
    for (size_t k = 0; k < rows.size(); ++k) {
        const DayRow& row = rows[k];
        for (int column = 0; column < DayColumn::count; ++column)
            list->setCell(column, first + int(k), row.cells.value(column));
        DayListNutrients.push_back(NutrientRules::MakeUp{row.protein, row.fat, row.carbohydrate});
        DayListPortions.push_back({row.portionCount, row.portion});
    }
}

// All three stores are emptied first, so the append starts at row 0 and nothing kept for an old
// row passes to a new one.
void TBrindavoMainForm::replaceDayList(const std::vector<DayRow>& rows) {
    SelectedProductstListStringGrid->setRowCount(0);
    DayListNutrients.clear();
    DayListPortions.clear();
    appendToDayList(rows);
}

// The side lists lose the same index as the grid, or every later row would take its neighbour's
// values; a list too short to reach the row has nothing to lose.
void TBrindavoMainForm::removeFromDayList(int row) {
    SelectedProductstListStringGrid->cells().removeRow(row);
    if (size_t(row) < DayListNutrients.size())
        DayListNutrients.erase(DayListNutrients.begin() + row);
    if (size_t(row) < DayListPortions.size())
        DayListPortions.erase(DayListPortions.begin() + row);
}

// Copies the rows, while the recipe and past day are shared through their pointers. Take it before
// a change, to hand to dayListChanged or restoreDay.
std::shared_ptr<const DaySnapshot> TBrindavoMainForm::daySnapshot() const {
    return std::make_shared<const DaySnapshot>(
        DaySnapshot{dayListRows(), DiaryDay, RecipeEdit, DayListShownCleared, PastDay});
}

// The list, its totals and the diary's day as they stood.
void TBrindavoMainForm::restoreDay(const DaySnapshot& snapshot) {
    replaceDayList(snapshot.rows);
    DiaryDay = snapshot.day;
    RecipeEdit = snapshot.recipeEdit;
    PastDay = snapshot.pastDay;
    // The need is derived from the past day, so the snapshot does not hold it apart.
    PastDayNeed = PastDay ? std::optional(PastDay->need) : std::nullopt;
    SelectedProductstListStringGrid->setSelectedRow(-1);
    if (snapshot.cleared)
        showClearedTotals();
    else
        RecalculateTotals();
    // Followers come last, when list and totals are back, and get no earlier snapshot here: they
    // must accept null.
    dayListChanged(DayChange::Restored, nullptr);
}
