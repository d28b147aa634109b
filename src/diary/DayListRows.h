#pragma once

// The day's list's rows with their values per 100 g, read from the grid and put back into
// it: what the diary keeps, and what recipes are made of.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"
#include "intake/NutrientRules.h"

template <typename Row> std::vector<Row> TBrindavoMainForm::dayListRows() const {
    const StringGrid* list = SelectedProductstListStringGrid;
    std::vector<Row> rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        Row kept;
        for (int column = 0; column < DayColumn::count; ++column)
            kept.cells.append(list->cell(column, row));
        if (size_t(row) < DayListNutrients.size()) {
            const Nutrition::MakeUp& per100g = DayListNutrients[size_t(row)];
            kept.protein = per100g.protein;
            kept.fat = per100g.fat;
            kept.carbohydrate = per100g.carbohydrate;
        }
        rows.push_back(kept);
    }
    return rows;
}

// Rows join the list on screen with the values they were kept with.
template <typename Row> void TBrindavoMainForm::appendDayRows(const std::vector<Row>& rows) {
    StringGrid* list = SelectedProductstListStringGrid;
    const int first = list->rowCount();
    list->setRowCount(first + int(rows.size()));
    DayListNutrients.resize(size_t(first));
    for (size_t k = 0; k < rows.size(); ++k) {
        const Row& row = rows[k];
        for (int column = 0; column < DayColumn::count; ++column)
            list->setCell(column, first + int(k), row.cells.value(column));
        DayListNutrients.push_back(Nutrition::MakeUp{row.protein, row.fat, row.carbohydrate});
    }
}
