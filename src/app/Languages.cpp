// Switching the interface language and setting every text of the window in it:
// LanguageComboBoxChange, ApplyLanguage.
#include "form/Brindavo_main_unit.h"

#include "lang/InterfaceTexts.h"

#include <QScopeGuard>
#include <QUndoStack>

void TBrindavoMainForm::LanguageComboBoxChange() {
    SaveProductList(); // the catalogue goes back to the file of the language it came from
    const int item = LanguageComboBox->currentIndex();
    if (item >= 0 && item <= 2)
        LanguageIndex = item + 1;
    ApplyLanguage();
}

// A close asked for meanwhile waits until the window is whole again: closing saves the
// catalogue, which must not be saved half loaded.
void TBrindavoMainForm::ApplyLanguage() {
    closeHeld_ = true;
    const auto release = qScopeGuard([this] { releaseHeldClose(); });
    setDialogLanguage(); // before the catalogue, whose loading may report a problem
    UndoStack->clear();  // the steps were taken in another language's catalogue
    LoadProductList();
    if (isLanguage(LanguageIndex)) {
        setWindowTitle(shownText(LanguageIndex, InterfaceTexts::caption));
        setActivityItems();
        setColumnHeaders();
        setControlTexts();
    }
    if (const QStringList about = InterfaceTexts::aboutLines(LanguageIndex); !about.isEmpty())
        AboutMemo->setPlainText(about.join(u'\n'));
    AboutMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    CurrentProductText->clear();
    labelFieldsForScreenReaders();
    showDayNutrients();
    showPlannedNeed();
    emit languageApplied(shownLanguage());
}

// Selecting the entry after the refill is a change: it recomputes the daily need.
void TBrindavoMainForm::setActivityItems() {
    QStringList items;
    for (const Translated& activity : InterfaceTexts::activities)
        items.append(shownText(LanguageIndex, activity));
    ActivityComboBox->setItems(items);
    ActivityComboBox->setCurrentIndex(ActivityType);
}

void TBrindavoMainForm::setColumnHeaders() {
    for (int column = 0; column < int(InterfaceTexts::productHeaders.size()); ++column)
        ProductStringGrid->setHeader(
            column, shownText(LanguageIndex, InterfaceTexts::productHeaders[size_t(column)]));
    for (int column = 0; column < int(InterfaceTexts::selectedHeaders.size()); ++column)
        SelectedProductstListStringGrid->setHeader(
            column, shownText(LanguageIndex, InterfaceTexts::selectedHeaders[size_t(column)]));
    // Some languages' headers are longer than the columns made for English ones.
    ProductStringGrid->fitColumnsToHeaders();
    SelectedProductstListStringGrid->fitColumnsToHeaders();
}

void TBrindavoMainForm::setControlTexts() {
    for (const InterfaceTexts::ControlText& entry : InterfaceTexts::controlTexts) {
        setCaption(findChild<QObject*>(QLatin1String(entry.control)),
                   shownText(LanguageIndex, entry.text));
    }
    for (const InterfaceTexts::ControlText& entry : InterfaceTexts::toolTips)
        if (auto* control = findChild<QWidget*>(QLatin1String(entry.control)))
            control->setToolTip(shownText(LanguageIndex, entry.text));
    SearchEdit->setPlaceholderText(shownText(LanguageIndex, InterfaceTexts::searchHint));
    MenuRecentFoods->setTitle(shownText(LanguageIndex, InterfaceTexts::recentFoodsMenu));
    setUndoTexts();
}
