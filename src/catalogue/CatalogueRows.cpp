// The catalogue's rows changed, each kind of change in one place: the grid, the search
// list and whether the catalogue differs from its file kept in step. Adding, editing,
// deleting, undo and recipes all change the catalogue through these.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "CatalogueLoad.h"
#include "lang/InterfaceTexts.h"
#include "platform/AppError.h"

namespace {

// The search names take the change first: where they have no room for it, the grid is left
// as it was and the handler ends with the reason.
void refuseUnless(bool named, int language) {
    if (!named)
        throw AppError(shownText(language, InterfaceTexts::catalogueNamesFull));
}

} // namespace

// A food at `row`, chosen there, with its search entry.
void TBrindavoMainForm::insertCatalogueRow(int row, const QStringList& cells) {
    refuseUnless(catalogueLoad_->names().insertAt(row, cells.value(ProductColumn::Name).toLower()),
                 shownLanguage());
    const SelectionPause pause(*this);
    ProductStringGrid->cells().insertRow(row);
    for (int column = 0; column < ProductColumn::stored; ++column)
        ProductStringGrid->setCell(column, row, cells.value(column));
    ProductStringGrid->setSelectedRow(row);
    ProductListChanged = true;
}

void TBrindavoMainForm::appendCatalogueRow(const QStringList& cells) {
    insertCatalogueRow(ProductStringGrid->rowCount(), cells);
}

// The rows below move up; the selection is the caller's to place.
void TBrindavoMainForm::removeCatalogueRow(int row) {
    const SelectionPause pause(*this);
    ProductStringGrid->cells().removeRow(row);
    catalogueLoad_->names().removeAt(row);
    ProductListChanged = true;
}

// Rows at the end, all at once: one change of the grid, however many they are.
void TBrindavoMainForm::appendCatalogueRows(const std::vector<QStringList>& rows) {
    SearchList& names = catalogueLoad_->names();
    const int first = ProductStringGrid->rowCount();
    for (size_t k = 0; k < rows.size(); ++k)
        if (!names.append(rows[k].value(ProductColumn::Name).toLower())) {
            for (size_t added = 0; added < k; ++added)
                names.removeAt(names.size() - 1);
            refuseUnless(false, shownLanguage());
        }
    TextCellModel& cells = ProductStringGrid->cells();
    cells.setRowCount(first + int(rows.size()));
    for (size_t k = 0; k < rows.size(); ++k)
        for (int column = 0; column < ProductColumn::stored; ++column)
            cells.setCell(column, first + int(k), rows[k].value(column));
    ProductListChanged = true;
}

// The last rows gone, as undoing an import takes them back.
void TBrindavoMainForm::removeLastCatalogueRows(int count) {
    const SelectionPause pause(*this);
    const int rows = ProductStringGrid->rowCount();
    ProductStringGrid->cells().setRowCount(rows - count);
    SearchList& names = catalogueLoad_->names();
    for (int k = 0; k < count; ++k)
        names.removeAt(names.size() - 1);
    ProductListChanged = true;
}

void TBrindavoMainForm::setCatalogueCell(int column, int row, const QString& text) {
    if (column == ProductColumn::Name)
        refuseUnless(catalogueLoad_->names().replaceAt(row, text.toLower()), shownLanguage());
    ProductStringGrid->setCell(column, row, text);
    ProductListChanged = true;
}

QStringList TBrindavoMainForm::catalogueRow(int row) const {
    QStringList cells;
    for (int column = 0; column < ProductColumn::stored; ++column)
        cells.append(ProductStringGrid->cell(column, row));
    return cells;
}

TBrindavoMainForm::SelectionPause::SelectionPause(TBrindavoMainForm& form)
    : form_(form), followed_(bool(form.productSelection_)) {
    form_.unhookProductSelection();
}

TBrindavoMainForm::SelectionPause::~SelectionPause() {
    if (followed_)
        form_.hookProductSelection();
}
