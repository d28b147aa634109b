#include "SingleCopy.h"

#include "lang/InterfaceTexts.h"
#include "platform/IniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString lockPathFor(const QString& settingsPath) {
    const QFileInfo settings(settingsPath);
    return settings.dir().filePath(settings.completeBaseName() + QStringLiteral(".lock"));
}

QString defaultFallbackFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("brindavo/locks"));
}

// Every copy names the same folder the same way, however it was given (a link, "..").
QString fallbackLockPath(const QString& fallbackFolder, const QString& lockPath) {
    const QFileInfo folder(QFileInfo(lockPath).absolutePath());
    const QString canonical = folder.canonicalFilePath().isEmpty() ? folder.absoluteFilePath()
                                                                   : folder.canonicalFilePath();
    const QByteArray key =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(fallbackFolder).filePath(QString::fromLatin1(key) + QStringLiteral(".lock"));
}

// What Qt writes into a lock, a line each: the process, the program, the computer's name,
// its machine id (missing in an older lock) and the id of its boot. Qt takes over a lock of
// this computer's that an earlier boot left; the machine id is the program's to compare.
QByteArray lockMachineAt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096).split('\n').value(3).trimmed();
}

} // namespace

FilesLock::FilesLock() : FilesLock(defaultFallbackFolder()) {}

FilesLock::FilesLock(const QString& fallbackFolder) : fallbackFolder_(fallbackFolder) {}

FilesLock::FolderLock::~FolderLock() {
    if (fd >= 0)
        ::close(fd);
}

FilesLock::State FilesLock::lock(const QString& settingsPath) {
    const State beside = lockAt(lockPathFor(settingsPath));
    if (beside != State::Unavailable)
        return beside;
    if (!fallbackFolder_.isEmpty() && QDir().mkpath(fallbackFolder_))
        if (const State fallback =
                lockAt(fallbackLockPath(fallbackFolder_, lockPathFor(settingsPath)));
            fallback != State::Unavailable)
            return fallback;
    return lockFolder(QFileInfo(settingsPath).absolutePath());
}

// A lock on the folder's own entry, which any folder that can be read takes, read-only or
// not, and which goes with the process however it ends.
FilesLock::State FilesLock::lockFolder(const QString& folder) {
    path_ = folder;
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return State::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return errno == EWOULDBLOCK ? State::OtherCopyRuns : State::Unavailable;
    }
    folderLock_.fd = fd;
    return State::Held;
}

FilesLock::State FilesLock::lockAt(const QString& path) {
    path_ = path;
    file_ = std::make_unique<QLockFile>(path);
    QLockFile& file = *file_;
    // A copy may run for days: its lock must never count as stale by age, only when its
    // process is gone.
    file.setStaleLockTime(0);
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        return State::Unusable;
    if (file.tryLock(0))
        return State::Held;
    if (file.error() != QLockFile::LockFailedError)
        return State::Unavailable;
    qint64 pid = 0;
    QString application;
    if (file.getLockInfo(&pid, &host_, &application)) {
        const QByteArray machine = lockMachineAt(path);
        const bool thisComputer = machine.isEmpty() ? host_ == QSysInfo::machineHostName()
                                                    : machine == QSysInfo::machineUniqueId();
        if (!thisComputer) {
            since_ = QFileInfo(path).lastModified();
            return State::OtherComputer;
        }
        return State::OtherCopyRuns;
    }
    // A lock that names no process (a copy that crashed while writing it) guards nothing;
    // left alone it would keep every later copy out for good.
    if (file.removeStaleLockFile() && file.tryLock(0))
        return State::Held;
    // One it cannot even read (another user's) is no lock it can use, nor take.
    return QFile(path).open(QIODevice::ReadOnly) ? State::OtherCopyRuns : State::Unusable;
}

bool FilesLock::takeOver() {
    return file_ && file_->removeStaleLockFile() && file_->tryLock(0);
}

int savedLanguage(const QString& settingsPath) {
    return IniFile(settingsPath).readInteger(u"Calories", u"language", 1);
}

QString alreadyRunningMessage(int languageIndex, const QString& folder) {
    return shownText(languageIndex, InterfaceTexts::alreadyRunning).arg(folder);
}
