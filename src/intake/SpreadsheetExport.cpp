// "Export as CSV…" in the day list's menu: the day's list with its nutrients, as a
// spreadsheet reads them.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"
#include "intake/NutrientRules.h"

#include "catalogue/Portions.h"
#include "lang/InterfaceTexts.h"
#include "platform/CsvText.h"

namespace {

QString header(int languageIndex, const Translated& text) {
    return shownText(languageIndex, text);
}

} // namespace

// The columns of the list as shown, the hidden grams among them, then the row's nutrients,
// each left empty where the catalogue does not know it.
void TBrindavoMainForm::MenuItemExportDayListCsvClick() {
    using namespace InterfaceTexts;
    const NumberFormat numbers;
    const int language = LanguageIndex;
    // The order must match the order in which the cells are appended below: name, weight as shown,
    // kcal per 100 g, grams, row kcal, three nutrients, portion. A column added in one place and
    // not in the other shifts the figures under the wrong headings.
    QList<QStringList> rows = {{header(language, selectedHeaders[DayColumn::Name]),
                                header(language, selectedHeaders[DayColumn::WeightShown]),
                                header(language, selectedHeaders[DayColumn::KcalPer100g]),
                                header(language, gramsHeader),
                                header(language, selectedHeaders[DayColumn::RowKcal]),
                                header(language, productHeaders[ProductColumn::Protein]),
                                header(language, productHeaders[ProductColumn::Fat]),
                                header(language, productHeaders[ProductColumn::Carbohydrate]),
                                header(language, portionHeader)}};
    const StringGrid* list = SelectedProductstListStringGrid;
    for (int row = 0; row < list->rowCount(); ++row) {
        QStringList cells = {csvText(list->cell(DayColumn::Name, row)),
                             csvText(list->cell(DayColumn::WeightShown, row))};
        // Starts after the two text columns; the rest hold figures, so they go through csvNumber
        // instead of csvText.
        for (int column = DayColumn::KcalPer100g; column < DayColumn::count; ++column)
            cells.append(csvNumber(list->cell(column, row), numbers));
        // DayListNutrients runs beside the grid by row index and holds values per 100 g. A row
        // beyond its end gets an empty MakeUp, which inGrams passes on as three unknowns, and the
        // weight then turns known values into grams eaten: 12 per 100 g at 250 g gives 30.
        const NutrientRules::MakeUp eaten = NutrientRules::inGrams(
            size_t(row) < DayListNutrients.size() ? DayListNutrients[size_t(row)]
                                                  : NutrientRules::MakeUp(),
            numbers.toReal(list->cell(DayColumn::Grams, row), 0));
        for (const std::optional<double>& grams : {eaten.protein, eaten.fat, eaten.carbohydrate})
            cells << (grams ? csvNumber(*grams) : QString());
        // The portions are a second list beside the grid, guarded in the same way.
        const DayPortion portion =
            size_t(row) < DayListPortions.size() ? DayListPortions[size_t(row)] : DayPortion();
        // A row weighed without a portion still adds an empty cell, which keeps each row as long
        // as the header.
        cells << (portion.count ? csvText(Portions::eatenText(
                                      *portion.count, portion.measure,
                                      numbers.toReal(list->cell(DayColumn::Grams, row), 0),
                                      language, numbers))
                                : QString());
        rows.append(cells);
    }
    writeCsv(rows);
}
