// "Export as CSV…" in the day list's menu: the day's list with its nutrients, as a
// spreadsheet reads them.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"
#include "intake/NutrientRules.h"

#include "lang/InterfaceTexts.h"
#include "platform/CsvText.h"

namespace {

QString header(int languageIndex, const Tri& text) {
    return textIn(languageIndex, text).value_or(QString());
}

} // namespace

// The columns of the list as shown, the hidden grams among them, then the row's nutrients,
// each left empty where the catalogue does not know it.
void TBrindavoMainForm::MenuItemExportDayListCsvClick() {
    using namespace InterfaceTexts;
    const NumberFormat numbers;
    const int language = LanguageIndex;
    QList<QStringList> rows = {
        {header(language, selectedHeaders[0]), header(language, selectedHeaders[1]),
         header(language, selectedHeaders[2]), header(language, gramsHeader),
         header(language, selectedHeaders[4]), header(language, productHeaders[2]),
         header(language, productHeaders[3]), header(language, productHeaders[4])}};
    const StringGrid* list = SelectedProductstListStringGrid;
    for (int row = 0; row < list->rowCount(); ++row) {
        QStringList cells = {csvText(list->cell(DayColumn::Name, row)),
                             csvText(list->cell(DayColumn::WeightShown, row))};
        for (int column = DayColumn::KcalPer100g; column < DayColumn::count; ++column)
            cells.append(csvNumber(list->cell(column, row), numbers));
        const Nutrition::MakeUp eaten =
            Nutrition::inGrams(size_t(row) < DayListNutrients.size() ? DayListNutrients[size_t(row)]
                                                                     : Nutrition::MakeUp(),
                               numbers.toReal(list->cell(DayColumn::Grams, row), 0));
        for (const std::optional<double>& grams : {eaten.protein, eaten.fat, eaten.carbohydrate})
            cells << (grams ? csvNumber(*grams) : QString());
        rows.append(cells);
    }
    writeCsv(rows);
}
