#pragma once
// What the benchmarks share: a clock that counts across processes, the median, and the
// files a later start finds.

#include <QByteArray>

#include <time.h>

#include <algorithm>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC, so that a figure taken in one process compares with one taken in another.
inline qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Settings of a start after the first, and the byte-order mark the catalogues begin with.
inline const QByteArray laterRun = "[Calories]\nfirst_run_of_program=0\n"
                                   "calories_per_day_to_maintain_your_weight=1881\n";
inline const QByteArray bom = "\xEF\xBB\xBF";

} // namespace bench
