// The day's list of eaten foods and its totals against the daily need:
// AddProductButtonClick, DeleteProductButtonClick, ClearButtonClick, RecalculateTotals.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "DayRow.h"
#include "IntakeRules.h"
#include "NutrientRules.h"
#include "lang/InterfaceTexts.h"

#include <cmath>

void TBrindavoMainForm::AddProductButtonClick() {
    const auto before = daySnapshot();
    const NumberFormat numbers;
    EnteredKilograms = numbers.toInteger(ProductKgEdit->text(), 0);
    EnteredGrams = numbers.toInteger(ProductGEdit->text(), 0);
    const int food = ProductStringGrid->selectedRow();
    if (food < 0) {
        showMessageIn(InterfaceTexts::selectProductFirst);
        return focus(SearchEdit);
    }
    if (EnteredKilograms + EnteredGrams < 1) {
        showMessageIn(InterfaceTexts::weightAboveZero);
        return focus(ProductGEdit);
    }
    const double kcalPer100g =
        numbers.toReal(ProductStringGrid->cell(ProductColumn::Kcal, food), 0);
    if (!IntakeRules::possibleKcalPer100g(kcalPer100g))
        return dialogs_.showMessage(shownText(shownLanguage(), InterfaceTexts::energyImpossible)
                                        .arg(ProductStringGrid->cell(ProductColumn::Name, food),
                                             ProductStringGrid->cell(ProductColumn::Kcal, food)));
    const double quantity = numbers.toReal(QuantityEdit->text(), 1);
    const double weighed = 1000 * EnteredKilograms + EnteredGrams;
    const double grams = NumberText::roundHalfEven(quantity * weighed);
    if (grams < 0) { // a quantity below 0, pasted past the key filter
        showMessageIn(InterfaceTexts::weightAboveZero);
        return focus(QuantityEdit);
    }
    if (!std::isfinite(grams) || grams > IntakeRules::mostGrams) {
        showMessageIn(InterfaceTexts::weightTooLarge);
        return focus(QuantityEdit);
    }
    const IntakeRules::Weight weight = IntakeRules::splitWeight(grams);
    EnteredKilograms = weight.wholeKg;
    EnteredGrams = weight.restGrams;

    DayRow row;
    row.cells = QStringList(DayColumn::count, QString());
    row.cells[DayColumn::Name] = ProductStringGrid->cell(ProductColumn::Name, food);
    row.cells[DayColumn::KcalPer100g] = ProductStringGrid->cell(ProductColumn::Kcal, food);
    row.cells[DayColumn::WeightShown] =
        IntakeRules::weightText(weight, LanguageIndex, numbers).value_or(QString());
    row.cells[DayColumn::Grams] = numbers.text(grams);
    row.cells[DayColumn::RowKcal] = numbers.text(IntakeRules::rowEnergy(
        row.cells[DayColumn::KcalPer100g], row.cells[DayColumn::Grams], numbers));
    const NutrientRules::MakeUp per100g = catalogueNutrients(food);
    row.protein = per100g.protein;
    row.fat = per100g.fat;
    row.carbohydrate = per100g.carbohydrate;
    // The weight fields still hold the grams of the portion chosen: the row was weighed by it.
    if (!ChosenPortion.isEmpty() && weighed == ChosenPortionGrams) {
        row.portionCount = quantity;
        row.portion = ChosenPortion;
    }
    appendToDayList({row});
    RecalculateTotals();
    dayListChanged(DayChange::Added, before);
    resetWeightFields();
    SearchEdit->clear();
    focus(SearchEdit);
}

