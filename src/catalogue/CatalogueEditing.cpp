// Changing the catalogue from its context menu: adding a food through the new-product
// panel, editing one cell in place and deleting the selected food:
// MenuItemAddNewProductClick, AddNewProductButtonClick, CancelAddProductButtonClick,
// MenuItemEditProductClick, ProductStringGridEditingDone,
// MenuItemDeleteSelectedProductClick.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "PerDayAmount.h"
#include "ProductListFile.h"
#include "engine/SearchList.h"
#include "lang/InterfaceTexts.h"
#include "platform/NumberText.h"

namespace {

// The file format ends each field with ";": none may stand inside one.
constexpr QChar fieldEnd = u';';
constexpr QChar fieldEndReplacement = u',';

} // namespace

// A right click chooses the cell under the pointer, as a left click would, before the menu
// opens for it.
void TBrindavoMainForm::openCatalogueMenu(const QModelIndex& cell, QPoint globalPos) {
    if (cell.isValid() && cell != ProductStringGrid->currentIndex())
        ProductStringGrid->setCurrentIndex(cell);
    PopupMenuProductStringGrid->popup(globalPos);
}

void TBrindavoMainForm::MenuItemAddNewProductClick() {
    AddNewProductPanel->setVisible(true);
    AddNewProductPanel->raise();
    AddNewProductGramsEdit->setText(QStringLiteral("100"));
    focus(AddNewProductNameEdit);
}

// Grams of 0 add nothing: the user is told, and the panel stays open to mend them.
void TBrindavoMainForm::AddNewProductButtonClick() {
    const NumberFormat numbers;
    const double kcal = numbers.toReal(AddNewProductkcalEdit->text(), 0);
    const double grams = numbers.toReal(AddNewProductGramsEdit->text(), 1);
    const std::optional<double> kcalPer100g = PerDayAmount::kcalPer100g(kcal, grams);
    if (!kcalPer100g) {
        showMessageIn(InterfaceTexts::newProductGramsAboveZero);
        return focus(AddNewProductGramsEdit);
    }
    finishLoading();
    const int row = ProductStringGrid->rowCount();
    const QStringList cells = {ProductListFile::cleanName(AddNewProductNameEdit->text()),
                               numbers.text(*kcalPer100g), ProteinEdit->text(), FatEdit->text(),
                               CarbohydrateEdit->text()};
    appendCatalogueRow(cells);
    AddNewProductNameEdit->clear();
    AddNewProductkcalEdit->clear();
    AddNewProductGramsEdit->setText(QStringLiteral("100"));
    AddNewProductPanel->hide();
    catalogueChanged({CatalogueChange::Added, row, -1, {}, cells});
}

void TBrindavoMainForm::CancelAddProductButtonClick() {
    AddNewProductPanel->hide();
}

// One use of the menu allows one edit, which starts at once on the chosen cell.
void TBrindavoMainForm::MenuItemEditProductClick() {
    finishLoading();
    ProductCellEditing = true;
    ProductStringGrid->setReadOnly(false);
    const QModelIndex current = ProductStringGrid->currentIndex();
    if (current.isValid() && ProductStringGrid->selectedRow() >= 0) {
        EditedCellBefore = ProductStringGrid->cell(current.column(), current.row());
        ProductStringGrid->setFocus();
        ProductStringGrid->edit(current);
    }
}

// Quick search follows an edited name at once (the per-day amount follows the energy by itself).
void TBrindavoMainForm::ProductStringGridEditingDone(int column, int row) {
    ProductCellEditing = false;
    ProductStringGrid->setReadOnly(true);
    ProductListChanged = true;
    if (row < 0 || row >= ProductStringGrid->rowCount())
        return;
    const QString edited = ProductStringGrid->cell(column, row);
    setCatalogueCell(column, row,
                     column == ProductColumn::Name ? ProductListFile::cleanName(edited) : edited);
    if (const QString after = ProductStringGrid->cell(column, row); after != EditedCellBefore)
        catalogueChanged({CatalogueChange::Edited, row, column, {EditedCellBefore}, {after}});
}

// The number columns take what the panel's number fields take; no cell takes a ";".
QWidget* TBrindavoMainForm::makeCellEditor(QWidget* parent, int column) const {
    auto* editor = new FilteredEdit(parent);
    editor->setRefusedCharacter(fieldEnd, fieldEndReplacement);
    if (column >= ProductColumn::Kcal && column <= ProductColumn::Carbohydrate)
        editor->setAcceptedCharacters(QStringLiteral("0123456789."));
    return editor;
}

void TBrindavoMainForm::MenuItemDeleteSelectedProductClick() {
    finishLoading();
    StringGrid* grid = ProductStringGrid;
    if (grid->rowCount() == 0)
        return;
    const int selected = grid->selectedRow();
    if (selected < 0)
        return showMessageIn(InterfaceTexts::selectForDeletion);
    const auto question = textIn(LanguageIndex, InterfaceTexts::deletionQuestion);
    const QString name = grid->cell(ProductColumn::Name, selected);
    if (!dialogs_.confirm(question.value_or(QString()) + u'\n' + name + u'\n' + u'?'))
        return;
    deleteProductRow(selected);
    focus(grid);
}

// The rows below move up; the selection stays at the same place, now on the food that
// followed, without naming it. Deleting the last row moves the selection to the new
// last row, which is then chosen as by the user.
void TBrindavoMainForm::deleteProductRow(int row) {
    const QStringList cells = catalogueRow(row);
    removeCatalogueRow(row);
    const int rows = ProductStringGrid->rowCount();
    {
        const SelectionPause pause(*this);
        ProductStringGrid->setSelectedRow(std::min(row, rows - 1));
    }
    if (row == rows && rows > 0)
        ProductStringGridSelectCell(ProductStringGrid->currentIndex().column(), rows - 1);
    catalogueChanged({CatalogueChange::Deleted, row, -1, cells, {}});
}
