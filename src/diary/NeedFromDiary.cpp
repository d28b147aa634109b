// The need measured from the diary: worked out again whenever what it rests on changes, told
// at the window's foot and in the history, and planned with where the user chose it:
// refreshMeasuredNeed, showPlannedNeed.
#include "form/Brindavo_main_unit.h"

#include "DiaryStore.h"
#include "MeasuredNeed.h"
#include "lang/InterfaceTexts.h"
#include "platform/Widgets.h"

namespace {

// The estimate over the days before today, whose list is still being made, and every
// weigh-in of the window.
MeasuredNeed::Estimate estimateOf(const DiaryStore& diary, QDate today) {
    const QDate last = today.addDays(-1);
    const QDate first = last.addDays(1 - MeasuredNeed::defaultWindowDays);
    std::vector<MeasuredNeed::Day> days;
    for (const DiaryStore::Day& day : diary.days(first, last))
        days.push_back({day.date, day.kcal, day.need, day.mark});
    std::vector<MeasuredNeed::WeighIn> weighIns;
    for (const DiaryStore::Weight& weight : diary.weights(first, last))
        weighIns.push_back({weight.date, weight.kg});
    return MeasuredNeed::estimate(last, days, weighIns);
}

} // namespace

void TBrindavoMainForm::refreshMeasuredNeed() {
    const std::optional<double> before = MeasuredNeedKcal;
    MeasuredNeedKcal.reset();
    if (Diary)
        if (const MeasuredNeed::Estimate estimate = estimateOf(*Diary, today_()); estimate.need)
            MeasuredNeedKcal = estimate.need->kcal;
    if (PlanWithMeasuredNeed && MeasuredNeedKcal != before)
        emit plannedNeedChanged();
    else
        showPlannedNeed();
}

// The measured need in words, and which need the day is planned with.
void TBrindavoMainForm::showPlannedNeed() {
    MeasuredNeedText->setVisible(bool(Diary));
    if (!Diary)
        return;
    const int language = shownLanguage();
    QString text = MeasuredNeed::sentence(estimateOf(*Diary, today_()),
                                          CaloriesPerDayToMaintainWeight, language, NumberFormat());
    if (PlanWithMeasuredNeed && MeasuredNeedKcal)
        text += u' ' + shownText(language, InterfaceTexts::plannedWithMeasuredNeed);
    MeasuredNeedText->setText(text);
    MeasuredNeedText->setAccessibleName(text);
}
