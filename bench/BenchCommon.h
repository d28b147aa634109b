#pragma once
// What the benchmarks share: a clock that counts across processes, the median, and the
// files a later start finds.

#include <QByteArray>

#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC, so that a figure taken in one process compares with one taken in another.
inline qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// This machine's virtual memory is handed back to its host once freed, and the next first
// touch of fresh memory costs many times more: every timed task, and its floor, is begun
// after the same gigabyte has been touched and freed.
inline void touchAndFreeMemory(size_t bytes = size_t(1) << 30) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return;
    const long page = sysconf(_SC_PAGESIZE);
    for (size_t at = 0; at < bytes; at += size_t(page))
        static_cast<volatile char*>(block)[at] = 1;
    munmap(block, bytes);
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Settings of a start after the first, and the byte-order mark the catalogues begin with.
inline const QByteArray laterRun = "[Calories]\nfirst_run_of_program=0\n"
                                   "calories_per_day_to_maintain_your_weight=1881\n";
inline const QByteArray bom = "\xEF\xBB\xBF";

// A catalogue of `foods` lines made from `cycle` known foods over and over: from the second
// round on each name is followed by one of `words` and the round's number, so that every
// line is a different food that still sorts and searches like a real one. nameOf(k) and
// restOf(i, k) give known food k's name and what follows line i's name.
template <typename NameOf, typename RestOf>
QByteArray cycledCatalogue(int foods, int cycle, std::initializer_list<const char*> words,
                           QByteArrayView separator, const NameOf& nameOf, const RestOf& restOf) {
    const int wordCount = int(words.size());
    QByteArray out = bom;
    out.reserve(qsizetype(foods) * 64);
    for (int i = 0; i < foods; ++i) {
        if (i > 0)
            out += "\r\n";
        out += nameOf(i % cycle);
        if (i >= cycle) {
            const int round = i / cycle;
            out += separator;
            out += words.begin()[round % wordCount];
            out += ' ';
            out += QByteArray::number(round / wordCount + 1);
        }
        out += restOf(i, i % cycle);
    }
    return out;
}

} // namespace bench
