#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <memory>
#include <utility>

// One running copy per files folder. Two copies on the same settings and product lists
// would each write back their own state when closing and undo what the other saved.
class FilesLock {
public:
    enum class State {
        Held,          // this copy has the files to itself
        OtherCopyRuns, // a running copy on this computer holds them
        OtherComputer, // a copy on another computer took them and may still run there
        Unusable,      // the lock's place holds something that is no lock (a folder)
        Unavailable,   // no lock can be made anywhere: nothing to guard
    };

    // Locks in a folder that cannot hold the lock go to `fallbackFolder`, named after the
    // files folder's path (by default, a folder in the user's cache).
    FilesLock();
    explicit FilesLock(const QString& fallbackFolder);

    // The lock lies beside the settings file, with the extension ".lock"; where the folder
    // cannot hold it (a folder the user cannot create files in, though the files in it
    // may be changed), in the fallback folder. A lock left by a copy that ended without
    // releasing it (a crash, a power cut) is taken over; only a copy still running keeps
    // it. A lock taken on another computer (a folder on a USB stick or a network share)
    // cannot be checked from here and is never taken over unasked. Held until this object
    // goes. A computer is known by its machine id, not by its name, which two computers may
    // share; a lock this computer took before it last started names no process that still
    // runs, and is taken over. Where no lock file can be made anywhere, the files' folder
    // itself is locked, which guards it against a second copy on this computer.
    State lock(const QString& settingsPath);
    // Takes over the lock of a copy on another computer that the user says no longer runs.
    bool takeOver();

    QString lockPath() const { return path_; }
    // The computer that took the lock, and since when: for OtherComputer.
    QString otherHost() const { return host_; }
    QDateTime since() const { return since_; }

private:
    State lockAt(const QString& path);
    State lockFolder(const QString& folder);

    QString fallbackFolder_;
    QString path_;
    QString host_;
    QDateTime since_;
    std::unique_ptr<QLockFile> file_;
    // The folder's own lock, where no lock file could be made: its descriptor, closed with it.
    struct FolderLock {
        int fd = -1;
        FolderLock() = default;
        FolderLock(FolderLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
        FolderLock& operator=(FolderLock&& other) noexcept {
            std::swap(fd, other.fd);
            return *this;
        }
        ~FolderLock();
    } folderLock_;
};

// The interface language saved in the settings file, as the window reads it.
int savedLanguage(const QString& settingsPath);

// What a second copy tells the user before it ends: in English for a language index
// outside 1 to 3, since something must be said.
QString alreadyRunningMessage(int languageIndex, const QString& folder);
