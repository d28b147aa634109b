// Quick search: typing selects the first food whose name contains the text; Enter,
// leaving the field or a find button confirms the food found: SearchEditChangeTracking,
// SearchEditKeyDown, SearchEditExit, FindNextButtonClick, FindPreviousButtonClick.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "engine/SearchList.h"
#include "platform/StringGrid.h"
#include "platform/TextCellModel.h"

#include <algorithm>

QString TBrindavoMainForm::searchText() const {
    return SearchEdit->text().toLower();
}

void TBrindavoMainForm::SearchEditChangeTracking() {
    // A label repaints when cleared, empty or not; after the first letter it is empty.
    if (!CurrentProductText->text().isEmpty())
        CurrentProductText->clear();
    // The focus stays here while the selection follows the typing; the choice is made
    // when the search is confirmed.
    unhookProductSelection();
    searchWaits_ = false;
    if (!takeNames()) {
        if (const qsizetype early = foundAmongTheFirstRows(); early >= 0)
            return ProductStringGrid->setSelectedRow(int(early));
        searchWaits_ = true;
        return;
    }
    const SearchList::Match found =
        ProductSearchList->match(searchText(), 0, ProductSearchList->size(), true, false);
    if (found.best() >= 0)
        ProductStringGrid->setSelectedRow(int(found.best()));
    else
        searchWaits_ = found.foldingUnderWay;
}

// Before the names are in, the first rows' names are made here, once: a food found among
// them as typed is the one the whole list will give, as a food found as typed anywhere
// comes before any found only with its accents forgiven. They take a millisecond or two,
// on one core: rows in the file's order are read in turn, but rows sorted at load lie all
// over the text, and each costs a trip to memory.
qsizetype TBrindavoMainForm::foundAmongTheFirstRows() {
    if (!earlyNames_) {
        const bool sortedAtLoad = shownLines_ && std::get<2>(*shownLines_);
        const qsizetype firstRows = sortedAtLoad ? 2048 : 16384;
        const TextCellModel& cells = ProductStringGrid->cells();
        earlyNames_ = std::make_unique<SearchList>(SearchList::build(
            std::min<qsizetype>(firstRows, cells.rowCount()),
            [&cells](qsizetype row) { return cells.cellUtf8(ProductColumn::Name, int(row)); }));
    }
    return earlyNames_->firstAsTyped(searchText());
}

// Right after a large catalogue shows, its search list is still being made, and then its
// names folded, on another thread: a text typed meanwhile (or not found as typed) is looked
// for again as soon as they are, so that the window never waits for them between two
// keystrokes.
void TBrindavoMainForm::searchWhatWaits() {
    if (searchWaits_)
        runGuarded([this] { SearchEditChangeTracking(); });
}

// The folding announces its end from its own thread; the window outlives it, as its
// search list (and every list it lets go of) waits for its folding before it goes.
void TBrindavoMainForm::foldSearchNames() {
    ProductSearchList->prepareFolded([this] {
        QMetaObject::invokeMethod(this, &TBrindavoMainForm::searchWhatWaits, Qt::QueuedConnection);
    });
}

void TBrindavoMainForm::SearchEditKeyDown(quint16& key, char16_t& /*character*/) {
    if (key != KeyCode::Enter)
        return;
    const int row = ProductStringGrid->selectedRow();
    if (row < 0)
        return;
    hookProductSelection();
    confirmFoundProduct(row);
    focus(ProductGEdit);
}

void TBrindavoMainForm::SearchEditExit() {
    hookProductSelection();
    const int row = ProductStringGrid->selectedRow();
    if (row >= 0)
        CurrentProductText->setText(ProductStringGrid->cell(ProductColumn::Name, row));
    resetWeightFields();
}

void TBrindavoMainForm::FindNextButtonClick() {
    findAround(true);
}

void TBrindavoMainForm::FindPreviousButtonClick() {
    findAround(false);
}

// Looks once around the ends of the table, the selected row last: after the rows past it
// hold no match, only the rows up to it are left to look at. A name that holds the text
// as typed anywhere in the table wins over every name that holds it only without its
// accents.
void TBrindavoMainForm::findAround(bool forward) {
    const int selected = ProductStringGrid->selectedRow();
    if (selected < 0)
        return;
    finishLoading();
    unhookProductSelection();
    const QString needle = searchText();
    const qsizetype rows = ProductSearchList->size();
    const SearchList& names = *ProductSearchList;
    const SearchList::Match ahead = forward ? names.match(needle, selected + 1, rows, true)
                                            : names.match(needle, 0, selected, false);
    qsizetype hit = ahead.asTyped;
    if (hit < 0) {
        const SearchList::Match behind = forward ? names.match(needle, 0, selected + 1, true)
                                                 : names.match(needle, selected, rows, false);
        hit = behind.asTyped >= 0 ? behind.asTyped
                                  : (ahead.folded >= 0 ? ahead.folded : behind.folded);
    }
    if (hit >= 0)
        ProductStringGrid->setSelectedRow(int(hit));
    hookProductSelection();
    confirmFoundProduct(ProductStringGrid->selectedRow());
    focus(ProductGEdit);
}

void TBrindavoMainForm::confirmFoundProduct(int row) {
    CurrentProductText->setText(ProductStringGrid->cell(ProductColumn::Name, row));
    resetWeightFields();
}
