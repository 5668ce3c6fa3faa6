#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/world.h"
#include "engine/routines/main_thread_dispatcher.h"
#include "engine/routines/task_completion_source.h"
#include "engine/routines/unique_function.h"

namespace Engine {

// The one thread pool for work off the main thread (file writes, HTTP, hashing). Only
// self-contained functions run there: game logic never does. A job's result comes back as
// a task completed on the main thread in phase 4, when the main-thread queue drains.
// Results resume in the order their jobs were queued, whichever worker finishes first: the
// order of continuations in a frame must not depend on thread timing.
class WorkerPool : public WorldSystem {
public:
    explicit WorkerPool(World& world);
    // Waits for the running jobs; jobs not started yet are dropped (their tasks abandoned).
    ~WorkerPool() override;

    // hardware_concurrency - 1, at least 1: the main thread keeps a core.
    static unsigned DefaultThreadCount();
    unsigned threadCount() const { return static_cast<unsigned>(threads_.size()); }

    // Runs fn() on a worker; an exception it throws faults the task.
    template <typename F>
    auto Run(F fn) -> Task<std::invoke_result_t<F&>> {
        using R = std::invoke_result_t<F&>;
        TaskCompletionSource<R> source;
        Task<R> task = source.task();
        Enqueue([fn = std::move(fn), source = std::move(source)]() mutable -> UniqueFunction {
            try {
                if constexpr (std::is_void_v<R>) {
                    fn();
                    return [source = std::move(source)]() mutable { source.TrySetResult(); };
                } else {
                    R result = fn();  // before `source` moves: a throw must still reach it
                    return [source = std::move(source), result = std::move(result)]() mutable {
                        source.TrySetResult(std::move(result));
                    };
                }
            } catch (...) {
                return [source = std::move(source), error = std::current_exception()]() mutable {
                    source.TrySetException(error);
                };
            }
        });
        return task;
    }

    // Runs fn() on a worker for its effect alone: nothing resumes on it, so it takes no place in
    // the order results come back in, and a headless frame does not wait for it (a durable save
    // write's disk syncs would otherwise stretch the frame it was queued in). What it throws is
    // logged. Whatever reads what it writes waits for it with WaitIdle.
    template <typename F>
    void RunInBackground(F fn) {
        Enqueue(
            [fn = std::move(fn)]() mutable -> UniqueFunction {
                fn();
                return {};
            },
            false);
    }

    // Blocks until every queued job, background ones included, has run and posted its result:
    // for tests, scripts that read files and shutdown, never for game code.
    void WaitIdle();
    // Blocks until every job something resumes on has run and posted its result.
    void WaitResumable();

private:
    // Runs on a worker and returns the completion to run on the main thread.
    using Job = MoveOnlyFunction<UniqueFunction()>;
    struct Queued {
        uint64_t sequence = 0;
        Job job;
        bool resumable = true;
    };

    void Enqueue(Job job, bool resumable = true);
    void WorkerLoop();
    // Holds a finished job's completion until every job queued before it has handed over
    // its own, then posts the run of them that is ready, in queue order. An empty
    // completion (the job threw past its own handler) still counts as handed over.
    void Deliver(uint64_t sequence, UniqueFunction complete);

    std::shared_ptr<MainThreadDispatcher> dispatcher_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Queued> jobs_;
    uint64_t nextSequence_ = 0;
    // Delivery: completions waiting for an earlier job, keyed by sequence. Its own lock, so
    // a posting worker never holds up the queue.
    std::mutex deliveryMutex_;
    std::map<uint64_t, UniqueFunction> finished_;
    uint64_t nextToPost_ = 0;
    size_t busy_ = 0;
    // Of the queued and running jobs, those whose results something resumes on.
    size_t resumableQueued_ = 0;
    size_t resumableBusy_ = 0;
    // Waking a sleeping worker is a system call on the queuing thread (the frame thread, mostly):
    // it is made only when a job would otherwise wait, that is when more jobs are queued than
    // workers already woken for them, and some worker sleeps.
    size_t sleeping_ = 0;
    size_t wakesPending_ = 0;
    size_t idleWaiters_ =
        0;  // threads in WaitIdle or WaitResumable: the workers only tell them when there are any
    bool stopping_ = false;
    std::vector<std::thread> threads_;
    Connection settleHook_;
};

}  // namespace Engine
