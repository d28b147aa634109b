// The diary of days: each change of the day's list kept at once, today's rows back at a
// later start on the same day, the weight of each calculation of the need, and the history
// window: openDiary, keepChangedDay, recordWeightInDiary, MenuItemDiaryClick.
//
// The list on screen belongs to one day, DiaryDay: the day it was begun. A window left open
// past midnight goes on keeping that day's list, so no row moves to another day or is
// counted twice; "Clear all" on a later day leaves the earlier day as it was kept and
// begins today's list.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"
#include "intake/DayRow.h"

#include "DiaryRules.h"
#include "DiaryStore.h"
#include "DiaryWindow.h"
#include "lang/InterfaceTexts.h"
#include "platform/DateText.h"

#include <QDir>
#include <QFileInfo>
#include <QUndoStack>

namespace {

const Translated& problemText(DiaryStore::Problem problem) {
    using Problem = DiaryStore::Problem;
    switch (problem) {
    case Problem::Newer:
        return InterfaceTexts::diaryNewer;
    case Problem::Locked:
        return InterfaceTexts::diaryLocked;
    case Problem::ReadOnly:
        return InterfaceTexts::diaryReadOnly;
    case Problem::NoSpace:
        return InterfaceTexts::diaryNoSpace;
    case Problem::Damaged:
        return InterfaceTexts::diaryDamagedUnmended;
    default:
        return InterfaceTexts::diaryUnreadable;
    }
}

QString dateIn(int language, QDate date) {
    const QLocale words(shownText(language, InterfaceTexts::languageCode));
    return words.toString(date, DateText::shortDateFormat(words));
}

// A damaged diary mended: where its copy is, and the days that lost foods.
QString mendedText(const DiaryStore::Opened& opened, const QString& path, int language) {
    QString text =
        shownText(language, InterfaceTexts::diaryMended)
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(opened.damagedCopy));
    QStringList days;
    for (const QDate day : opened.daysCut)
        days.append(dateIn(language, day));
    if (!days.isEmpty())
        text +=
            shownText(language, InterfaceTexts::diaryDaysCut).arg(days.join(QStringLiteral(", ")));
    return text;
}

} // namespace

QString TBrindavoMainForm::diaryPath() const {
    return QFileInfo(SettingsFileName).dir().filePath(DiaryStore::fileName);
}

// Beside the settings; a diary that cannot be used is reported, and the window works on
// without it, trying again at each change where the trouble may pass.
void TBrindavoMainForm::openDiary() {
    DiaryDay = today_();
    auto diary = std::make_unique<DiaryStore>();
    const DiaryStore::Opened opened = diary->open(diaryPath());
    const int language = shownLanguage();
    if (!opened.ok()) {
        DiaryRetry = opened.mayPass();
        return dialogs_.showMessage(shownText(language, problemText(opened.problem))
                                        .arg(QDir::toNativeSeparators(diaryPath()), opened.reason));
    }
    if (!opened.damagedCopy.isEmpty())
        dialogs_.showMessage(mendedText(opened, diaryPath(), language));
    Diary = std::move(diary);
    if (const std::optional<QDate> last = Diary->lastDay(); last && *last > DiaryDay)
        dialogs_.showMessage(shownText(language, InterfaceTexts::clockBehindDiary)
                                 .arg(dateIn(language, DiaryDay), dateIn(language, *last)));
    const std::vector<DayRow> kept = Diary->rowsOf(DiaryDay, LanguageIndex);
    if (kept.empty())
        return;
    appendToDayList(kept);
    RecalculateTotals();
}

// The diary that could not be used is tried again. The foods it held for the list's day come
// back at the head of the list, so that keeping the list loses none of them; the steps of
// undo taken before knew nothing of them, and go.
bool TBrindavoMainForm::reopenDiary() {
    if (Diary || !DiaryRetry)
        return bool(Diary);
    auto diary = std::make_unique<DiaryStore>();
    if (const DiaryStore::Opened opened = diary->open(diaryPath()); !opened.ok()) {
        DiaryRetry = opened.mayPass();
        return false;
    }
    Diary = std::move(diary);
    DiaryRetry = false;
    const std::vector<DayRow> kept = Diary->rowsOf(DiaryDay, LanguageIndex);
    const QString path = QDir::toNativeSeparators(diaryPath());
    if (kept.empty()) {
        dialogs_.showMessage(shownText(shownLanguage(), InterfaceTexts::diaryBackAgain).arg(path));
        return true;
    }
    const std::vector<DayRow> shown = dayListRows();
    replaceDayList(kept);
    appendToDayList(shown);
    RecalculateTotals();
    UndoStack->clear();
    DayStepForgotten = true;
    dialogs_.showMessage(shownText(shownLanguage(), InterfaceTexts::diaryBackWithRows).arg(path));
    return true;
}

