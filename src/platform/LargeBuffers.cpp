/*
 * Steers large allocations towards huge pages and separate mappings, and reads big files into such
 * buffers. The advice has to come between allocating and first touching the memory, so
 * uninitialized() gives it before readAll() fills the buffer.
 */
#include "LargeBuffers.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdint>

namespace LargeBuffers {

namespace {

constexpr uintptr_t hugePage = uintptr_t(2) << 20;

} // namespace

void adviseHugePages(const void* data, size_t bytes) {
#ifdef Q_OS_LINUX
    const auto begin = reinterpret_cast<uintptr_t>(data);
    // The start rounds up and the end down: 6 MiB beginning at 3 MiB are advised from 4 to 8 MiB.
    const uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
    const uintptr_t last = (begin + bytes) & ~(hugePage - 1);
    if (data != nullptr && last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

void mapLargeBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
}

QByteArray uninitialized(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    adviseHugePages(bytes.constData(), size_t(size));
    return bytes;
}

// A file may grow or shrink while it is read: what is there is read, to its end.
QByteArray readAll(QFile& file) {
    const qint64 expected = file.size() - file.pos();
    if (expected < qint64(hugePage))
        return file.readAll();
    QByteArray bytes = uninitialized(qsizetype(expected));
    qint64 got = 0;
    while (got < expected) {
        const qint64 read = file.read(bytes.data() + got, expected - got);
        if (read <= 0)
            break;
        got += read;
    }
    bytes.truncate(qsizetype(got));
    // The expected bytes all came and more follow, so the file has grown: the rest is appended.
    if (got == expected && !file.atEnd())
        bytes += file.readAll();
    return bytes;
}

} // namespace LargeBuffers
