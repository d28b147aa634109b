// "Export as CSV…" in the menus of both grids: the catalogue and the day's list, with the
// day's nutrients, as a spreadsheet reads them.
#include "app/Brindavo_main_unit.h"

#include "lang/InterfaceTexts.h"
#include "platform/AppError.h"
#include "platform/CsvText.h"
#include "platform/FileIO.h"

#include <QFileInfo>

#include <cmath>

namespace {

// Spreadsheets read "." as the decimal point whatever the user's locale shows; a cell that
// is no number goes out as text.
QString plainNumber(const QString& cell, const NumberFormat& shown) {
    const double value = shown.toReal(cell, std::nan(""));
    return std::isnan(value) ? csvText(cell) : NumberFormat(QLocale::c()).text(value);
}

QString plainNumber(double value) {
    return NumberFormat(QLocale::c()).text(value);
}

QString header(int languageIndex, const Tri& text) {
    return textIn(languageIndex, text).value_or(QString());
}

} // namespace

void TBrindavoMainForm::MenuItemExportCatalogueCsvClick() {
    const NumberFormat numbers;
    QStringList head;
    for (int column = 0; column < 5; ++column)
        head.append(header(LanguageIndex, InterfaceTexts::productHeaders[size_t(column)]));
    QList<QStringList> rows = {head};
    const StringGrid* catalogue = ProductStringGrid;
    rows.reserve(catalogue->rowCount() + 1);
    for (int food = 0; food < catalogue->rowCount(); ++food) {
        QStringList cells = {csvText(catalogue->cell(0, food))};
        for (int column = 1; column < 5; ++column)
            cells.append(plainNumber(catalogue->cell(column, food), numbers));
        rows.append(cells);
    }
    writeCsv(rows);
}

// The columns of the list as shown, the hidden grams among them, then the row's nutrients,
// left empty for a food the catalogue does not know.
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
        QStringList cells = {csvText(list->cell(0, row)), csvText(list->cell(1, row))};
        for (int column = 2; column < 5; ++column)
            cells.append(plainNumber(list->cell(column, row), numbers));
        if (const auto nutrients = rowNutrients(row))
            cells << plainNumber(nutrients->protein) << plainNumber(nutrients->fat)
                  << plainNumber(nutrients->carbohydrate);
        else
            cells << QString() << QString() << QString();
        rows.append(cells);
    }
    writeCsv(rows);
}

void TBrindavoMainForm::writeCsv(const QList<QStringList>& rows) {
    const QString path = chooseFileToWrite(
        header(LanguageIndex, InterfaceTexts::csvFilter), [](const QString& chosen) {
            return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".csv") : chosen;
        });
    if (path.isEmpty())
        return;
    const FileIO::WriteResult written = FileIO::writeAtomically(path, csvBytes(rows));
    if (!written.ok)
        throw AppError(written.message(path));
    DayListFolder = QFileInfo(path).absolutePath();
}