void TBrindavoMainForm::RecalculateTotals() {
    DayListShownCleared = false;
    const NumberFormat numbers;
    const TextCellModel& cells = SelectedProductstListStringGrid->cells();
    const double need = plannedNeed();
    TotalKcal = 0;
    for (int row = 0; row < cells.rowCount(); ++row)
        TotalKcal += numbers.toReal(cells.cell(DayColumn::RowKcal, row), 0);
    TotalCaloriesEdit->setText(IntakeRules::totalText(TotalKcal, numbers));
    const double percent = IntakeRules::percentOfNeed(TotalKcal, need);
    TotalCaloriesColorBox->setColor(IntakeRules::indicatorColor(TotalKcal, need));
    describeIndicator();
    TotalCaloriesPercentLabel->setText(IntakeRules::percentText(percent, numbers));
    TotalCaloriesProgressBar->setValue(IntakeRules::barValue(percent));
    if (const auto sentence =
            IntakeRules::weeklyChangeSentence(TotalKcal, need, LanguageIndex, numbers))
        OutputText->setText(*sentence);
    if (cells.rowCount() == 0)
        if (const auto prompt = textIn(LanguageIndex, InterfaceTexts::emptyListPrompt))
            OutputText->setText(*prompt);
    showDayNutrients();
}

void TBrindavoMainForm::DeleteProductButtonClick() {
    StringGrid* list = SelectedProductstListStringGrid;
    if (list->rowCount() == 0)
        return;
    if (list->selectedRow() < 0)
        return showMessageIn(InterfaceTexts::selectForDeletion);
    const auto before = daySnapshot();
    RowToDelete = list->selectedRow();
    removeFromDayList(RowToDelete);
    RecalculateTotals();
    dayListChanged(DayChange::Deleted, before);
    list->setSelectedRow(-1);
    SearchEdit->clear();
    focus(SearchEdit);
}

// Leaves the displays as at start-up: the empty list's bar is empty and its box green.
void TBrindavoMainForm::ClearButtonClick() {
    const auto before = daySnapshot();
    replaceDayList({});
    resetWeightFields();
    EnteredKilograms = EnteredGrams = 0;
    showClearedTotals();
    dayListChanged(DayChange::Cleared, before);
    SelectedProductstListStringGrid->setSelectedRow(-1);
    SearchEdit->clear();
    focus(SearchEdit);
}

// The totals of a list "Clear all" emptied, and the prompt to begin another.
void TBrindavoMainForm::showClearedTotals() {
    showEmptyTotals();
    if (const auto prompt = textIn(LanguageIndex, InterfaceTexts::clearedListPrompt))
        OutputText->setText(*prompt);
    showDayNutrients();
    DayListShownCleared = true;
}

// Totals of an empty list: nothing eaten, an empty bar and a green box.
void TBrindavoMainForm::showEmptyTotals() {
    TotalKcal = 0;
    TotalCaloriesPercentLabel->setText(QStringLiteral("0 %"));
    TotalCaloriesEdit->setText(QStringLiteral("0"));
    TotalCaloriesProgressBar->setValue(0);
    TotalCaloriesColorBox->setColor(IntakeRules::green);
    describeIndicator();
}

// What the indicator's colour means, for screen readers, in the interface language.
void TBrindavoMainForm::describeIndicator() {
    const std::optional<QString> state =
        SelectedProductstListStringGrid->rowCount() == 0
            ? IntakeRules::emptyDayStateText(LanguageIndex)
            : IntakeRules::indicatorStateText(TotalKcal, plannedNeed(), LanguageIndex,
                                              NumberFormat());
    if (state)
        TotalCaloriesColorBox->setStateText(*state);
}

// The totals measured against the need planned with, unless "Clear all" left them as they
// stand.
void TBrindavoMainForm::totalsFollowPlannedNeed() {
    if (!DayListShownCleared)
        RecalculateTotals();
}

// Whole grams into the kilograms and grams fields, the quantity left as it is, and the focus
// on the grams, where Enter adds the food.
void TBrindavoMainForm::fillWeightFields(double grams) {
    const IntakeRules::Weight weight = IntakeRules::splitWeight(grams);
    const NumberFormat numbers;
    ProductKgEdit->setText(numbers.text(weight.wholeKg));
    ProductGEdit->setText(numbers.text(weight.restGrams));
    focus(ProductGEdit);
}
