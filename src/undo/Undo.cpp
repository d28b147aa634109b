// Undo and redo of what the user changes in the two grids: adding, editing in place and
// deleting foods of the catalogue; adding, removing, clearing and adding a saved list to the
// day's list, which the diary follows. A text field keeps its own undo of typing: its
// shortcut wins while it has the keyboard. The history ends with the program and at a
// change of language, whose catalogue is another file.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "catalogue/engine/SearchList.h"
#include "diary/DayListRows.h"
#include "diary/DiaryStore.h"
#include "lang/InterfaceTexts.h"
#include "platform/UndoStep.h"
#include "recipes/RecipeEditing.h"

#include <QUndoStack>

// The day's list as it stood, with the day it belongs to, the recipe being edited in it if
// one was, and whether "Clear all" left it so (which shows its totals as cleared, not as
// emptied row by row).
struct DaySnapshot {
    std::vector<DiaryStore::Row> rows;
    QDate day;
    std::shared_ptr<const RecipeEditing> recipeEdit;
    bool cleared = false;
};

namespace {

// The platform's keys for the command, then those given that it lacks.
QList<QKeySequence> withKeys(QKeySequence::StandardKey command, const QList<QKeySequence>& more) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    for (const QKeySequence& key : more)
        if (!keys.contains(key))
            keys.append(key);
    return keys;
}

} // namespace

