#include "engine/physics/detail/step_workers.h"

#include <pthread.h>

#include <algorithm>
#include <cstdlib>

namespace Engine::PhysicsDetail {
namespace {

// Set in the child of a fork: the helpers stayed behind in the parent.
std::atomic<bool> forkedChild{false};
std::atomic<bool> allowed{true};

void MarkForkedChild() {
    forkedChild.store(true, std::memory_order_relaxed);
}

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

StepWorkers& StepWorkers::Shared(void (*threadStart)()) {
    // Never destroyed: a world torn down during static destruction may still step, alone once
    // StopAtExit has ended the helpers.
    static StepWorkers* shared = [threadStart] {
        pthread_atfork(nullptr, nullptr, &MarkForkedChild);
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        if (threadStart) threadStart();
        auto* workers = new StepWorkers(std::min(3u, cores - 1), threadStart);
        std::atexit(&StepWorkers::StopAtExit);
        return workers;
    }();
    return *shared;
}

void StepWorkers::StopAtExit() {
    StepWorkers& workers = Shared();
    // A forked child has none of them to stop.
    if (forkedChild.load(std::memory_order_relaxed) || workers.threads_.empty()) return;
    {
        std::lock_guard lock(workers.mutex_);
        workers.stop_ = true;
        workers.awake_.store(false, std::memory_order_release);
    }
    workers.wake_.notify_all();
    for (std::thread& thread : workers.threads_) thread.join();
    workers.threads_.clear();
}

void StepWorkers::SetAllowed(bool value) {
    allowed.store(value, std::memory_order_relaxed);
}

StepWorkers::StepWorkers(unsigned helpers, void (*threadStart)()) {
    threads_.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i)
        threads_.emplace_back([this, threadStart] {
            if (threadStart) threadStart();
            HelperLoop();
        });
}

bool StepWorkers::Usable() const {
    return !threads_.empty() && allowed.load(std::memory_order_relaxed) &&
           !forkedChild.load(std::memory_order_relaxed);
}

void StepWorkers::Wake() {
    if (!Usable() || awake_.load(std::memory_order_relaxed)) return;
    {
        std::lock_guard lock(mutex_);
        awake_.store(true, std::memory_order_release);
    }
    wake_.notify_all();
}

void StepWorkers::Rest() {
    awake_.store(false, std::memory_order_release);
}

void StepWorkers::Work(Job& job, bool helper) {
    for (;;) {
        const size_t begin = job.next.fetch_add(job.grain, std::memory_order_relaxed);
        if (begin >= job.count) return;
        (*job.range)(begin, std::min(job.count, begin + job.grain));
        if (helper) helped_.fetch_add(1, std::memory_order_relaxed);
    }
}

void StepWorkers::HelperLoop() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || awake_.load(std::memory_order_acquire); });
            if (stop_) return;
        }
        while (awake_.load(std::memory_order_acquire)) {
            // Counted in before looking, so the caller never leaves a job a helper still reads (both
            // sides store, then load what the other stored: that needs the total order).
            busy_.fetch_add(1, std::memory_order_seq_cst);
            if (Job* job = job_.load(std::memory_order_seq_cst)) Work(*job, true);
            busy_.fetch_sub(1, std::memory_order_seq_cst);
            Pause();
        }
    }
}

void StepWorkers::ForEach(size_t count, size_t grain, const std::function<void(size_t, size_t)>& range) {
    grain = std::max<size_t>(1, grain);
    std::unique_lock only(jobMutex_, std::try_to_lock);
    if (count <= grain || !only || !Awake()) {
        if (count > 0) range(0, count);
        return;
    }
    Job job;
    job.range = &range;
    job.count = count;
    job.grain = grain;
    job_.store(&job, std::memory_order_seq_cst);
    Work(job, false);
    // Every slice is taken: no helper may find the job any more, and the ones inside it finish.
    job_.store(nullptr, std::memory_order_seq_cst);
    while (busy_.load(std::memory_order_seq_cst) != 0) Pause();
}

}  // namespace Engine::PhysicsDetail
