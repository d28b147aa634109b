/*
 * Overwrites an existing file where it lies and can put its old bytes back if that does not
 * finish. write() opens the file through a Disk, copies the old bytes into a synced journal, then
 * reserves, writes, truncates and syncs; the journal is deleted only after that sync, or once a
 * failed write has been put back. recover() goes through the journals left in the folder and runs
 * each readable one whose writer is gone through the same putBack(). All steps share one Disk, so
 * the latest open() decides which file the next calls act on.
 */
#include "InPlaceWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace InPlaceWrite {

namespace {

// Must equal a journal's first line, newline included. Changing it makes journals already on disk
// count as damaged, and recover() deletes those.
constexpr char journalMark[] = "brindavo journal 1\n";
constexpr qint64 chunkBytes = 1 << 20;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Holds at most one descriptor: opening another path closes the one before, so a single object
// serves all the files of recover(). A success does not clear the stored error, so error() has
// meaning only after a call returned false.
class FileDisk : public Disk {
public:
    ~FileDisk() override {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool open(const QString& path) override {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        return done(fd_ >= 0);
    }
    qint64 size() override {
        const off_t end = ::lseek(fd_, 0, SEEK_END);
        return done(end >= 0) ? qint64(end) : -1;
    }
    bool read(qint64 offset, char* into, qint64 length) override {
        // pread may deliver less than was asked, so the loop goes on from where it stopped. A file
        // that ends early is a failure, reported as EIO because errno is not set then.
        while (length > 0) {
            const ssize_t got = ::pread(fd_, into, size_t(length), off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return done(false, got == 0 ? EIO : errno);
            into += got;
            offset += got;
            length -= got;
        }
        return true;
    }
    bool reserve(qint64 from, qint64 to) override {
        if (to <= from)
            return true;
        // posix_fallocate returns its error number instead of setting errno, hence the explicit
        // argument. It also grows the file, so a failure in a later step has a size to undo as
        // well.
        const int error = ::posix_fallocate(fd_, off_t(from), off_t(to - from));
        return done(error == 0, error);
    }
    bool writeAt(qint64 offset, QByteArrayView bytes) override {
        const char* data = bytes.data();
        qint64 left = bytes.size();
        while (left > 0) {
            const ssize_t put = ::pwrite(fd_, data, size_t(left), off_t(offset));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return done(false, put == 0 ? ENOSPC : errno);
            data += put;
            offset += put;
            left -= put;
        }
        return true;
    }
    bool truncate(qint64 length) override { return done(::ftruncate(fd_, off_t(length)) == 0); }
    bool sync() override { return done(::fsync(fd_) == 0); }
    QString error() const override { return systemReason(error_); }

private:
    bool done(bool ok, int error = errno) {
        if (!ok)
            error_ = error;
        return ok;
    }

    int fd_ = -1;
    int error_ = 0;
};

QString& chosenJournalFolder() {
    static QString folder;
    return folder;
}

QString journalPathFor(const QString& path) {
    // The absolute path lets a relative and a full spelling of one file share a journal name; the
    // hash keeps slashes out of it and its length fixed.
    const QByteArray key = QCryptographicHash::hash(QFileInfo(path).absoluteFilePath().toUtf8(),
                                                    QCryptographicHash::Sha1)
                               .toHex();
    return QDir(journalFolder()).filePath(QString::fromLatin1(key) + QStringLiteral(".journal"));
}

// A rename is on disk only once its folder is.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

struct Journal {
    qint64 writer = 0; // the process that wrote it
    QString path;      // the file it puts back
    qint64 oldSize = 0;
    qint64 bytesAt = 0; // where the old bytes begin in the journal
};

Result failed(const QString& reason) {
    return {false, reason};
}

// The old bytes, copied whole and synced, before the file is touched.
Result keepOldBytes(const QString& path, qint64 oldSize, Disk& disk, const QString& journal) {
    if (!QDir().mkpath(QFileInfo(journal).absolutePath()))
        return failed(QStringLiteral("Cannot create the folder %1").arg(journalFolder()));
    // QSaveFile writes under a temporary name and renames on commit, so an early return leaves no
    // half-written journal under the real name.
    QSaveFile file(journal);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    const QByteArray head = journalMark + QByteArray::number(::getpid()) + '\n' + path.toUtf8() +
                            '\n' + QByteArray::number(oldSize) + '\n';
    bool ok = file.write(head) == head.size();
    QByteArray chunk(qsizetype(std::min(oldSize, chunkBytes)), Qt::Uninitialized);
    for (qint64 at = 0; ok && at < oldSize; at += chunk.size()) {
        // An old size of 2.5 MiB is copied as 1, 1 and 0.5 MiB. An empty file skips the loop, and
        // its journal is the head alone.
        const qint64 length = std::min(chunkBytes, oldSize - at);
        if (!disk.read(at, chunk.data(), length))
            return failed(disk.error());
        ok = file.write(chunk.constData(), length) == length;
    }
    if (!ok || !file.flush() || !file.commit())
        return failed(file.errorString());
    syncFolder(QFileInfo(journal).absolutePath());
    return {};
}

std::optional<Journal> readJournalHead(QFile& file) {
    Journal journal;
    if (file.readLine() != journalMark)
        return std::nullopt;
    bool pidOk = false;
    bool sizeOk = false;
    journal.writer = file.readLine().trimmed().toLongLong(&pidOk);
    journal.path = QString::fromUtf8(file.readLine().chopped(1));
    journal.oldSize = file.readLine().trimmed().toLongLong(&sizeOk);
    journal.bytesAt = file.pos();
    // The size must fit exactly: a head of 38 bytes and an old size of 1000 need a journal of 1038
    // bytes. A shortened copy is thus rejected before any of it reaches the file.
    if (!pidOk || !sizeOk || journal.path.isEmpty() ||
        file.size() != journal.bytesAt + journal.oldSize)
        return std::nullopt;
    return journal;
}

// Writes the journal's old bytes over the file and cuts it to their length.
Result putBack(QFile& journalFile, const Journal& journal, Disk& disk) {
    if (!disk.open(journal.path))
        return failed(disk.error());
    journalFile.seek(journal.bytesAt);
    for (qint64 at = 0; at < journal.oldSize;) {
        const QByteArray chunk = journalFile.read(std::min(chunkBytes, journal.oldSize - at));
        if (chunk.isEmpty())
            return failed(journalFile.errorString());
        if (!disk.writeAt(at, chunk))
            return failed(disk.error());
        at += chunk.size();
    }
    // The truncate drops the tail left by a longer new file. The sync must succeed before the
    // caller deletes the journal, which holds the old bytes until then.
    if (!disk.truncate(journal.oldSize) || !disk.sync())
        return failed(disk.error());
    return {};
}

Result putBack(const QString& journalPath, Disk& disk) {
    QFile file(journalPath);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    const std::optional<Journal> journal = readJournalHead(file);
    if (!journal)
        return failed(QStringLiteral("Damaged journal %1").arg(journalPath));
    return putBack(file, *journal, disk);
}

// A journal of a process still running belongs to a write under way.
bool writerRuns(qint64 pid) {
    // Signal 0 only tests whether the process exists; EPERM means it does but belongs to another
    // user. This process's own id counts as not running, so recover() can retry a journal its own
    // failed undo() left behind.
    return pid != ::getpid() && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The file as it was: written back at once, the journal removed only once that worked.
Result undo(const QString& journal, const QString& reason, Disk& disk) {
    if (putBack(journal, disk).ok)
        QFile::remove(journal);
    return failed(reason);
}

} // namespace

std::unique_ptr<Disk> realDisk() {
    return std::make_unique<FileDisk>();
}

void setJournalFolder(const QString& folder) {
    chosenJournalFolder() = folder;
}

QString journalFolder() {
    if (chosenJournalFolder().isEmpty())
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
            .filePath(QStringLiteral("brindavo/journals"));
    return chosenJournalFolder();
}

Result write(const QString& path, QByteArrayView bytes, Disk& disk) {
    if (!disk.open(path))
        return failed(disk.error());
    const qint64 oldSize = disk.size();
    if (oldSize < 0)
        return failed(disk.error());
    const QString journal = journalPathFor(path);
    if (const Result kept =
            keepOldBytes(QFileInfo(path).absoluteFilePath(), oldSize, disk, journal);
        !kept.ok)
        return kept;
    // The first failure skips the remaining steps. Growing from 100 to 300 bytes reserves 100 to
    // 300 while the old bytes are still intact; shrinking from 100 to 40 reserves nothing, and the
    // truncate drops the last 60.
    if (!disk.reserve(oldSize, bytes.size()) || !disk.writeAt(0, bytes) ||
        !disk.truncate(bytes.size()) || !disk.sync()) {
        // The reason is read before undo() runs, since putting the bytes back may replace it with
        // another.
        return undo(journal, disk.error(), disk);
    }
    // After a crash before this removal, even one after the sync, recover() brings the old bytes
    // back.
    QFile::remove(journal);
    return {};
}

Result write(const QString& path, QByteArrayView bytes) {
    return write(path, bytes, *realDisk());
}

std::vector<Restored> recover(Disk& disk) {
    std::vector<Restored> restored;
    const QDir folder(journalFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.journal")}, QDir::Files)) {
        const QString journalPath = folder.filePath(name);
        QFile file(journalPath);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const std::optional<Journal> journal = readJournalHead(file);
        if (!journal) { // cut off while it was written: the file was not yet touched
            QFile::remove(journalPath);
            continue;
        }
        if (writerRuns(journal->writer))
            continue;
        const Result result = putBack(file, *journal, disk);
        if (result.ok)
            QFile::remove(journalPath);
        // Failures are listed too; their journals stay, so a later recover() tries again.
        restored.push_back({journal->path, result});
    }
    return restored;
}

std::vector<Restored> recover() {
    return recover(*realDisk());
}

} // namespace InPlaceWrite
