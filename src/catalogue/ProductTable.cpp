// The catalogue grid: loading and saving its product list file, its columns, the
// per-day amounts and the response to choosing a food: LoadProductList, SaveProductList,
// FillPerDayColumn, ShowFullDetails, KgKcalSwitchSwitch, ProductStringGridSelectCell.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "CatalogueLoad.h"
#include "PerDayAmount.h"
#include "ProductListFile.h"
#include "lang/InterfaceTexts.h"
#include "platform/AppError.h"
#include "platform/FileIO.h"
#include "platform/NumberText.h"
#include "platform/OffThread.h"
#include "platform/TextLines.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

namespace {

// Paints the progress text before the work starts. What the user types or clicks
// meanwhile waits until the catalogue is in: a handler run in the middle of the load, a
// change of language above all, would act on a grid about to be replaced.
void paintProgress() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Over the whole window while it holds the user's input back, the personal-data panel of
// a first start included, which covers the loading line.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The grid's columns, taken from the table.
std::vector<PackedRefs> columnsOf(ProductListFile::Table& table) {
    return {std::make_move_iterator(table.fields.begin()),
            std::make_move_iterator(table.fields.end())};
}

} // namespace

// A file that cannot be opened gives the message of a missing list, one that cannot be
// read an error box; either way the window goes on with an empty catalogue.
void TBrindavoMainForm::LoadProductList() {
    catalogueLoad_->drop(); // the catalogue it was finishing is about to be replaced
    if (const auto progress = textIn(LanguageIndex, InterfaceTexts::loadingProductList)) {
        CurrentProductText->setText(*progress);
        CurrentProductListFileName = ProductListFileNames[LanguageIndex - 1];
    }
    const QString path = CurrentProductListFileName;
    if (isLongLoad(path))
        return loadShowingProgress(path);
    ProductListFile::Loaded list = loadHere(path);
    reportUnreadList(list.read, path);
    showTable(list.table);
    catalogueLoad_->takeWhole(list.table.text, std::move(list.searchList));
    FillPerDayColumn();
}

void TBrindavoMainForm::showTable(ProductListFile::Table& table) {
    ProductStringGrid->cells().resetRows(table.rows, table.text, columnsOf(table));
}

// A file too large to load at all is refused at once, with no need to show progress.
bool TBrindavoMainForm::isLongLoad(const QString& path) const {
    const qint64 bytes = QFileInfo(path).size();
    return bytes > longLoadBytes_ && bytes <= ProductListFile::maxFileBytes;
}

ProductListFile::Loaded TBrindavoMainForm::loadHere(const QString& path) {
    paintProgress();
    return ProductListFile::load(path);
}

// A large catalogue shows as soon as its lines are read and in order: the grid cuts the
// cells it shows from them, and the search list, then the fields, follow from another
// thread, made while the grid is painted. Meanwhile a search typed is answered once the
// names are in.
void TBrindavoMainForm::loadShowingProgress(const QString& path) {
    ProductListFile::Lines lines = readShowingProgress(path);
    reportUnreadList(lines.read, path);
    ProductStringGrid->cells().resetLines(lines.text, lines.lines, lines.order,
                                          ProductListFile::fieldCount);
    catalogueLoad_->begin(std::move(lines));
    FillPerDayColumn();
}

// The window, on screen from the start, shows that it is loading and keeps answering.
ProductListFile::Lines TBrindavoMainForm::readShowingProgress(const QString& path) {
    emit longLoadBegun();
    const WaitCursor waiting;
    BusyBar bar(CurrentProductText);
    bar.setObjectName(QStringLiteral("LoadingProgressBar"));
    paintProgress();
    return runOffThread([path] { return ProductListFile::readLines(path); });
}

void TBrindavoMainForm::finishLoading() {
    if (std::optional<ProductListFile::Cut> cut = catalogueLoad_->finish())
        takeCut(std::move(*cut));
}

// The cells stay as they show, unless the rows shown in the file's order were not sorted
// after all: then they are shown sorted, the selected food still selected, and their names
// searched in their new order. Whatever changes the catalogue takes the cut first; a grid
// changed without it keeps its change, and its names are searched as they now stand.
void TBrindavoMainForm::takeCut(ProductListFile::Cut cut) {
    TextCellModel& cells = ProductStringGrid->cells();
    if (!cells.holdsUncutLines())
        return catalogueLoad_->renameFrom(cells, ProductColumn::Name);
    ProductListFile::Table& table = cut.table;
    if (!cut.reorder) {
        cells.takeCutColumns(table.text, columnsOf(table));
        return catalogueLoad_->cutTaken(table.text, std::nullopt); // the names are the rows'
    }
    const int selected = ProductStringGrid->selectedRow();
    cells.resetRows(table.rows, table.text, columnsOf(table));
    reselectMovedRow(selected, *cut.reorder);
    catalogueLoad_->cutTaken(table.text, std::move(cut.searchList));
}

