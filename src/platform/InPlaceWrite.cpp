#include "InPlaceWrite.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace InPlaceWrite {

namespace {

// Version 1 named its writer by process id alone; version 2 also holds a lock on the
// journal while the write runs, and says which file, as the write found it, it is for, and
// what the new bytes are, block by block.
constexpr char journalMark1[] = "brindavo journal 1\n";
constexpr char journalMark[] = "brindavo journal 2\n";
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

Result failed(const QString& reason) {
    return FileIO::WriteResult::failure(reason);
}

// A quick hash of a block of bytes, eight at a time: enough to tell the new bytes from any
// others that may stand in the file later, at a small share of the write's own cost.
quint64 blockHash(QByteArrayView bytes) {
    quint64 hash = 0x9E3779B97F4A7C15ull ^ quint64(bytes.size());
    qsizetype at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        quint64 word;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    for (; at < bytes.size(); ++at)
        hash = (hash ^ quint8(bytes[at])) * 0xC4CEB9FE1A85EC53ull;
    return hash ^ (hash >> 29);
}

std::vector<quint64> blockHashes(QByteArrayView bytes) {
    std::vector<quint64> hashes;
    for (qint64 at = 0; at < bytes.size(); at += chunkBytes)
        hashes.push_back(blockHash(bytes.sliced(at, std::min(chunkBytes, bytes.size() - at))));
    return hashes;
}

struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(const QString& path) {
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return Identity{quint64(info.st_dev), quint64(info.st_ino)};
}

QByteArray head(const QString& path, Identity identity, qint64 oldSize, QByteArrayView bytes) {
    QByteArray hashes;
    for (const quint64 hash : blockHashes(bytes))
        hashes += QByteArray::number(hash, 16) + ' ';
    return journalMark + QByteArray::number(::getpid()) + '\n' + path.toUtf8() + '\n' +
           QByteArray::number(oldSize) + '\n' + QByteArray::number(bytes.size()) + '\n' +
           QByteArray::number(identity.device) + ' ' + QByteArray::number(identity.inode) + '\n' +
           hashes.trimmed() + '\n';
}

// The journal of a write under way: made under a name of its own, locked, filled with the
// old bytes and synced, and only then given its name, so that whoever finds it finds it
// whole and locked. The lock goes with the process, however it ends.
class JournalFile {
public:
    ~JournalFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Result make(const QString& path, QByteArrayView head, qint64 oldSize, Disk& disk);
    void remove() {
        QFile::remove(path_);
        ::close(std::exchange(fd_, -1));
    }

private:
    bool put(QByteArrayView bytes) {
        for (qsizetype at = 0; at < bytes.size();) {
            const ssize_t put = ::write(fd_, bytes.data() + at, size_t(bytes.size() - at));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            at += put;
        }
        return true;
    }

    int fd_ = -1;
    QString path_;
};

Result JournalFile::make(const QString& path, QByteArrayView head, qint64 oldSize, Disk& disk) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("Cannot create the folder %1").arg(journalFolder()));
    const QString made = path + QStringLiteral(".") + QString::number(::getpid());
    fd_ = ::open(QFile::encodeName(made).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0)
        return failed(systemReason(errno));
    const auto give = [&](bool ok) {
        if (!ok)
            QFile::remove(made);
        return ok ? Result{} : failed(systemReason(errno));
    };
    if (!put(head))
        return give(false);
    QByteArray chunk(qsizetype(std::min(oldSize, chunkBytes)), Qt::Uninitialized);
    for (qint64 at = 0; at < oldSize; at += chunk.size()) {
        const qint64 length = std::min(chunkBytes, oldSize - at);
        if (!disk.read(at, chunk.data(), length)) {
            QFile::remove(made);
            return failed(disk.error());
        }
        if (!put(QByteArrayView(chunk).first(length)))
            return give(false);
    }
    if (::fsync(fd_) != 0 ||
        ::rename(QFile::encodeName(made).constData(), QFile::encodeName(path).constData()) != 0)
        return give(false);
    path_ = path;
    syncFolder(folder);
    return {};
}

// Writes the journal's old bytes over the file and cuts it to their length.
Result putBack(QFile& journalFile, const JournalHead& journal, Disk& disk) {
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
    if (!disk.truncate(journal.oldSize) || !disk.sync())
        return failed(disk.error());
    return {};
}

std::optional<JournalHead> readHead(QFile& file) {
    QByteArray head = file.readLine();
    const int lines = head == journalMark ? 6 : head == journalMark1 ? 3 : 0;
    for (int line = 0; line < lines && !file.atEnd(); ++line)
        head += file.readLine();
    const std::optional<JournalHead> journal = readJournalHead(head);
    if (!journal || file.size() != journal->bytesAt + journal->oldSize)
        return std::nullopt;
    return journal;
}

