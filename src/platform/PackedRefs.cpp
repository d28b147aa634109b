/*
 * Stores each run's start and length byte in two vectors, and the lengths that do not fit in a
 * third, kept sorted by row for binary search. A length byte of 255 promises an entry there, so
 * each edit keeps both in step.
 */
#include "PackedRefs.h"

#include "LargeBuffers.h"

#include <algorithm>

namespace {

bool rowBefore(const std::pair<quint32, quint32>& entry, size_t row) {
    return entry.first < row;
}

} // namespace

PackedRefs::PackedRefs(size_t rows) {
    LargeBuffers::resize(starts_, rows);
    LargeBuffers::resize(lengths_, rows);
}

// Appends without sorting: a later call must bring higher rows, or the searches miss entries.
void PackedRefs::joinLong(const LongLengths& longOnes) {
    long_.insert(long_.end(), longOnes.begin(), longOnes.end());
}

quint32 PackedRefs::longLength(size_t row) const {
    return std::lower_bound(long_.begin(), long_.end(), row, rowBefore)->second;
}

PackedRefs::LongLengths::iterator PackedRefs::longAt(size_t row) {
    return std::lower_bound(long_.begin(), long_.end(), row, rowBefore);
}

void PackedRefs::set(size_t row, TextRef ref) {
    starts_[row] = ref.start;
    const bool wasLong = lengths_[row] == longRun;
    const bool isLong = ref.length >= longRun;
    // 255 itself is the marker, so 254 stays in the byte while 255 and 300 go to the list.
    lengths_[row] = isLong ? longRun : quint8(ref.length);
    const auto entry = longAt(row);
    if (wasLong && isLong)
        entry->second = ref.length;
    else if (wasLong)
        long_.erase(entry);
    else if (isLong)
        long_.insert(entry, {quint32(row), ref.length});
}

void PackedRefs::shiftLongRows(size_t from, int by) {
    for (auto entry = longAt(from); entry != long_.end(); ++entry)
        entry->first = quint32(qint64(entry->first) + by);
}

void PackedRefs::insert(size_t row, TextRef ref) {
    // Makes way first: the entry of the row now moving down must not be taken for the new one's.
    shiftLongRows(row, +1);
    starts_.insert(starts_.begin() + qsizetype(row), 0);
    lengths_.insert(lengths_.begin() + qsizetype(row), 0);
    set(row, ref);
}

void PackedRefs::erase(size_t row) {
    set(row, {});
    starts_.erase(starts_.begin() + qsizetype(row));
    lengths_.erase(lengths_.begin() + qsizetype(row));
    // The erased row's own entry went with set(), so this moves only later rows: after erasing row
    // 5, row 7 becomes 6.
    shiftLongRows(row, -1);
}

void PackedRefs::resize(size_t rows) {
    long_.erase(longAt(rows), long_.end());
    starts_.resize(rows);
    lengths_.resize(rows);
}