// Each change of the day's list, as it is announced: kept before the handler that made it
// ends.
void TBrindavoMainForm::keepChangedDay(DayChange what) {
    // Opening a diary away till now clears the steps of undo, which it must not do while one
    // of them runs: the list it puts back waits for the next change.
    if (what == DayChange::Restored && !Diary)
        return;
    if (what == DayChange::Cleared && !PastDay)
        return keepClearedDay();
    keepDayInDiary();
    if (PastDay || what == DayChange::PastDayEnded)
        refreshMeasuredNeed(); // the past days it rests on changed
}

// The whole list as it stands, in one transaction.
// A recipe's ingredients standing in the list while it is edited are no food eaten.
void TBrindavoMainForm::keepDayInDiary() {
    if (RecipeEdit || !reopenDiary())
        return;
    if (const FileIO::WriteResult written = Diary->keepDay(DiaryDay, plannedNeed(), dayListRows());
        !written.ok())
        dialogs_.showError(written.message(Diary->path()));
    refreshDiaryWindow();
    refreshMeasuredNeed();
}

// "Clear all" on another day than the list's begins the clock's day.
void TBrindavoMainForm::keepClearedDay() {
    if (today_() == DiaryDay)
        return keepDayInDiary();
    beginDay(today_());
}

// The list moves on to the clock's day. A day the diary already holds (the clock went back,
// or moved on to a day kept before) comes with its rows, so that it changes only through its
// own list; a clock that went back, or moved on by more than a month, is told.
void TBrindavoMainForm::beginDay(QDate day) {
    const QDate before = DiaryDay;
    DiaryDay = day;
    const int language = shownLanguage();
    if (day < before)
        dialogs_.showMessage(shownText(language, InterfaceTexts::clockWentBack)
                                 .arg(dateIn(language, before), dateIn(language, day)));
    else if (before.daysTo(day) > 31)
        dialogs_.showMessage(shownText(language, InterfaceTexts::clockJumpedAhead)
                                 .arg(dateIn(language, before), dateIn(language, day)));
    if (!reopenDiary())
        return;
    if (const std::vector<DayRow> kept = Diary->rowsOf(day, LanguageIndex); !kept.empty()) {
        appendToDayList(kept);
        RecalculateTotals();
    }
    refreshDiaryWindow();
    refreshMeasuredNeed();
}

void TBrindavoMainForm::recordWeightInDiary() {
    if (!Diary || WeightInKg < DiaryRules::lightestKg || WeightInKg > DiaryRules::heaviestKg)
        return; // no weight a person has: the diary's chart would be drawn around it
    if (const FileIO::WriteResult written = Diary->recordWeight(today_(), WeightInKg);
        !written.ok())
        dialogs_.showError(written.message(Diary->path()));
    refreshDiaryWindow();
}

// Enter in a personal-data field calculates the need, and the weight goes into the diary.
void TBrindavoMainForm::personalDataEntered() {
    CalculateBMRButtonClick();
    recordWeightInDiary();
}

void TBrindavoMainForm::MenuItemDiaryClick() {
    if (!Diary)
        return showMessageIn(InterfaceTexts::diaryUnavailable);
    if (auto* open = findChild<DiaryWindow*>()) {
        open->raise();
        return open->activateWindow();
    }
    DiaryWindow::Services services;
    services.store = Diary.get();
    services.dialogs = &dialogs_;
    services.today = today_;
    services.addToToday = [this](const std::vector<DayRow>& rows) {
        runGuarded([&] {
            const auto before = daySnapshot();
            appendToDayList(rows);
            RecalculateTotals();
            dayListChanged(DayChange::DiaryDayAdded, before);
        });
    };
    services.exportCsv = [this](const QList<QStringList>& rows) {
        runGuarded([&] { writeCsv(rows); });
    };
    services.formulaNeed = [this] { return CaloriesPerDayToMaintainWeight; };
    services.markDay = [this](QDate date, MeasuredNeed::Mark mark) {
        runGuarded([&] { markDiaryDay(date, mark); });
    };
    services.completeDay = [this](QDate date) { runGuarded([&] { completeDiaryDay(date); }); };
    services.dayCompleted = [this]() -> std::optional<QDate> {
        return PastDay ? std::optional(PastDay->day) : std::nullopt;
    };
    auto* window = new DiaryWindow(services, shownLanguage(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &TBrindavoMainForm::languageApplied, window, &DiaryWindow::setLanguage);
    window->placeBeside(this);
    window->show();
}

// The history window, where it is open, shows what the diary now holds.
void TBrindavoMainForm::refreshDiaryWindow() {
    if (auto* open = findChild<DiaryWindow*>())
        open->refresh();
}
