/*
 * Turns what the start found into messages and questions shown through Dialogs. main calls
 * mayUseFiles first, with the lock state that prepareFiles left, and ends the program on false;
 * reportRestoredFiles then tells what InPlaceWrite::recover() did. Both run before the form
 * exists, so the language comes from the saved setting.
 */
#include "StartupQuestions.h"

#include "lang/InterfaceTexts.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QLocale>

bool mayUseFiles(FilesLock& lock, FilesLock::State state, const QString& settingsPath,
                 const QString& folder, Dialogs& dialogs) {
    using namespace InterfaceTexts;
    const int language = shownLanguageOf(savedLanguage(settingsPath));
    // Held and Unavailable both go on without a word; OtherComputer alone leaves the switch, to be
    // asked about below.
    switch (state) {
    case FilesLock::State::Held:
    case FilesLock::State::Unavailable:
        return true;
    case FilesLock::State::OtherCopyRuns:
        dialogs.showMessage(alreadyRunningMessage(language, folder));
        return false;
    case FilesLock::State::Unusable:
        dialogs.showMessage(shownText(language, unusableLock).arg(lock.lockPath()));
        return false;
    case FilesLock::State::OtherComputer:
        break;
    }
    dialogs.setButtonTexts({shownText(language, yesButton), shownText(language, noButton),
                            shownText(language, okButton)});
    // The date is written in the language of the question around it, not the system's.
    const QLocale words(shownText(language, languageCode));
    const QString since = words.toString(lock.since(), DateText::shortDateTimeFormat(words));
    if (!dialogs.confirm(
            shownText(language, otherComputerQuestion).arg(lock.otherHost(), since, folder)))
        return false;
    // A Yes does not settle it: where the takeover fails, the start ends with the unusable lock's
    // message.
    if (lock.takeOver())
        return true;
    dialogs.showMessage(shownText(language, unusableLock).arg(lock.lockPath()));
    return false;
}

void reportRestoredFiles(const std::vector<InPlaceWrite::Restored>& restored, int languageIndex,
                         Dialogs& dialogs) {
    using Outcome = InPlaceWrite::Restored::Outcome;
    using namespace InterfaceTexts;
    const int language = shownLanguageOf(languageIndex);
    QStringList back;
    QStringList notYet;
    QStringList savedSince;
    QStringList gone;
    for (const InPlaceWrite::Restored& file : restored) {
        const QString path = QDir::toNativeSeparators(file.path);
        const QString kept =
            shownText(language, keptAs).arg(path, QDir::toNativeSeparators(file.keptCopy));
        // A failure is tested before the outcome, so each file lands in one list: one that is Gone
        // but failed is listed with its error alone.
        if (!file.result.ok())
            notYet.append(path + QStringLiteral(": ") + file.result.error);
        else if (file.outcome == Outcome::PutBack)
            back.append(path);
        else
            (file.outcome == Outcome::Gone ? gone : savedSince).append(kept);
    }
    // One message a list, empty ones skipped; with the error below, four dialogs at most.
    const std::pair<const QStringList&, const Translated&> messages[] = {
        {back, restoredFiles}, {savedSince, savedSinceFiles}, {gone, goneFiles}};
    for (const auto& [files, text] : messages)
        if (!files.isEmpty())
            dialogs.showMessage(shownText(language, text).arg(files.join(u'\n')));
    if (!notYet.isEmpty())
        dialogs.showError(shownText(language, unrestoredFiles).arg(notYet.join(u'\n')));
}
