// The personal-data panel: the daily energy need and the three daily targets:
// CalculateBMRButtonClick, CalculateCaloriesButtonClick, CloseBMRButtonClick,
// ActivityComboBoxChange, MaleRadioButtonChange, FemaleRadioButtonChange, UpdateDailyTargets.
#include "form/Brindavo_main_unit.h"

#include "EnergyRules.h"

#include <cmath>

void TBrindavoMainForm::CalculateCaloriesButtonClick() {
    CalculateBMRPanel->show();
}

void TBrindavoMainForm::CalculateBMRButtonClick() {
    const NumberFormat numbers;
    AgeInYears = numbers.toReal(AgeEdit->text(), 0);
    HeightInCm = numbers.toReal(HeightEdit->text(), 0);
    WeightInKg = numbers.toReal(WeightEdit->text(), 0);
    if (!MaleRadioButton->isChecked() && !FemaleRadioButton->isChecked())
        return;
    const auto gender =
        MaleRadioButton->isChecked() ? EnergyRules::Gender::Male : EnergyRules::Gender::Female;
    BasalMetabolicRate =
        EnergyRules::basalMetabolicRate(gender, WeightInKg, HeightInCm, AgeInYears);
    // Personal data so large that the need overflows gives no need: the last one stays,
    // as it does for an activity outside the list.
    if (const auto factor = EnergyRules::activityFactor(ActivityType)) {
        if (const double need = EnergyRules::dailyNeed(BasalMetabolicRate, *factor);
            std::isfinite(need))
            CaloriesPerDayToMaintainWeight = need;
    }
    if (const auto sentence =
            EnergyRules::needSentence(CaloriesPerDayToMaintainWeight, LanguageIndex, numbers))
        YouNeedCaloriesPerDayText->setText(*sentence);
    UpdateDailyTargets();
    FirstRunOfProgram = 0;
    emit needChanged();
}

void TBrindavoMainForm::CloseBMRButtonClick() {
    CalculateBMRButtonClick();
    FirstRunOfProgram = 0;
    CalculateBMRPanel->hide();
    focus(SearchEdit);
}

void TBrindavoMainForm::ActivityComboBoxChange() {
    ActivityType = ActivityComboBox->currentIndex();
    CalculateBMRButtonClick();
}

void TBrindavoMainForm::MaleRadioButtonChange() {
    GenderIndex = 1;
    CalculateBMRButtonClick();
}

void TBrindavoMainForm::FemaleRadioButtonChange() {
    GenderIndex = 2;
    CalculateBMRButtonClick();
}

void TBrindavoMainForm::UpdateDailyTargets() {
    const auto targets = EnergyRules::dailyTargets(plannedNeed(), LanguageIndex, NumberFormat());
    if (!targets)
        return;
    MaintainYourWeightEdit->setText(targets->maintain);
    Lose05kgPerWeekEdit->setText(targets->lose05kgPerWeek);
    Lose1kgPerWeekEdit->setText(targets->lose1kgPerWeek);
}

// A past day being completed keeps the need it was planned with.
double TBrindavoMainForm::plannedNeed() const {
    if (PastDayNeed)
        return *PastDayNeed;
    return PlanWithMeasuredNeed && MeasuredNeedKcal ? *MeasuredNeedKcal
                                                    : CaloriesPerDayToMaintainWeight;
}

// The choice is kept with the settings, and everything planned follows the need it gives.
void TBrindavoMainForm::MeasuredNeedCheckBoxToggled(bool checked) {
    PlanWithMeasuredNeed = checked;
    emit plannedNeedChanged();
}