// The process that wrote a journal of version 1 still runs: its process id is alive, and
// the journal was written since the computer last started (a process id of an earlier run
// of the system names some other process now).
bool writerRuns(const JournalHead& journal, const QString& journalPath) {
    QFile stat(QStringLiteral("/proc/stat"));
    qint64 bootTime = 0;
    if (stat.open(QIODevice::ReadOnly))
        for (const QByteArray& line : stat.readAll().split('\n'))
            if (line.startsWith("btime "))
                bootTime = line.mid(6).trimmed().toLongLong();
    if (bootTime > 0 && QFileInfo(journalPath).lastModified().toSecsSinceEpoch() < bootTime)
        return false;
    return journal.writer != ::getpid() &&
           (::kill(pid_t(journal.writer), 0) == 0 || errno == EPERM);
}

// How the file stands against its journal: still as the write left it (the new bytes up to
// some point, the old ones after it), written whole, or something else.
enum class Shape { AsCut, Whole, Other };

Shape shapeOf(QFile& journalFile, const JournalHead& journal) {
    QFile file(journal.path);
    const std::optional<Identity> identity = identityOf(journal.path);
    if (!identity || *identity != Identity{journal.device, journal.inode} ||
        !file.open(QIODevice::ReadOnly))
        return Shape::Other;
    const qint64 size = file.size();
    const qint64 longer = std::max(journal.oldSize, journal.newSize);
    const bool wholeSize = size == journal.newSize;
    if (!wholeSize && size != journal.oldSize && size != longer)
        return Shape::Other;
    // The blocks that hold the new bytes, then one that may hold both, then the old ones
    // (or the room reserved past them, which reads as zeros).
    size_t block = 0;
    for (; block < journal.newBlocks.size(); ++block) {
        const qint64 at = qint64(block) * chunkBytes;
        const qint64 length = std::min(chunkBytes, journal.newSize - at);
        file.seek(at);
        const QByteArray bytes = file.read(length);
        if (bytes.size() != length || blockHash(bytes) != journal.newBlocks[block])
            break;
    }
    if (block == journal.newBlocks.size() && wholeSize)
        return Shape::Whole;
    for (qint64 at = qint64(block + 1) * chunkBytes; at < size; at += chunkBytes) {
        file.seek(at);
        const QByteArray bytes = file.read(std::min(chunkBytes, size - at));
        journalFile.seek(journal.bytesAt + at);
        QByteArray old = journalFile.read(std::max<qint64>(0, journal.oldSize - at));
        old.truncate(bytes.size());
        old.append(QByteArray(bytes.size() - old.size(), '\0'));
        if (bytes != old)
            return Shape::Other;
    }
    return Shape::AsCut;
}

