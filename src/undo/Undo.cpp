// Undo and redo of what the user changes in the two grids: adding, editing in place and
// deleting foods of the catalogue; adding, removing, clearing and adding a saved list to the
// day's list, which the diary follows. A text field keeps its own undo of typing: its
// shortcut wins while it has the keyboard. The history ends with the program and at a
// change of language, whose catalogue is another file.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "catalogue/engine/SearchList.h"
#include "intake/DayRow.h"
#include "lang/InterfaceTexts.h"
#include "platform/UndoStep.h"

#include <QUndoStack>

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
        named(shownText(language, InterfaceTexts::undoItem), UndoStack->undoText()));
    MenuItemRedo->setText(
        named(shownText(language, InterfaceTexts::redoItem), UndoStack->redoText()));
}

// The step's name: the button or menu item that made the change, as it reads now.
QString TBrindavoMainForm::dayStepName(DayChange what) const {
    switch (what) {
    case DayChange::Added:
        return AddProductButton->text();
    case DayChange::Deleted:
        return DeleteProductButton->text();
    case DayChange::Cleared:
        return ClearButton->text();
    case DayChange::ListLoaded:
        return MenuItemLoadSelectedProductsList->text();
    case DayChange::DiaryDayAdded:
        return shownText(shownLanguage(), InterfaceTexts::diaryAddToToday);
    case DayChange::PastDayBegun:
        return shownText(shownLanguage(), InterfaceTexts::completeThisDay);
    case DayChange::PastDayEnded:
        return shownText(shownLanguage(), InterfaceTexts::backToToday);
    case DayChange::RecipeEditBegun:
        return MenuItemEditRecipe->text();
    case DayChange::Restored:
        break;
    }
    return {};
}

// The change already made, as one step: the list before it and as it stands now. A list put
// back by undo itself is no new step.
void TBrindavoMainForm::pushDayChange(DayChange what,
                                      const std::shared_ptr<const DaySnapshot>& before) {
    if (what == DayChange::Restored || std::exchange(DayStepForgotten, false))
        return;
    const auto after = daySnapshot();
    UndoStack->push(new UndoStep(
        dayStepName(what).remove(u'&'),
        [this, before] { runGuarded([&] { restoreDay(*before); }); },
        [this, after] { runGuarded([&] { restoreDay(*after); }); }));
}

// A change of the catalogue as one step: a food added, a cell edited or a food deleted,
// undone and done again through the catalogue's own changes of a row.
void TBrindavoMainForm::pushCatalogueStep(const CatalogueStep& step) {
    const auto unchoose = [this] {
        const SelectionPause pause(*this);
        ProductStringGrid->setSelectedRow(-1);
    };
    std::function<void()> undo;
    std::function<void()> redo;
    QAction* named = MenuItemEditProduct;
    switch (step.what) {
    case CatalogueChange::Added:
        named = MenuItemAddNewProduct;
        undo = [=, this] { removeCatalogueRow(step.row), unchoose(); };
        redo = [=, this] { insertCatalogueRow(step.row, step.after); };
        break;
    case CatalogueChange::Deleted:
        named = MenuItemDeleteSelectedProduct;
        undo = [=, this] { insertCatalogueRow(step.row, step.before); };
        redo = [=, this] { removeCatalogueRow(step.row), unchoose(); };
        break;
    case CatalogueChange::Edited:
        undo = [=, this] { setCatalogueCell(step.column, step.row, step.before.value(0)); };
        redo = [=, this] { setCatalogueCell(step.column, step.row, step.after.value(0)); };
        break;
    case CatalogueChange::Imported:
        named = MenuItemImportFoods;
        undo = [=, this] { removeLastCatalogueRows(int(step.rows.size())), unchoose(); };
        redo = [=, this] { appendCatalogueRows(step.rows), unchoose(); };
        break;
    }
    UndoStack->push(new UndoStep(
        named->text().remove(u'&').remove(u'…'), [this, undo] { runGuarded(undo); },
        [this, redo] { runGuarded(redo); }));
}
