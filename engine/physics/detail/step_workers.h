#pragma once
// A few threads that help a big physics step with work made of independent items (islands to
// solve, box pairs to collide). The calling thread takes items too and returns once every item is
// done. Items must not touch what another item touches: then the outcome is the same whichever
// thread runs which item, and a step stays deterministic.
//
// A step calls Wake before its first job and Rest after its last: in between the helpers wait
// for jobs spinning, since a sleeping thread takes longer to wake than a job lasts.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::PhysicsDetail {

class StepWorkers {
public:
    // The process's helpers, started at the first call: up to three, one fewer than the machine's
    // cores (none on one core). Each helper, and the thread that starts them, first runs
    // `threadStart` (the first call's): what a thread needs for its first job is ready before any
    // step waits for it.
    static StepWorkers& Shared(void (*threadStart)() = nullptr);

    // No helper at all while false, for a step that must show it does not depend on them.
    static void SetAllowed(bool allowed);

    void Wake();
    void Rest();
    // Whether a job now would reach helpers: between Wake and Rest, with helpers allowed.
    bool Awake() const { return Usable() && awake_.load(std::memory_order_relaxed); }

    // Calls range(begin, end) over [0, count) in slices of `grain` items, spread over the helpers
    // and the calling thread. With no helper awake (not allowed, none on this machine, or in the
    // child of a fork, which has only the thread that forked) the calling thread does it all.
    void ForEach(size_t count, size_t grain, const std::function<void(size_t, size_t)>& range);

    unsigned helpers() const { return static_cast<unsigned>(threads_.size()); }
    // Slices the helpers have run so far (the calling threads' are not counted).
    uint64_t helpedSlices() const { return helped_.load(std::memory_order_relaxed); }

    StepWorkers(const StepWorkers&) = delete;
    StepWorkers& operator=(const StepWorkers&) = delete;

private:
    struct Job {
        const std::function<void(size_t, size_t)>* range = nullptr;
        size_t count = 0;
        size_t grain = 1;
        std::atomic<size_t> next{0};
    };
    StepWorkers(unsigned helpers, void (*threadStart)());
    ~StepWorkers() = delete;  // lives until the process ends: a step may run during shutdown
    // At exit the helpers end (steps after it run alone), so the process ends with only the
    // thread that ends it, as the leak checker expects.
    static void StopAtExit();
    void HelperLoop();
    void Work(Job& job, bool helper);
    bool Usable() const;

    std::mutex mutex_;
    std::mutex jobMutex_;  // one job at a time: a second stepping thread works alone
    std::condition_variable wake_;
    std::atomic<bool> awake_{false};
    bool stop_ = false;               // under mutex_
    std::atomic<Job*> job_{nullptr};  // the job being handed out, none between jobs
    std::atomic<int> busy_{0};        // helpers inside the current job
    std::atomic<uint64_t> helped_{0};
    std::vector<std::thread> threads_;
};

}  // namespace Engine::PhysicsDetail
