#pragma once

#include <QBuffer>

// An in-memory device, open for writing, with room for `room` bytes, as a nearly full disk
// has: a write that would carry it past them writes nothing and fails. After that first
// failure it either stays failed, as a full disk does, or recovers and takes every later
// write, as a network drive may after a drop; a writer must report the failure either way.
// What was written before the failure stays in buffer().
class FailingDevice : public QBuffer {
public:
    enum class AfterFailure { StaysFailed, Recovers };

    explicit FailingDevice(qint64 room, AfterFailure after = AfterFailure::StaysFailed);

    bool hasFailed() const { return failed_; }

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    qint64 room_;
    AfterFailure after_;
    bool failed_ = false;
};
