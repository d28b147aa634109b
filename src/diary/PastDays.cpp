// A past day of the history corrected: marked as the user says it was logged, or taken into
// the day's list to be completed with the window's own search and weight fields, each change
// kept at once as a step of undo, the day keeping its own need: markDiaryDay,
// completeDiaryDay, beginPastDay, endPastDay.
#include "form/Brindavo_main_unit.h"

#include "DiaryStore.h"
#include "MeasuredNeed.h"
#include "intake/DayRow.h"
#include "lang/InterfaceTexts.h"
#include "platform/AppError.h"
#include "platform/UndoStep.h"

#include <QUndoStack>

void TBrindavoMainForm::markDiaryDay(QDate date, MeasuredNeed::Mark mark) {
    if (!Diary)
        return showMessageIn(InterfaceTexts::diaryUnavailable);
    const std::vector<DiaryStore::Day> kept = Diary->days(date, date);
    const MeasuredNeed::Mark before = kept.empty() ? MeasuredNeed::Mark::NotMarked : kept[0].mark;
    const double need = kept.empty() ? plannedNeed() : kept[0].need;
    if (mark == before)
        return;
    applyDayMark(date, mark, need);
    UndoStack->push(new UndoStep(
        shownText(shownLanguage(), InterfaceTexts::dayMarkName),
        [this, date, before, need] { runGuarded([&] { applyDayMark(date, before, need); }); },
        [this, date, mark, need] { runGuarded([&] { applyDayMark(date, mark, need); }); }));
}

void TBrindavoMainForm::applyDayMark(QDate date, MeasuredNeed::Mark mark, double need) {
    if (const FileIO::WriteResult marked = Diary->markDay(date, mark, need); !marked.ok())
        throw AppError(marked.message(Diary->path()));
    refreshDiaryWindow();
    refreshMeasuredNeed();
}

// The history's one button: a past day into the list, or the list back to today.
void TBrindavoMainForm::completeDiaryDay(QDate date) {
    if (PastDay)
        return endPastDay();
    if (date < today_())
        beginPastDay(date);
}

// Today's list is set aside, as a recipe's editing sets it aside, and comes back whole.
void TBrindavoMainForm::beginPastDay(QDate date) {
    if (RecipeEdit)
        return showMessageIn(InterfaceTexts::pastDayWhileRecipe);
    if (!Diary)
        return showMessageIn(InterfaceTexts::diaryUnavailable);
    const auto before = daySnapshot();
    const std::vector<DiaryStore::Day> kept = Diary->days(date, date);
    PastDay = std::make_shared<const PastDayEditing>(
        PastDayEditing{date, kept.empty() ? plannedNeed() : kept[0].need, before});
    PastDayNeed = PastDay->need;
    DiaryDay = date;
    replaceDayList(Diary->rowsOf(date, LanguageIndex));
    RecalculateTotals();
    dayListChanged(DayChange::PastDayBegun, before);
    focus(SearchEdit);
}

void TBrindavoMainForm::endPastDay() {
    const auto before = daySnapshot();
    const std::shared_ptr<const DaySnapshot> today = PastDay->today;
    PastDay.reset();
    PastDayNeed.reset();
    replaceDayList(today->rows);
    DiaryDay = today->day;
    if (today->cleared)
        showClearedTotals();
    else
        RecalculateTotals();
    dayListChanged(DayChange::PastDayEnded, before);
}
