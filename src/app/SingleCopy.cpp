#include "SingleCopy.h"

#include "lang/Language.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString lockPathFor(const QString& settingsPath) {
    const QFileInfo settings(settingsPath);
    return settings.dir().filePath(settings.completeBaseName() + QStringLiteral(".lock"));
}

} // namespace

FilesLock::State FilesLock::lock(const QString& settingsPath) {
    file_ = std::make_unique<QLockFile>(lockPathFor(settingsPath));
    QLockFile& file = *file_;
    // A copy may run for days: its lock must never count as stale by age, only when its
    // process is gone.
    file.setStaleLockTime(0);
    if (file.tryLock(0))
        return State::Held;
    if (file.error() != QLockFile::LockFailedError)
        return State::Unavailable;
    // A lock that names no process (a copy that crashed while writing it) guards nothing;
    // left alone it would keep every later copy out for good.
    qint64 pid = 0;
    QString host;
    QString application;
    if (!file.getLockInfo(&pid, &host, &application) && file.removeStaleLockFile() &&
        file.tryLock(0))
        return State::Held;
    return State::OtherCopyRuns;
}

int savedLanguage(const QString& settingsPath) {
    return IniFile(settingsPath).readInteger(u"Calories", u"language", 1);
}

QString alreadyRunningMessage(int languageIndex, const QString& folder) {
    static constexpr Tri text = {
        u"Brindavo is already running with these files:\n%1",
        u"Brindavo уже запущена с этими файлами:\n%1",
        u"Brindavo jau veikia su šiais failais:\n%1",
    };
    return textIn(isLanguage(languageIndex) ? languageIndex : 1, text)->arg(folder);
}
