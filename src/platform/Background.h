#pragma once

#include <future>
#include <utility>

// Work that runs behind the window, such as finishing a catalogue's load: it must never
// keep a keystroke waiting for a processor.
namespace Background {

// Gives the calling thread, and the threads it starts from then on, a lower priority than
// the window's thread, which then runs first whenever both want a processor.
void yieldToTheWindow();

// Gives the calling thread, and the threads it starts from then on, the lowest priority
// there is: work that nothing waits for then gives way to background work that a search
// typed may be waiting for.
void yieldToAll();

// Releases `value` on another thread, after `before` (the last thing released): giving
// a replaced catalogue's memory back to the system, or waiting for work still under way
// on it, would hold the window. Whoever keeps the result waits for it at its end.
template <typename T> std::future<void> release(T value, std::future<void> before) {
    return std::async(std::launch::async,
                      [value = std::move(value), before = std::move(before)]() mutable {
                          yieldToTheWindow();
                          if (before.valid())
                              before.wait();
                          const T gone = std::move(value);
                      });
}

} // namespace Background
