// The diary of days: each change of the day's list kept at once, today's rows back at a
// later start on the same day, the weight of each calculation of the need, and the history
// window: openDiary, keepDayInDiary, keepClearedDay, recordWeightInDiary,
// MenuItemDiaryClick.
//
// The list on screen belongs to one day, DiaryDay: the day it was begun. A window left open
// past midnight goes on keeping that day's list, so no row moves to another day or is
// counted twice; "Clear all" on a later day leaves the earlier day as it was kept and
// begins today's list.
#include "form/Brindavo_main_unit.h"
#include "form/GridColumns.h"

#include "DayListRows.h"
#include "DiaryRules.h"
#include "DiaryStore.h"
#include "DiaryWindow.h"
#include "lang/InterfaceTexts.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString problemText(const DiaryStore::Opened& opened, const QString& path, int languageIndex) {
    const Tri& text = opened.problem == DiaryStore::Problem::Newer ? InterfaceTexts::diaryNewer
                      : opened.problem == DiaryStore::Problem::Locked
                          ? InterfaceTexts::diaryLocked
                          : InterfaceTexts::diaryUnreadable;
    return textIn(isLanguage(languageIndex) ? languageIndex : 1, text)
        ->arg(QDir::toNativeSeparators(path), opened.reason);
}

} // namespace

// Beside the settings; a diary that cannot be used is reported, and the window works on
// without it.
void TBrindavoMainForm::openDiary() {
    DiaryDay = today_();
    auto diary = std::make_unique<DiaryStore>();
    const QString path = QFileInfo(SettingsFileName).dir().filePath(DiaryStore::fileName);
    if (const DiaryStore::Opened opened = diary->open(path); !opened.ok())
        return dialogs_.showMessage(problemText(opened, path, LanguageIndex));
    Diary = std::move(diary);
    const std::vector<DiaryStore::Row> kept = Diary->rowsOf(DiaryDay);
    if (kept.empty())
        return;
    appendDayRows(kept);
    RecalculateTotals();
}

// The whole list as it stands, in one transaction, before the handler that changed it ends.
// A recipe's ingredients standing in the list while it is edited are no food eaten.
void TBrindavoMainForm::keepDayInDiary() {
    if (!Diary || RecipeEdit)
        return;
    const NumberFormat numbers;
    const std::vector<DiaryStore::Row> rows = dayListRows<DiaryStore::Row>();
    std::vector<double> kcal;
    for (const DiaryStore::Row& row : rows)
        kcal.push_back(numbers.toReal(row.cells.value(DayColumn::RowKcal), 0));
    if (const FileIO::WriteResult written =
            Diary->keepDay(DiaryDay, CaloriesPerDayToMaintainWeight, rows, kcal);
        !written.ok)
        dialogs_.showError(written.message(Diary->path()));
    refreshDiaryWindow();
}

void TBrindavoMainForm::keepClearedDay() {
    if (today_() != DiaryDay) {
        DiaryDay = today_();
        return;
    }
    keepDayInDiary();
}

void TBrindavoMainForm::recordWeightInDiary() {
    if (!Diary || WeightInKg < DiaryRules::lightestKg || WeightInKg > DiaryRules::heaviestKg)
        return; // no weight a person has: the diary's chart would be drawn around it
    if (const FileIO::WriteResult written = Diary->recordWeight(today_(), WeightInKg); !written.ok)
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
    services.addToToday = [this](const std::vector<DiaryStore::Row>& rows) {
        runGuarded([&] {
            const auto before = daySnapshot();
            appendDayRows(rows);
            RecalculateTotals();
            keepDayInDiary();
            pushDayChange(shownText(shownLanguage(), InterfaceTexts::diaryAddToToday), before);
        });
    };
    services.exportCsv = [this](const QList<QStringList>& rows) {
        runGuarded([&] { writeCsv(rows); });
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
