#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/routines/unique_function.h"

namespace Engine {

// Brings work back to a world's main thread: any thread posts, the main thread drains (the
// MainThreadQueue does it in phase 4). The main thread installs it as its current
// dispatcher, a thread-local like C#'s SynchronizationContext: a task awaited on that
// thread remembers it, so a completion from a worker resumes the awaiter there.
class MainThreadDispatcher : public std::enable_shared_from_this<MainThreadDispatcher> {
public:
    using UnobservedHandler = std::function<void(std::exception_ptr)>;

    // The constructing thread is the main thread.
    MainThreadDispatcher();
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Thread-safe. Once closed the work is refused and dropped on the calling thread.
    bool Post(UniqueFunction work);
    // Main thread: runs the work posted before the call; work posted meanwhile waits for
    // the next drain, so a continuation that posts again cannot starve the frame.
    size_t Drain();
    // Drops the pending work (its continuations are abandoned) and refuses more.
    void Close();
    size_t pendingCount() const;

    // Where faulted tasks that nobody awaited are reported; the default logs an error.
    void SetUnobservedExceptionHandler(UnobservedHandler handler);
    // Runs the handler on the main thread (posted when called from another thread).
    void ReportUnobserved(std::exception_ptr error);
    static void LogUnobserved(const std::exception_ptr& error);

    // The dispatcher installed on the calling thread, or null (worker threads, no world).
    static std::shared_ptr<MainThreadDispatcher> Current();
    // Makes it current on the calling thread; Uninstall restores the one before.
    static void Install(const std::shared_ptr<MainThreadDispatcher>& dispatcher);
    static void Uninstall(const MainThreadDispatcher& dispatcher);

private:
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<UniqueFunction> pending_;
    bool closed_ = false;
    UnobservedHandler unobserved_;  // main thread only
    std::weak_ptr<MainThreadDispatcher> previous_;
};

}  // namespace Engine
