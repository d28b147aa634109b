#pragma once

#include <QEventLoop>
#include <QThread>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

// Runs work on a thread of its own and returns its result, while the calling thread goes
// on with its events: repaints, timers, the window system's requests. The user's input
// (keys, mouse, touch) is held back meanwhile and arrives, in order, once the work is
// done, so nothing acts on a state the work is about to replace. Whatever the work
// throws is thrown again here.
template <typename Work> std::invoke_result_t<Work> runOffThread(Work work) {
    std::optional<std::invoke_result_t<Work>> result;
    std::exception_ptr thrown;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            result.emplace(work());
        } catch (...) {
            thrown = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued to this thread: a work that ends before the loop starts still ends it.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    if (thrown)
        std::rethrow_exception(thrown);
    return std::move(*result);
}
