#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

// Whole files read and written the way every file of the program is: nothing here shows
// a dialog or throws; each call returns what happened, with the system's reason.
namespace FileIO {

struct ReadResult {
    enum class Problem {
        None,
        CannotOpen, // missing, not readable, or not a regular file
        ReadFailed, // opened, but reading failed
        TooLarge,   // larger than the caller can hold; nothing was read
    };
    QByteArray bytes;
    Problem problem = Problem::None;
    QString reason; // the system's words, for CannotOpen and ReadFailed

    bool ok() const { return problem == Problem::None; }
    // "Unable to read <path>" with the reason, or "<path> is too large".
    QString message(const QString& path) const;
};

// Reads a whole file of at most maxBytes. The size is checked before anything is read, so
// a huge file costs no memory.
ReadResult readFile(const QString& path, qint64 maxBytes);

struct WriteResult {
    WriteResult() = default;
    // A write that failed, for the reason given.
    static WriteResult failure(const QString& reason) {
        WriteResult failed;
        failed.ok_ = false;
        failed.error = reason;
        return failed;
    }
    bool ok() const { return ok_; }
    QString error; // the system's reason when !ok()

    // "Unable to write to <path>" and the reason on the next line.
    QString message(const QString& path) const;

private:
    bool ok_ = true;
};

// Writes a file through `write`, which returns false when the device failed. The bytes go
// to a temporary file that replaces the old one only when all of them reached the disk, so
// a crash or a full disk leaves the old file whole. Where the folder cannot hold a
// temporary file but the file itself is writable, the file is written in place behind a
// journal of its old bytes (InPlaceWrite), which keeps the same promise.
WriteResult writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);
WriteResult writeAtomically(const QString& path, QByteArrayView bytes);

} // namespace FileIO
