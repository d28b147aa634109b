// The day's list of eaten foods and its totals against the daily need:
// AddProductButtonClick, DeleteProductButtonClick, ClearButtonClick, RecalculateTotals.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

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
    if (!Intake::possibleKcalPer100g(kcalPer100g))
        return dialogs_.showMessage(shownText(shownLanguage(), InterfaceTexts::energyImpossible)
                                        .arg(ProductStringGrid->cell(ProductColumn::Name, food),
                                             ProductStringGrid->cell(ProductColumn::Kcal, food)));
    const double quantity = numbers.toReal(QuantityEdit->text(), 1);
    const double grams =
        NumberText::roundHalfEven(quantity * (1000 * EnteredKilograms + EnteredGrams));
    if (grams < 0) { // a quantity below 0, pasted past the key filter
        showMessageIn(InterfaceTexts::weightAboveZero);
        return focus(QuantityEdit);
    }
    if (!std::isfinite(grams) || grams > Intake::mostGrams) {
        showMessageIn(InterfaceTexts::weightTooLarge);
        return focus(QuantityEdit);
    }
    const Intake::Weight weight = Intake::splitWeight(grams);
    EnteredKilograms = weight.wholeKg;
    EnteredGrams = weight.restGrams;

    StringGrid* list = SelectedProductstListStringGrid;
    const int row = list->rowCount();
    list->setRowCount(row + 1);
    list->setCell(DayColumn::Name, row, ProductStringGrid->cell(ProductColumn::Name, food));
    list->setCell(DayColumn::KcalPer100g, row, ProductStringGrid->cell(ProductColumn::Kcal, food));
    if (const auto shown = Intake::weightText(weight, LanguageIndex, numbers))
        list->setCell(DayColumn::WeightShown, row, *shown);
    list->setCell(DayColumn::Grams, row, numbers.text(grams));
    list->setCell(
        DayColumn::RowKcal, row,
        numbers.text(Intake::rowEnergy(list->cells().cell(DayColumn::KcalPer100g, row),
                                       list->cells().cell(DayColumn::Grams, row), numbers)));
    DayListNutrients.resize(size_t(row));
    DayListNutrients.push_back(catalogueNutrients(food));
    RecalculateTotals();
    keepDayInDiary();
    pushDayChange(AddProductButton->text(), before);
    resetWeightFields();
    SearchEdit->clear();
    focus(SearchEdit);
}

void TBrindavoMainForm::RecalculateTotals() {
    DayListShownCleared = false;
    const NumberFormat numbers;
    const TextCellModel& cells = SelectedProductstListStringGrid->cells();
    const double need = CaloriesPerDayToMaintainWeight;
    TotalKcal = 0;
    for (int row = 0; row < cells.rowCount(); ++row)
        TotalKcal += numbers.toReal(cells.cell(DayColumn::RowKcal, row), 0);
    TotalCaloriesEdit->setText(Intake::totalText(TotalKcal, numbers));
    const double percent = Intake::percentOfNeed(TotalKcal, need);
    TotalCaloriesColorBox->setColor(Intake::indicatorColor(TotalKcal, need));
    describeIndicator();
    TotalCaloriesPercentLabel->setText(Intake::percentText(percent, numbers));
    TotalCaloriesProgressBar->setValue(Intake::barValue(percent));
    if (const auto sentence = Intake::weeklyChangeSentence(TotalKcal, need, LanguageIndex, numbers))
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
    list->cells().removeRow(RowToDelete);
    if (size_t(RowToDelete) < DayListNutrients.size())
        DayListNutrients.erase(DayListNutrients.begin() + RowToDelete);
    RecalculateTotals();
    keepDayInDiary();
    pushDayChange(DeleteProductButton->text(), before);
    list->setSelectedRow(-1);
    SearchEdit->clear();
    focus(SearchEdit);
}

// Leaves the displays as at start-up: the empty list's bar is empty and its box green.
void TBrindavoMainForm::ClearButtonClick() {
    const auto before = daySnapshot();
    SelectedProductstListStringGrid->setRowCount(0);
    DayListNutrients.clear();
    showEmptyTotals();
    resetWeightFields();
    EnteredKilograms = EnteredGrams = 0;
    if (const auto prompt = textIn(LanguageIndex, InterfaceTexts::clearedListPrompt))
        OutputText->setText(*prompt);
    showDayNutrients();
    DayListShownCleared = true;
    keepClearedDay();
    pushDayChange(ClearButton->text(), before);
    SelectedProductstListStringGrid->setSelectedRow(-1);
    SearchEdit->clear();
    focus(SearchEdit);
}

// Totals of an empty list: nothing eaten, an empty bar and a green box.
void TBrindavoMainForm::showEmptyTotals() {
    TotalKcal = 0;
    TotalCaloriesPercentLabel->setText(QStringLiteral("0 %"));
    TotalCaloriesEdit->setText(QStringLiteral("0"));
    TotalCaloriesProgressBar->setValue(0);
    TotalCaloriesColorBox->setColor(Intake::green);
    describeIndicator();
}

// What the indicator's colour means, for screen readers, in the interface language.
void TBrindavoMainForm::describeIndicator() {
    const std::optional<QString> state =
        SelectedProductstListStringGrid->rowCount() == 0
            ? Intake::emptyDayStateText(LanguageIndex)
            : Intake::indicatorStateText(TotalKcal, CaloriesPerDayToMaintainWeight, LanguageIndex,
                                         NumberFormat());
    if (state)
        TotalCaloriesColorBox->setStateText(*state);
}
