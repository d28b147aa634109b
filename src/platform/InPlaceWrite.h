#pragma once

#include "FileIO.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Writing a file in place, for a folder that cannot hold a temporary file beside it but
// whose files may be changed. The old bytes are first copied whole into a journal in a
// folder of the user's, and synced; only then is the file touched, so that a crash, a kill
// or a full disk leaves either the new file whole or the journal that puts the old one
// back. The new size is reserved before a byte is written, so a full disk mostly fails
// before anything changed.
namespace InPlaceWrite {

// The calls that change the file, one at a time, so that tests can make any of them fail.
class Disk {
public:
    virtual ~Disk() = default;
    // Opens the file for reading and writing, keeping its bytes.
    virtual bool open(const QString& path) = 0;
    virtual qint64 size() = 0;
    virtual bool read(qint64 offset, char* into, qint64 length) = 0;
    // Makes room for the bytes from `from` to `to` without writing them.
    virtual bool reserve(qint64 from, qint64 to) = 0;
    virtual bool writeAt(qint64 offset, QByteArrayView bytes) = 0;
    virtual bool truncate(qint64 length) = 0;
    virtual bool sync() = 0;
    // The system's reason for the last failure.
    virtual QString error() const = 0;
};

// The file system itself.
std::unique_ptr<Disk> realDisk();

// Where the journals lie while their writes run; the user's cache folder unless set.
void setJournalFolder(const QString& folder);
QString journalFolder();

// Whether the file was written; where not, the system's reason.
using Result = FileIO::WriteResult;

// Writes `bytes` over the file at `path`, which must exist. On failure the old bytes are
// put back at once; where even that fails, the journal is kept for recover().
Result write(const QString& path, QByteArrayView bytes, Disk& disk);
Result write(const QString& path, QByteArrayView bytes);

// Puts back every file whose write in place was cut off and removes its journal. A journal
// belongs to a write under way while its writer still holds the lock it took on it, whatever
// became of its process id; a journal only puts back the file it was made for, and only as
// the write left it. A file written whole, or saved again since, or gone, keeps what it is:
// the old bytes of the last two are kept in a file of their own.
struct Restored {
    enum class Outcome {
        PutBack,    // the file is as it was before the write
        SavedSince, // the file was changed after the write was cut off, and left as it is
        Gone,       // the file is no longer there
    };
    QString path;
    Result result;
    Outcome outcome = Outcome::PutBack;
    QString keptCopy; // where the old bytes are, for SavedSince and Gone
};
std::vector<Restored> recover(Disk& disk);
std::vector<Restored> recover();

// What a journal's head says, read from its first bytes; none where they are no head.
struct JournalHead {
    int version = 0;
    qint64 writer = 0;
    QString path;
    qint64 oldSize = 0;
    qint64 newSize = 0;
    quint64 device = 0;
    quint64 inode = 0;
    std::vector<quint64> newBlocks; // a hash of each block of the new bytes
    qint64 bytesAt = 0;             // where the old bytes begin
};
std::optional<JournalHead> readJournalHead(QByteArrayView bytes);

} // namespace InPlaceWrite
