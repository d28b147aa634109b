#include "FileIO.h"

#include "LargeBuffers.h"

#include "InPlaceWrite.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace FileIO {

QString ReadResult::message(const QString& path) const {
    if (problem == Problem::TooLarge)
        return QStringLiteral("%1 is too large").arg(path);
    return QStringLiteral("Unable to read %1\n%2").arg(path, reason);
}

QString WriteResult::message(const QString& path) const {
    return QStringLiteral("Unable to write to %1\n%2").arg(path, error);
}

ReadResult readFile(const QString& path, qint64 maxBytes) {
    ReadResult result;
    // Opening a pipe or a device would wait for a writer that never comes.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        result.problem = ReadResult::Problem::CannotOpen;
        result.reason = QStringLiteral("Not a regular file");
        return result;
    }
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        result.problem = ReadResult::Problem::CannotOpen;
        result.reason = file.errorString();
        return result;
    }
    if (file.size() > maxBytes) {
        result.problem = ReadResult::Problem::TooLarge;
        return result;
    }
    result.bytes = LargeBuffers::readAll(file);
    if (file.error() != QFileDevice::NoError) {
        result.problem = ReadResult::Problem::ReadFailed;
        result.reason = file.errorString();
        result.bytes.clear();
    }
    return result;
}

namespace {

// A write cut short by a full disk leaves Qt with no reason of its own ("Unknown error"),
// though the system gave one: errno, read straight after the failure.
QString reasonOf(const QFileDevice& file, int systemError) {
    const QString own = file.errorString();
    if (systemError != 0 && (own.isEmpty() || own == QLatin1String("Unknown error")))
        return QString::fromLocal8Bit(std::strerror(systemError));
    return own;
}

// The folder cannot hold a temporary file, but the file itself may be changed.
bool writableInPlace(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.isWritable();
}

WriteResult writeInPlace(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (!write(bytes))
        return WriteResult::failure(bytes.errorString());
    const InPlaceWrite::Result written = InPlaceWrite::write(path, bytes.data());
    return written;
}

} // namespace

WriteResult writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        if (writableInPlace(path))
            return writeInPlace(path, write);
        return WriteResult::failure(reasonOf(file, errno));
    }
    // commit() does not report a failure of the last buffered write: flush first, and look
    // at the device's error, so that a full disk never passes for a saved file.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = reasonOf(file, errno);
        file.cancelWriting();
        return WriteResult::failure(reason);
    }
    if (!file.commit())
        return WriteResult::failure(reasonOf(file, errno));
    return {};
}

WriteResult writeAtomically(const QString& path, QByteArrayView bytes) {
    return writeAtomically(path, [bytes](QIODevice& device) {
        return device.write(bytes.data(), bytes.size()) == bytes.size();
    });
}

} // namespace FileIO