// The row shown at `shown` before the rows were sorted, found again in `order` (the line
// of each row, the shown rows having been the lines in turn), with no sign of a new choice.
void TBrindavoMainForm::reselectMovedRow(int shown, const std::vector<size_t>& order) {
    const auto moved = std::find(order.begin(), order.end(), size_t(shown));
    if (shown < 0 || moved == order.end())
        return;
    const SelectionPause pause(*this);
    ProductStringGrid->setSelectedRow(int(moved - order.begin()));
}

void TBrindavoMainForm::reportUnreadList(const FileIO::ReadResult& read, const QString& path) {
    if (read.problem == FileIO::ReadResult::Problem::CannotOpen)
        dialogs_.showMessage(QStringLiteral("Error: Unable to find product list file file\n") +
                             path);
    else if (!read.ok())
        dialogs_.showError(read.message(path));
}

void TBrindavoMainForm::SaveProductList() {
    if (!ProductListChanged)
        return;
    finishLoading();
    if (isLanguage(LanguageIndex))
        writeProductList(ProductListFileNames[LanguageIndex - 1]);
    ProductListChanged = false;
}

// The catalogue as the grid holds it, to `path`; an error ends the handler with its message.
void TBrindavoMainForm::writeProductList(const QString& path) {
    const TextCellModel& cells = ProductStringGrid->cells();
    const QByteArrayView loaded = catalogueLoad_->text();
    const TextLines::WriteResult written =
        TextLines::writeUtf8File(path, [&cells, loaded](QIODevice& file) {
            return ProductListFile::writeText(
                cells.rowCount(),
                [&cells](int field, int row) { return cells.cellUtf8(field, row); }, file, loaded);
        });
    if (!written.ok())
        throw AppError(written.message(path));
}

// Made as the cells are shown: catalogues repeat a few hundred energy values over many
// foods, and each value's text is made once.
void TBrindavoMainForm::FillPerDayColumn() {
    if (!isLanguage(LanguageIndex))
        return;
    ProductStringGrid->cells().deriveColumn(
        ProductColumn::PerDay, ProductColumn::Kcal,
        [numbers = NumberFormat(), need = plannedNeed(),
         language = LanguageIndex](QByteArrayView kcal) {
            return PerDayAmount::perDayAmountText(numbers.toReal(QString::fromUtf8(kcal), 0), need,
                                                  language, numbers)
                ->toUtf8();
        });
}

void TBrindavoMainForm::ShowFullDetails(int mode) {
    if (mode != 0 && mode != 1)
        return;
    ProductStringGrid->setColumnWidth(ProductColumn::Name, ProductNameListColumnWidth);
    for (int column = ProductColumn::Kcal; column <= ProductColumn::Carbohydrate; ++column) {
        ProductStringGrid->setColumnVisible(column, mode == 1);
        if (mode == 1)
            ProductStringGrid->setColumnWidth(column, 100);
    }
    ProductStringGrid->setColumnVisible(ProductColumn::PerDay, true);
    ProductStringGrid->setColumnWidth(ProductColumn::PerDay, 200);
    ProductStringGrid->fitColumnsToHeaders();
}

void TBrindavoMainForm::KgKcalSwitchSwitch() {
    ShowFullDetails(KgKcalSwitch->isChecked() ? 1 : 0);
}

void TBrindavoMainForm::ProductStringGridSelectCell(int /*column*/, int row) {
    if (ProductCellEditing)
        return;
    CurrentProductText->setText(ProductStringGrid->cell(ProductColumn::Name, row));
    resetWeightFields();
    emit productChosen();
    focus(ProductGEdit);
}

void TBrindavoMainForm::hookProductSelection() {
    if (!productSelection_)
        productSelection_ = connect(ProductStringGrid, &StringGrid::selectCell, this,
                                    guarded(&TBrindavoMainForm::ProductStringGridSelectCell));
}

void TBrindavoMainForm::unhookProductSelection() {
    disconnect(productSelection_);
    productSelection_ = {};
}
