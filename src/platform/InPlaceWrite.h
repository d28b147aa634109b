#pragma once

#include "FileIO.h"

#include <QByteArray>
#include <QString>

#include <memory>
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

// Puts back every file whose write in place was cut off (its journal still there, the
// process that wrote it gone) and removes the journal. Each file restored, and the files
// that could not be, with the reason.
struct Restored {
    QString path;
    Result result;
};
std::vector<Restored> recover(Disk& disk);
std::vector<Restored> recover();

} // namespace InPlaceWrite
