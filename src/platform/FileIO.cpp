#include "FileIO.h"

#include "LargeBuffers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

WriteResult writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    // commit() does not report a failure of the last buffered write: flush first, and look
    // at the device's error, so that a full disk never passes for a saved file.
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

WriteResult writeAtomically(const QString& path, QByteArrayView bytes) {
    return writeAtomically(path, [bytes](QIODevice& device) {
        return device.write(bytes.data(), bytes.size()) == bytes.size();
    });
}

} // namespace FileIO
