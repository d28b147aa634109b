/*
 * Refuses writes by position until the first failure, then by the chosen mode alone.
 */
#include "FailingDevice.h"

FailingDevice::FailingDevice(qint64 room, AfterFailure after) : room_(room), after_(after) {
    open(QIODevice::WriteOnly);
}

qint64 FailingDevice::writeData(const char* data, qint64 length) {
    // With room 10 and pos 8, 2 bytes fit and 3 are refused.
    const bool refuse = failed_ ? after_ == AfterFailure::StaysFailed : pos() + length > room_;
    if (refuse) {
        failed_ = true;
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
    return QBuffer::writeData(data, length);
}
