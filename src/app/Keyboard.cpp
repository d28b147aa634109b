// What a keyboard alone can do: the keys of the grids' menu items, Delete in the day's list,
// and a Tab cycle that reaches every control in sight and none hidden behind a panel.
#include "form/Brindavo_main_unit.h"

#include <QApplication>
#include <QRadioButton>

#include <algorithm>

namespace {

// The key works while the grid itself has the keyboard, not while one of its cells is
// being edited, and the menu shows it beside the item.
void bindKey(QAction* action, QWidget* grid, const QKeySequence& key) {
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    grid->addAction(action);
}

} // namespace

void TBrindavoMainForm::bindKeys() {
    bindKey(MenuItemEditProduct, ProductStringGrid, QKeySequence(Qt::Key_F2));
    bindKey(MenuItemDeleteSelectedProduct, ProductStringGrid, QKeySequence::Delete);
    bindKey(MenuItemAddNewProduct, ProductStringGrid, QKeySequence(Qt::Key_Insert));
    bindKey(MenuItemLoadSelectedProductsList, SelectedProductstListStringGrid, QKeySequence::Open);
    bindKey(MenuItemSaveSelectedProductsList, SelectedProductstListStringGrid, QKeySequence::Save);
    auto* deleteRow = new QAction(SelectedProductstListStringGrid);
    deleteRow->setObjectName(QStringLiteral("DayListDeleteRowAction"));
    bindKey(deleteRow, SelectedProductstListStringGrid, QKeySequence::Delete);
    connect(deleteRow, &QAction::triggered, this,
            guarded(&TBrindavoMainForm::DeleteProductButtonClick));
}

// A floating panel lies in front of the controls beneath it: while it shows, they cannot
// be reached, by the mouse or by Tab.
bool TBrindavoMainForm::coveredByPanel(const QWidget* control) const {
    for (const QWidget* panel : {CalculateBMRPanel, AddNewProductPanel}) {
        if (!panel->isVisible() || panel == control || panel->isAncestorOf(control))
            continue;
        const QRect covered(panel->mapToGlobal(QPoint(0, 0)), panel->size());
        if (covered.intersects(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())))
            return true;
    }
    return false;
}

namespace {

// A group of radio buttons is one stop of Tab, its checked button, whichever way Tab goes;
// the arrow keys choose within it.
bool uncheckedInAChosenGroup(const QWidget* control) {
    const auto* radio = qobject_cast<const QRadioButton*>(control);
    if (!radio || radio->isChecked() || !radio->autoExclusive() || !radio->parentWidget())
        return false;
    const QList<QRadioButton*> group =
        radio->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(group.begin(), group.end(),
                       [](const QRadioButton* other) { return other->isChecked(); });
}

} // namespace

bool TBrindavoMainForm::takesTabFocus(const QWidget* control) const {
    return control->window() == this && (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           control->isVisible() && control->isEnabled() && !control->focusProxy() &&
           !uncheckedInAChosenGroup(control) && !coveredByPanel(control);
}

// Qt's own cycle would stop at controls hidden behind a panel.
bool TBrindavoMainForm::focusNextPrevChild(bool next) {
    QWidget* from = QApplication::focusWidget();
    if (!from || from->window() != this)
        from = this;
    QWidget* control = from;
    do {
        control = next ? control->nextInFocusChain() : control->previousInFocusChain();
        if (takesTabFocus(control)) {
            control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (control != from);
    return false;
}
