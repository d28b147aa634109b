// "Export as CSV…" in the catalogue's menu: every food as a spreadsheet reads it.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "lang/InterfaceTexts.h"
#include "platform/CsvText.h"

// Builds the whole table in memory, a head row in the shown language and then the foods in the
// grid's order, before writeCsv gets it. Columns from ProductColumn::stored on are left out.
void TBrindavoMainForm::MenuItemExportCatalogueCsvClick() {
    const NumberFormat numbers;
    QStringList head;
    for (int column = 0; column < ProductColumn::stored; ++column)
        head.append(shownText(LanguageIndex, InterfaceTexts::productHeaders[size_t(column)]));
    QList<QStringList> rows = {head};
    const StringGrid* catalogue = ProductStringGrid;
    // One more for the head: 3 foods make 4 rows.
    rows.reserve(catalogue->rowCount() + 1);
    for (int food = 0; food < catalogue->rowCount(); ++food) {
        QStringList cells = {csvText(catalogue->cell(ProductColumn::Name, food))};
        for (int column = ProductColumn::Kcal; column < ProductColumn::stored; ++column)
            cells.append(csvNumber(catalogue->cell(column, food), numbers));
        rows.append(cells);
    }
    writeCsv(rows);
}
