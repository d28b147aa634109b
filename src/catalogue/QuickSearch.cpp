// Quick search: typing selects the first food whose name contains the text; Enter,
// leaving the field or a find button confirms the food found: SearchEditChangeTracking,
// SearchEditKeyDown, SearchEditExit, FindNextButtonClick, FindPreviousButtonClick.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "CatalogueLoad.h"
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
    CatalogueLoad& load = *catalogueLoad_;
    load.searchWaits = false;
    if (!load.takeNames()) {
        if (const qsizetype early = load.firstAsTypedAmongFirstRows(
                ProductStringGrid->cells(), ProductColumn::Name, searchText());
            early >= 0)
            return ProductStringGrid->setSelectedRow(int(early));
        load.searchWaits = true;
        return;
    }
    const SearchList::Match found =
        load.names().match(searchText(), 0, load.names().size(), SearchList::Which::First,
                           SearchList::Folding::DoNotWait);
    if (found.best() >= 0)
        ProductStringGrid->setSelectedRow(int(found.best()));
    else
        load.searchWaits = found.foldingUnderWay;
}

// Before the names are in, a food found among the first rows' names as typed is the one the
// whole list will give, as a food found as typed anywhere comes before any found only with
// its accents forgiven.
// Right after a large catalogue shows, its search list is still being made, and then its
// names folded, on another thread: a text typed meanwhile (or not found as typed) is looked
// for again as soon as they are, so that the window never waits for them between two
// keystrokes.
void TBrindavoMainForm::searchWhatWaits() {
    if (catalogueLoad_->searchWaits)
        runGuarded([this] { SearchEditChangeTracking(); });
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
    emit productChosen();
}

void TBrindavoMainForm::FindNextButtonClick() {
    findAround(Direction::Forward);
}

void TBrindavoMainForm::FindPreviousButtonClick() {
    findAround(Direction::Backward);
}

// Looks once around the ends of the table, the selected row last: after the rows past it
// hold no match, only the rows up to it are left to look at. A name that holds the text
// as typed anywhere in the table wins over every name that holds it only without its
// accents.
void TBrindavoMainForm::findAround(Direction direction) {
    const bool forward = direction == Direction::Forward;
    const int selected = ProductStringGrid->selectedRow();
    if (selected < 0)
        return;
    finishLoading();
    unhookProductSelection();
    const QString needle = searchText();
    const SearchList& names = catalogueLoad_->names();
    const qsizetype rows = names.size();
    const SearchList::Match ahead =
        forward ? names.match(needle, selected + 1, rows, SearchList::Which::First)
                : names.match(needle, 0, selected, SearchList::Which::Last);
    qsizetype hit = ahead.asTyped;
    if (hit < 0) {
        const SearchList::Match behind =
            forward ? names.match(needle, 0, selected + 1, SearchList::Which::First)
                    : names.match(needle, selected, rows, SearchList::Which::Last);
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
    emit productChosen();
}
