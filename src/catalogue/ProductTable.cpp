// The catalogue grid: loading and saving its product list file, its columns, the
// per-day amounts and the response to choosing a food: LoadProductList, SaveProductList,
// FillPerDayColumn, ShowFullDetails, KgKcalSwitchSwitch, ProductStringGridSelectCell.
#include "app/Brindavo_main_unit.h"

#include "PerDayAmount.h"
#include "ProductListFile.h"
#include "SearchList.h"
#include "lang/InterfaceTexts.h"
#include "platform/AppError.h"
#include "platform/FileIO.h"
#include "platform/NumberText.h"
#include "platform/TextLines.h"

#include <QCoreApplication>
#include <QHash>

namespace {

enum Column { NameColumn = 0, KcalColumn = 1, PerDayColumn = 5 };

} // namespace

// A file that cannot be opened gives the message of a missing list, one that cannot be
// read an error box; either way the window goes on with an empty catalogue.
void TBrindavoMainForm::LoadProductList() {
    if (const auto progress = textIn(LanguageIndex, InterfaceTexts::loadingProductList)) {
        CurrentProductText->setText(*progress);
        CurrentProductListFileName = ProductListFileNames[LanguageIndex - 1];
    }
    QCoreApplication::processEvents(); // paint the progress text before the work starts
    const QString& path = CurrentProductListFileName;
    FileIO::ReadResult file = FileIO::readFile(path, ProductListFile::maxFileBytes);
    if (file.problem == FileIO::ReadResult::Problem::CannotOpen)
        dialogs_.showMessage(QStringLiteral("Error: Unable to find product list file file\n") +
                             path);
    else if (!file.ok())
        dialogs_.showError(file.message(path));
    // The fields point into the UTF-8 text, which may be far larger than a legacy file.
    std::optional<QByteArray> utf8 =
        TextLines::toUtf8(std::move(file.bytes), ProductListFile::maxFileBytes);
    if (!utf8) {
        dialogs_.showError(
            FileIO::ReadResult{{}, FileIO::ReadResult::Problem::TooLarge, {}}.message(path));
        utf8.emplace();
    }
    ProductListFile::Table table = ProductListFile::parse(std::move(*utf8));
    ProductListText = table.text; // shared with the grid's cells, not copied
    *ProductSearchList = ProductListFile::searchListOf(table);
    ProductSearchList->prepareFolded();
    std::vector<std::vector<TextRef>> columns(std::make_move_iterator(table.fields.begin()),
                                              std::make_move_iterator(table.fields.end()));
    ProductStringGrid->cells().resetRows(table.rows, table.text, std::move(columns));
    FillPerDayColumn();
}

void TBrindavoMainForm::SaveProductList() {
    if (!ProductListChanged)
        return;
    if (isLanguage(LanguageIndex)) {
        const QString& path = ProductListFileNames[LanguageIndex - 1];
        const TextCellModel& cells = ProductStringGrid->cells();
        const QByteArrayView loaded = ProductListText;
        const TextLines::WriteResult written =
            TextLines::writeUtf8File(path, [&cells, loaded](QIODevice& file) {
                return ProductListFile::writeText(
                    cells.rowCount(),
                    [&cells](int field, int row) { return cells.cellUtf8(field, row); }, file,
                    loaded);
            });
        if (!written.ok)
            throw AppError(written.message(path));
    }
    ProductListChanged = false;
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
    std::vector<TextRef> refs(static_cast<size_t>(rows));
    QHash<QByteArrayView, TextRef> made;
    for (int row = 0; row < rows; ++row) {
        const QByteArrayView kcal = cells.cellUtf8(KcalColumn, row);
        auto known = made.constFind(kcal);
        if (known == made.constEnd()) {
            const QByteArray text =
                Catalogue::perDayAmountText(numbers.toReal(QString::fromUtf8(kcal), 0),
                                            CaloriesPerDayToMaintainWeight, LanguageIndex, numbers)
                    ->toUtf8();
            known = made.insert(kcal, {quint32(texts.size()), quint32(text.size())});
            texts.append(text);
        }
        refs[size_t(row)] = *known;
    }
    ProductStringGrid->cells().setColumnCells(PerDayColumn, texts, std::move(refs));
}

void TBrindavoMainForm::ShowFullDetails(int mode) {
    if (mode != 0 && mode != 1)
        return;
    ProductStringGrid->setColumnWidth(NameColumn, ProductNameListColumnWidth);
    for (int column = 1; column <= 4; ++column) {
        ProductStringGrid->setColumnVisible(column, mode == 1);
        if (mode == 1)
            ProductStringGrid->setColumnWidth(column, 100);
    }
    ProductStringGrid->setColumnVisible(PerDayColumn, true);
    ProductStringGrid->setColumnWidth(PerDayColumn, 200);
    ProductStringGrid->fitColumnsToHeaders();
}

void TBrindavoMainForm::KgKcalSwitchSwitch() {
    ShowFullDetails(KgKcalSwitch->isChecked() ? 1 : 0);
}

void TBrindavoMainForm::ProductStringGridSelectCell(int /*column*/, int row) {
    if (ProductCellEditing)
        return;
    CurrentProductText->setText(ProductStringGrid->cell(NameColumn, row));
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