void TBrindavoMainForm::buildUndo() {
    UndoStack = new QUndoStack(this);
    MenuItemUndo = new QAction(this);
    MenuItemUndo->setObjectName(QStringLiteral("MenuItemUndo"));
    MenuItemUndo->setShortcuts(withKeys(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}));
    MenuItemRedo = new QAction(this);
    MenuItemRedo->setObjectName(QStringLiteral("MenuItemRedo"));
    // Every desktop's redo keys, whichever the platform names first.
    MenuItemRedo->setShortcuts(
        withKeys(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    for (QAction* action : {MenuItemUndo, MenuItemRedo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        addAction(action);
    }
    // After the items of the first design, which keep their places.
    for (QMenu* menu : {PopupMenuProductStringGrid, PopupMenuSelectedProductstListStringGrid}) {
        menu->addSeparator();
        menu->addAction(MenuItemUndo);
        menu->addAction(MenuItemRedo);
    }
    connect(MenuItemUndo, &QAction::triggered, UndoStack, &QUndoStack::undo);
    connect(MenuItemRedo, &QAction::triggered, UndoStack, &QUndoStack::redo);
    connect(UndoStack, &QUndoStack::canUndoChanged, MenuItemUndo, &QAction::setEnabled);
    connect(UndoStack, &QUndoStack::canRedoChanged, MenuItemRedo, &QAction::setEnabled);
    connect(UndoStack, &QUndoStack::undoTextChanged, this, &TBrindavoMainForm::setUndoTexts);
    connect(UndoStack, &QUndoStack::redoTextChanged, this, &TBrindavoMainForm::setUndoTexts);
}

// "Undo Clear all": the step named as its button or menu item is, in the language shown.
void TBrindavoMainForm::setUndoTexts() {
    const int language = shownLanguage();
    const auto named = [](const QString& prefix, const QString& step) {
        return step.isEmpty() ? prefix : prefix + u' ' + step;
    };
    MenuItemUndo->setText(
        named(*textIn(language, InterfaceTexts::undoItem), UndoStack->undoText()));
    MenuItemRedo->setText(
        named(*textIn(language, InterfaceTexts::redoItem), UndoStack->redoText()));
}

std::shared_ptr<const DaySnapshot> TBrindavoMainForm::daySnapshot() const {
    return std::make_shared<const DaySnapshot>(
        DaySnapshot{dayListRows<DiaryStore::Row>(), DiaryDay, RecipeEdit, DayListShownCleared});
}

// The change already made: the list before it and as it stands now.
void TBrindavoMainForm::pushDayChange(const QString& text,
                                      std::shared_ptr<const DaySnapshot> before) {
    if (std::exchange(DayStepForgotten, false))
        return;
    auto after = std::make_shared<const DaySnapshot>(
        DaySnapshot{dayListRows<DiaryStore::Row>(), DiaryDay, RecipeEdit, DayListShownCleared});
    UndoStack->push(new UndoStep(
        QString(text).remove(u'&'), [this, before] { runGuarded([&] { restoreDay(*before); }); },
        [this, after] { runGuarded([&] { restoreDay(*after); }); }));
}

// The list, its totals and the diary's day as they stood.
void TBrindavoMainForm::restoreDay(const DaySnapshot& snapshot) {
    SelectedProductstListStringGrid->setRowCount(0);
    DayListNutrients.clear();
    appendDayRows(snapshot.rows);
    DiaryDay = snapshot.day;
    RecipeEdit = snapshot.recipeEdit;
    SelectedProductstListStringGrid->setSelectedRow(-1);
    if (snapshot.cleared) {
        showEmptyTotals();
        if (const auto prompt = textIn(LanguageIndex, InterfaceTexts::clearedListPrompt))
            OutputText->setText(*prompt);
        showDayNutrients();
        DayListShownCleared = true;
    } else {
        RecalculateTotals();
    }
    keepDayInDiary();
}

void TBrindavoMainForm::pushCatalogueAdd(int row) {
    QStringList cells;
    for (int column = 0; column < ProductColumn::stored; ++column)
        cells.append(ProductStringGrid->cell(column, row));
    UndoStack->push(new UndoStep(
        MenuItemAddNewProduct->text().remove(u'&'),
        [this, row] { runGuarded([&] { removeCatalogueRow(row); }); },
        [this, row, cells] { runGuarded([&] { insertCatalogueRow(row, cells); }); }));
}

void TBrindavoMainForm::pushCatalogueEdit(int column, int row, const QString& before) {
    const QString after = ProductStringGrid->cell(column, row);
    UndoStack->push(new UndoStep(
        MenuItemEditProduct->text().remove(u'&'),
        [=, this] { runGuarded([&] { setCatalogueCell(column, row, before); }); },
        [=, this] { runGuarded([&] { setCatalogueCell(column, row, after); }); }));
}

void TBrindavoMainForm::pushCatalogueDelete(int row, const QStringList& cells) {
    UndoStack->push(new UndoStep(
        MenuItemDeleteSelectedProduct->text().remove(u'&'),
        [this, row, cells] { runGuarded([&] { insertCatalogueRow(row, cells); }); },
        [this, row] { runGuarded([&] { removeCatalogueRow(row); }); }));
}

// A food back in its place, chosen there, with its search entry; the
// catalogue differs from its file again, as the step undone made it.
void TBrindavoMainForm::insertCatalogueRow(int row, const QStringList& cells) {
    unhookProductSelection();
    ProductStringGrid->cells().insertRow(row);
    for (int column = 0; column < ProductColumn::stored; ++column)
        ProductStringGrid->setCell(column, row, cells.value(column));
    ProductSearchList->insertAt(row, cells.value(ProductColumn::Name).toLower());
    ProductStringGrid->setSelectedRow(row);
    hookProductSelection();
    ProductListChanged = true;
}

void TBrindavoMainForm::removeCatalogueRow(int row) {
    unhookProductSelection();
    ProductStringGrid->cells().removeRow(row);
    ProductSearchList->removeAt(row);
    ProductStringGrid->setSelectedRow(-1);
    hookProductSelection();
    ProductListChanged = true;
}

void TBrindavoMainForm::setCatalogueCell(int column, int row, const QString& text) {
    ProductStringGrid->setCell(column, row, text);
    if (column == ProductColumn::Name)
        ProductSearchList->replaceAt(row, text.toLower());
    ProductListChanged = true;
}