// The old bytes of a file not put back, in a file the user can find: beside the journals.
QString keepOldBytes(QFile& journalFile, const JournalHead& journal) {
    const QDir kept(QDir(journalFolder()).filePath(QStringLiteral("kept")));
    QDir().mkpath(kept.path());
    const QString copy =
        kept.filePath(QFileInfo(journal.path).fileName() + QStringLiteral(".") +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QSaveFile file(copy);
    journalFile.seek(journal.bytesAt);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    while (!journalFile.atEnd())
        file.write(journalFile.read(chunkBytes));
    return file.commit() ? copy : QString();
}

// The file as it was: written back at once, the journal removed only once that worked.
Result undo(JournalFile& journal, const QString& journalPath, const QString& reason, Disk& disk) {
    QFile file(journalPath);
    if (file.open(QIODevice::ReadOnly))
        if (const std::optional<JournalHead> head = readHead(file);
            head && putBack(file, *head, disk).ok())
            journal.remove();
    return failed(reason);
}

std::optional<Restored> recoverOne(const QString& journalPath, Disk& disk) {
    QFile file(journalPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<JournalHead> journal = readHead(file);
    if (!journal) { // cut off while it was written: the file was not yet touched
        QFile::remove(journalPath);
        return std::nullopt;
    }
    if (journal->version == 1) {
        if (writerRuns(*journal, journalPath))
            return std::nullopt;
    } else if (::flock(file.handle(), LOCK_EX | LOCK_NB) != 0) {
        return std::nullopt; // its writer still runs, and holds it
    }
    Restored restored{journal->path, {}, Restored::Outcome::PutBack, {}};
    const Shape shape = journal->version == 1 ? Shape::AsCut : shapeOf(file, *journal);
    if (!QFileInfo::exists(journal->path)) {
        restored.outcome = Restored::Outcome::Gone;
        restored.keptCopy = keepOldBytes(file, *journal);
    } else if (shape == Shape::Other) {
        restored.outcome = Restored::Outcome::SavedSince;
        restored.keptCopy = keepOldBytes(file, *journal);
    } else if (shape == Shape::Whole) {
        QFile::remove(journalPath); // the write went through; only its journal was left
        return std::nullopt;
    } else {
        restored.result = putBack(file, *journal, disk);
    }
    if (restored.result.ok() &&
        (restored.outcome == Restored::Outcome::PutBack || !restored.keptCopy.isEmpty()))
        QFile::remove(journalPath);
    return restored;
}

} // namespace

std::optional<JournalHead> readJournalHead(QByteArrayView bytes) {
    JournalHead journal;
    const QByteArrayView mark1(journalMark1);
    const QByteArrayView mark2(journalMark);
    journal.version = bytes.startsWith(mark2) ? 2 : bytes.startsWith(mark1) ? 1 : 0;
    if (journal.version == 0)
        return std::nullopt;
    QList<QByteArrayView> lines;
    qsizetype at = mark1.size();
    const int wanted = journal.version == 1 ? 3 : 6;
    while (lines.size() < wanted) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        lines.append(bytes.sliced(at, end - at));
        at = end + 1;
    }
    bool pidOk = false;
    bool oldOk = false;
    journal.writer = lines[0].toLongLong(&pidOk);
    journal.path = QString::fromUtf8(lines[1]);
    journal.oldSize = lines[2].toLongLong(&oldOk);
    journal.bytesAt = at;
    if (!pidOk || !oldOk || journal.oldSize < 0 || journal.path.isEmpty())
        return std::nullopt;
    if (journal.version == 1)
        return journal;
    bool newOk = false;
    journal.newSize = lines[3].toLongLong(&newOk);
    const QList<QByteArray> identity = lines[4].toByteArray().split(' ');
    bool deviceOk = false;
    bool inodeOk = false;
    if (identity.size() == 2) {
        journal.device = identity[0].toULongLong(&deviceOk);
        journal.inode = identity[1].toULongLong(&inodeOk);
    }
    // No file of an exabyte: the block count below stays within its type.
    constexpr qint64 largest = qint64(1) << 60;
    if (!newOk || journal.newSize < 0 || journal.newSize > largest || !deviceOk || !inodeOk)
        return std::nullopt;
    for (const QByteArray& hash : lines[5].toByteArray().split(' ')) {
        bool ok = false;
        if (!hash.isEmpty())
            journal.newBlocks.push_back(hash.toULongLong(&ok, 16));
        if (!hash.isEmpty() && !ok)
            return std::nullopt;
    }
    if (qint64(journal.newBlocks.size()) != (journal.newSize + chunkBytes - 1) / chunkBytes)
        return std::nullopt;
    return journal;
}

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
    const std::optional<Identity> identity = identityOf(path);
    if (oldSize < 0 || !identity)
        return failed(disk.error());
    const QString journalPath = journalPathFor(path);
    JournalFile journal;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (const Result kept =
            journal.make(journalPath, head(absolute, *identity, oldSize, bytes), oldSize, disk);
        !kept.ok())
        return kept;
    if (!disk.reserve(oldSize, bytes.size()) || !disk.writeAt(0, bytes) ||
        !disk.truncate(bytes.size()) || !disk.sync()) {
        return undo(journal, journalPath, disk.error(), disk);
    }
    journal.remove();
    return {};
}

Result write(const QString& path, QByteArrayView bytes) {
    return write(path, bytes, *realDisk());
}

// A journal that was being made when its writer ended, before it had its name: the file was
// not yet touched.
void removeUnfinishedJournals(const QDir& folder) {
    for (const QString& name : folder.entryList({QStringLiteral("*.journal.*")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly) && ::flock(file.handle(), LOCK_EX | LOCK_NB) == 0)
            file.remove();
    }
}

std::vector<Restored> recover(Disk& disk) {
    std::vector<Restored> restored;
    const QDir folder(journalFolder());
    removeUnfinishedJournals(folder);
    for (const QString& name : folder.entryList({QStringLiteral("*.journal")}, QDir::Files))
        if (std::optional<Restored> one = recoverOne(folder.filePath(name), disk))
            restored.push_back(std::move(*one));
    return restored;
}

std::vector<Restored> recover() {
    return recover(*realDisk());
}

} // namespace InPlaceWrite
