// The catalogue grid: loading and saving its product list file, its columns, the
// per-day amounts and the response to choosing a food: LoadProductList, SaveProductList,
// FillPerDayColumn, ShowFullDetails, KgKcalSwitchSwitch, ProductStringGridSelectCell.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "PerDayAmount.h"
#include "ProductListFile.h"
#include "engine/SearchList.h"
#include "lang/InterfaceTexts.h"
#include "platform/AppError.h"
#include "platform/FileIO.h"
#include "platform/NumberText.h"
#include "platform/OffThread.h"
#include "platform/TextLines.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>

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

} // namespace

// A file that cannot be opened gives the message of a missing list, one that cannot be
// read an error box; either way the window goes on with an empty catalogue.
void TBrindavoMainForm::LoadProductList() {
    if (const auto progress = textIn(LanguageIndex, InterfaceTexts::loadingProductList)) {
        CurrentProductText->setText(*progress);
        CurrentProductListFileName = ProductListFileNames[LanguageIndex - 1];
    }
    const QString path = CurrentProductListFileName;
    ProductListFile::Loaded list = isLongLoad(path) ? loadShowingProgress(path) : loadHere(path);
    reportUnreadList(list.read, path);
    *ProductSearchList = std::move(list.searchList);
    ProductSearchList->prepareFolded();
    ProductListFile::Table& table = list.table;
    ProductListText = table.text; // shared with the grid's cells, not copied
    std::vector<PackedRefs> columns(std::make_move_iterator(table.fields.begin()),
                                    std::make_move_iterator(table.fields.end()));
    ProductStringGrid->cells().resetRows(table.rows, table.text, std::move(columns));
    FillPerDayColumn();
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

// The window, on screen from the start, shows that it is loading and keeps answering.
ProductListFile::Loaded TBrindavoMainForm::loadShowingProgress(const QString& path) {
    showForLoading();
    const WaitCursor waiting;
    BusyBar bar(CurrentProductText);
    bar.setObjectName(QStringLiteral("LoadingProgressBar"));
    paintProgress();
    return runOffThread([path] { return ProductListFile::load(path); });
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
    if (isLanguage(LanguageIndex))
        writeProductList(ProductListFileNames[LanguageIndex - 1]);
    ProductListChanged = false;
}

// The catalogue as the grid holds it, to `path`; an error ends the handler with its message.
void TBrindavoMainForm::writeProductList(const QString& path) {
    const TextCellModel& cells = ProductStringGrid->cells();
    const QByteArrayView loaded = ProductListText;
    const TextLines::WriteResult written =
        TextLines::writeUtf8File(path, [&cells, loaded](QIODevice& file) {
            return ProductListFile::writeText(
                cells.rowCount(),
                [&cells](int field, int row) { return cells.cellUtf8(field, row); }, file, loaded);
        });
    if (!written.ok)
        throw AppError(written.message(path));
}

// Catalogues repeat a few hundred energy values over many foods: each value's text is
// made once and every row with it points to the same text.
void TBrindavoMainForm::FillPerDayColumn() {
    if (!isLanguage(LanguageIndex))
        return;
    const NumberFormat numbers;
    const TextCellModel& cells = ProductStringGrid->cells();
    const int rows = cells.rowCount();
    QByteArray texts;
    PackedRefs refs(static_cast<size_t>(rows));
    QHash<QByteArrayView, TextRef> made;
    for (int row = 0; row < rows; ++row) {
        const QByteArrayView kcal = cells.cellUtf8(ProductColumn::Kcal, row);
        auto known = made.constFind(kcal);
        if (known == made.constEnd()) {
            const QByteArray text =
                Catalogue::perDayAmountText(numbers.toReal(QString::fromUtf8(kcal), 0),
                                            CaloriesPerDayToMaintainWeight, LanguageIndex, numbers)
                    ->toUtf8();
            known = made.insert(kcal, {quint32(texts.size()), quint32(text.size())});
            texts.append(text);
        }
        refs.set(size_t(row), *known);
    }
    ProductStringGrid->cells().setColumnCells(ProductColumn::PerDay, texts, std::move(refs));
}

void TBrindavoMainForm::ShowFullDetails(int mode) {
    if (mode != 0 && mode != 1)
        return;
    ProductStringGrid->setColumnWidth(ProductColumn::Name, ProductNameListColumnWidth);
    for (int column = 1; column <= 4; ++column) {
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
