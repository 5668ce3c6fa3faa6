#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/routines/continuation_cell.h"
#include "engine/routines/unique_function.h"

namespace Engine {

// Brings work back to a world's main thread: any thread posts, the main thread drains (the
// MainThreadQueue does it in phase 4). The main thread installs it as its current
// dispatcher, a thread-local: a task body made on that
// thread is bound to it, so a completion from a worker resumes the body there.
//
// It also keeps track of the continuations bound to it that have not run yet: closing it
// frees them here, on the main thread, so a worker that completes a task afterwards finds
// nothing left to run or to free. Work that another thread drops is handed back the same
// way and freed at the next drain: no coroutine frame is ever freed on a worker thread.
class MainThreadDispatcher : public std::enable_shared_from_this<MainThreadDispatcher> {
public:
    using UnobservedHandler = std::function<void(std::exception_ptr)>;

    // The constructing thread is the main thread.
    MainThreadDispatcher();
    // Closes it if nobody did.
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // A thread's fallback (see ThreadFallback) rather than a world's dispatcher.
    bool IsFallback() const { return fallback_; }

    // Thread-safe. Refused (false) once closed, and always by a thread's fallback; the refused
    // work is dropped on the calling thread (continuations in it were already freed here).
    bool Post(UniqueFunction work);
    // Main thread: runs the work posted before the call; work posted meanwhile waits for
    // the next drain, so a continuation that posts again cannot starve the frame. Frees the
    // work other threads handed back first.
    size_t Drain();
    // Main thread: drops the pending work, frees every continuation still bound here and
    // refuses more.
    void Close();
    // Main thread: frees the work other threads handed back since the last drain.
    void ReleaseHandedBack();
    size_t pendingCount() const;
    // Continuations bound here that have not run (for tests).
    size_t boundCount() const;

    // Where faulted tasks that nobody awaited are reported; the default logs an error.
    void SetUnobservedExceptionHandler(UnobservedHandler handler);
    // Runs the handler on the main thread (posted when called from another thread).
    void ReportUnobserved(std::exception_ptr error);
    static void LogUnobserved(const std::exception_ptr& error);

    // The dispatcher installed on the calling thread, or null (worker threads, no world).
    static std::shared_ptr<MainThreadDispatcher> Current();
    // The calling thread's own dispatcher for tasks awaited where no world's dispatcher is
    // installed. Nothing drains it: a continuation bound to it runs only when completed on
    // this thread (inline); one completed on another thread is refused with a logged error
    // and handed back, to be freed on this thread by ReleaseHandedBack or when it ends.
    static std::shared_ptr<MainThreadDispatcher> ThreadFallback();
    // Current(), else ThreadFallback().
    static std::shared_ptr<MainThreadDispatcher> CurrentOrFallback();
    // Makes it current on the calling thread; Uninstall restores the one before.
    static void Install(const std::shared_ptr<MainThreadDispatcher>& dispatcher);
    static void Uninstall(const MainThreadDispatcher& dispatcher);

private:
    friend class Continuation;
    // The continuation side (any thread, under the lock).
    // False once closed: the cell is not tracked here then.
    bool Bind(detail::ContinuationCell& cell);
    detail::ContinuationWork Unbind(detail::ContinuationCell& cell);
    detail::ContinuationWork UnbindLocked(detail::ContinuationCell& cell);
    // Another thread lets go of a continuation: its work waits here for the main thread.
    void HandBack(std::unique_ptr<detail::ContinuationCell> cell);

    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<UniqueFunction> pending_;
    std::vector<detail::ContinuationWork> handedBack_;
    detail::ContinuationCell* bound_ = nullptr;  // intrusive list of the cells bound here
    size_t boundCount_ = 0;
    bool closed_ = false;
    bool fallback_ = false;
    UnobservedHandler unobserved_;  // main thread only
    std::weak_ptr<MainThreadDispatcher> previous_;
};

}  // namespace Engine
