#pragma once

#include <QByteArray>

#include <cstddef>
#include <vector>

class QFile;

// Fresh memory reaches a process a page at a time, and the first touch of each page stops
// the program while the system finds and clears it; on a virtual machine that can cost
// more than the work done in the page. Buffers of megabytes ask for huge pages instead, so
// that one stop serves 2 MiB. Where the system has no huge pages the advice is ignored.
namespace LargeBuffers {

// Advises the whole pages within [data, data + bytes), before they are first touched.
void adviseHugePages(const void* data, size_t bytes);

// Asks the C library to map every block of 256 KiB or more apart, and so to give it back
// to the system as soon as it is freed. Left to itself, the library raises that threshold
// each time such a block is freed, up to 32 MiB; a load's scratch buffers then come from
// the heap, and the holes they leave stay in the process for as long as the catalogue is
// held (25 MB at rest for a million foods of mixed letters). Called once, at start.
void mapLargeBlocksApart();

// Room for `size` bytes, not yet touched.
QByteArray uninitialized(qsizetype size);

// The rest of an open file, read into huge pages where it is large.
QByteArray readAll(QFile& file);

// Room for `count` items, not yet touched.
template <typename T> void reserve(std::vector<T>& items, size_t count) {
    items.reserve(count);
    adviseHugePages(items.data(), items.capacity() * sizeof(T));
}

// `count` items made from their default, in huge pages where they are many.
template <typename T> void resize(std::vector<T>& items, size_t count) {
    reserve(items, count);
    items.resize(count);
}

} // namespace LargeBuffers
