// Foods of another product list file added to the catalogue: the lists that ship with the
// program, the whole USDA table among them, or any other: MenuItemImportFoodsClick.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "ProductListFile.h"
#include "lang/InterfaceTexts.h"
#include "platform/AppError.h"

#include <QFileInfo>

namespace {

QSet<QString> searchedNames(const StringGrid& grid) {
    QSet<QString> names;
    names.reserve(grid.rowCount());
    for (int food = 0; food < grid.rowCount(); ++food)
        names.insert(grid.cell(ProductColumn::Name, food).toLower());
    return names;
}

} // namespace

// The foods whose names the catalogue lacks join it at its end, in the file's order, as one
// step of undo; the user is told how many came and how many were left out.
void TBrindavoMainForm::MenuItemImportFoodsClick() {
    const int language = shownLanguage();
    const QString path =
        dialogs_.openFileName(shownText(language, InterfaceTexts::catalogueFilter), dataFolder_);
    if (path.isEmpty())
        return;
    finishLoading();
    const ProductListFile::Loaded list = ProductListFile::load(path);
    if (!list.read.ok())
        throw AppError(list.read.message(path));
    const ProductListFile::NewFoods found =
        ProductListFile::foodsNamedAnew(list.table, searchedNames(*ProductStringGrid));
    if (!found.rows.empty()) {
        const int first = ProductStringGrid->rowCount();
        appendCatalogueRows(found.rows);
        catalogueChanged({CatalogueChange::Imported, first, -1, {}, {}, found.rows});
    }
    dialogs_.showMessage(shownText(language, InterfaceTexts::importedFoods)
                             .arg(found.rows.size())
                             .arg(found.leftOut));
}
