/*
 * Decides at start whether this copy may use the files, and reports what an earlier cut-off save
 * left behind. Each lock state leads either straight to an answer, with a message where it is no,
 * or to a question whose Yes still has to be followed by a successful takeover. Texts are fetched
 * by language index, which is first brought into range so that they can be dereferenced unchecked.
 */
#include "StartupQuestions.h"

#include "lang/InterfaceTexts.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QLocale>

namespace {

// An index that is no language becomes 1, so textIn() has a text to give below.
int languageOr1(int languageIndex) {
    return isLanguage(languageIndex) ? languageIndex : 1;
}

} // namespace

bool mayUseFiles(FilesLock& lock, FilesLock::State state, const QString& settingsPath,
                 const QString& folder, Dialogs& dialogs) {
    using namespace InterfaceTexts;
    const int language = languageOr1(savedLanguage(settingsPath));
    switch (state) {
    case FilesLock::State::Held:
    case FilesLock::State::Unavailable:
        return true;
    case FilesLock::State::OtherCopyRuns:
        dialogs.showMessage(alreadyRunningMessage(language, folder));
        return false;
    case FilesLock::State::Unusable:
        dialogs.showMessage(textIn(language, unusableLock)->arg(lock.lockPath()));
        return false;
    case FilesLock::State::OtherComputer:
        break;
    }
    // The buttons get their texts before confirm(), which is the first to need a Yes and a No.
    dialogs.setButtonTexts(
        {*textIn(language, yesButton), *textIn(language, noButton), *textIn(language, okButton)});
    const QString since =
        QLocale(*textIn(language, languageCode)).toString(lock.since(), QLocale::ShortFormat);
    if (!dialogs.confirm(
            textIn(language, otherComputerQuestion)->arg(lock.otherHost(), since, folder)))
        return false;
    // A Yes alone is not enough: if the takeover fails, the lock counts as unusable and the answer
    // is false.
    if (lock.takeOver())
        return true;
    dialogs.showMessage(textIn(language, unusableLock)->arg(lock.lockPath()));
    return false;
}

void reportRestoredFiles(const std::vector<InPlaceWrite::Restored>& restored, int languageIndex,
                         Dialogs& dialogs) {
    QStringList back;
    QStringList notYet;
    for (const InPlaceWrite::Restored& file : restored) {
        const QString path = QDir::toNativeSeparators(file.path);
        // Each file lands in one list only, so one start can show both a message and an error box.
        if (file.result.ok)
            back.append(path);
        else
            notYet.append(path + QStringLiteral(": ") + file.result.error);
    }
    const int language = languageOr1(languageIndex);
    if (!back.isEmpty())
        dialogs.showMessage(textIn(language, InterfaceTexts::restoredFiles)->arg(back.join(u'\n')));
    if (!notYet.isEmpty())
        dialogs.showError(
            textIn(language, InterfaceTexts::unrestoredFiles)->arg(notYet.join(u'\n')));
}
