// Saving the day's list to a ".cal" file and adding a saved one to it:
// MenuItemSaveSelectedProductsListClick, MenuItemLoadSelectedProductsListClick,
// SaveSelectedProductsList, LoadSelectedProductsList.
#include "form/Brindavo_main_unit.h"

#include "DayListFile.h"
#include "DayRow.h"
#include "IntakeRules.h"
#include "lang/InterfaceTexts.h"
#include "platform/AppError.h"
#include "platform/FileIO.h"

#include <QFileInfo>

namespace {

const QString dayListFilter = QStringLiteral("Product list files (*.cal)|*.cal");

} // namespace

void TBrindavoMainForm::MenuItemSaveSelectedProductsListClick() {
    SaveSelectedProductsList();
}

void TBrindavoMainForm::MenuItemLoadSelectedProductsListClick() {
    LoadSelectedProductsList();
}

// Writes the grid's cells as shown, without the nutrients and portions kept beside them. An empty
// list returns before any dialog opens.
void TBrindavoMainForm::SaveSelectedProductsList() {
    const StringGrid* list = SelectedProductstListStringGrid;
    if (list->rowCount() == 0)
        return;
    // pathFor settles the extension before the question about replacing, so the user is asked
    // about the file really written.
    const QString path = chooseFileToWrite(dayListFilter, DayListFile::pathFor);
    if (path.isEmpty())
        return;
    std::vector<DayListFile::Row> rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        DayListFile::Row cells;
        for (int column = 0; column < DayListFile::cellCount; ++column)
            cells.append(list->cell(column, row));
        rows.push_back(cells);
    }
    const FileIO::WriteResult written = FileIO::writeAtomically(path, DayListFile::text(rows));
    // A failed write leaves by the exception, so the folder below is remembered only after a
    // successful save.
    if (!written.ok())
        throw AppError(written.message(path));
    DayListFolder = QFileInfo(path).absolutePath();
}

// What the file held that could not be right, in one message.
void TBrindavoMainForm::tellOfCheckedRows(const IntakeRules::CheckedRows& checked, int read) {
    const int language = shownLanguage();
    QStringList told;
    // The first number is the rows refused, the second the rows read from the file: 2 refused of
    // 10 fills in 2, then 10.
    if (checked.refused > 0)
        told.append(
            shownText(language, InterfaceTexts::dayRowsRefused).arg(checked.refused).arg(read));
    if (checked.recomputed > 0)
        told.append(shownText(language, InterfaceTexts::dayRowsRecomputed).arg(checked.recomputed));
    // Both notes share one message, a line each; a file with nothing to correct shows none.
    if (!told.isEmpty())
        dialogs_.showMessage(told.join(u'\n'));
}

// The saved rows follow the ones on screen, and the totals take them in at once.
void TBrindavoMainForm::LoadSelectedProductsList() {
    const QString path = dialogs_.openFileName(dayListFilter, dayListFolder());
    if (path.isEmpty())
        return;
    // The size limit is passed to the read itself, so a larger file is turned down before any
    // parsing.
    const FileIO::ReadResult file = FileIO::readFile(path, DayListFile::maxFileBytes);
    // A file that cannot be opened is told of here, and other read problems are thrown; either way
    // the list stays as it was.
    if (file.problem == FileIO::ReadResult::Problem::CannotOpen)
        return dialogs_.showMessage(QStringLiteral("Error: Unable to find file\n") + path);
    if (!file.ok())
        throw AppError(file.message(path));
    DayListFolder = QFileInfo(path).absolutePath();
    const std::vector<DayListFile::Row> read = DayListFile::parse(file.bytes);
    const IntakeRules::CheckedRows checked = IntakeRules::checkedDayRows(read, NumberFormat());
    const std::vector<DayListFile::Row>& rows = checked.rows;
    tellOfCheckedRows(checked, int(read.size()));
    // Taken before the append, so that followers receive the list without the loaded rows.
    const auto before = daySnapshot();
    // Read before the append as well: it is the index of the first loaded row.
    const int first = SelectedProductstListStringGrid->rowCount();
    std::vector<DayRow> added;
    for (const DayListFile::Row& row : rows)
        added.push_back(DayRow{row, {}, {}, {}});
    appendToDayList(added);
    // Matching starts at the first loaded row, so rows already on screen keep the values they were
    // added with. It needs the new rows in the grid, and runs before the totals and the followers.
    matchNutrients(first);
    RecalculateTotals();
    dayListChanged(DayChange::ListLoaded, before);
}
