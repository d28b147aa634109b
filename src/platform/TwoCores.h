#pragma once

#include <cstddef>
#include <thread>

// Work over many items shared by the machine's two cores.
namespace TwoCores {

// Fewer items than this are done on one thread: a second would cost more than it saves.
constexpr size_t itemsWorthASecondCore = 20000;

// Runs first() on another thread and second() on this one, and returns when both are done.
template <typename First, typename Second> void both(const First& first, const Second& second) {
    std::thread helper([&] { first(); });
    second();
    helper.join();
}

// Runs work(0, middle) on another thread and work(middle, count) here; fewer items than
// itemsWorthASecondCore stay on this thread.
template <typename Work> void inHalves(size_t count, const Work& work) {
    if (count < itemsWorthASecondCore) {
        work(size_t(0), count);
        return;
    }
    const size_t middle = count / 2;
    both([&] { work(size_t(0), middle); }, [&] { work(middle, count); });
}

} // namespace TwoCores
