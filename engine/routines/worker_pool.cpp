#include "engine/routines/worker_pool.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/routines/main_thread_queue.h"
#include "engine/routines/operation_canceled.h"

namespace Engine {

WorkerPool::WorkerPool(World& world)
    // The queue is created first, so it outlives the pool and takes the last results.
    : dispatcher_(world.GetOrCreateSystem<MainThreadQueue>().dispatcher()) {
    const unsigned count = DefaultThreadCount();
    threads_.reserve(count);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { WorkerLoop(); });
    // A headless world's frames do not follow the wall clock, so how many frames a job takes
    // would depend on the machine's load. There the frame waits for the pool just before
    // main-thread continuations run: a job queued before that point resumes in this frame.
    if (world.options().fixedFrameDelta)
        settleHook_ =
            world.AddHook(FramePhase::Update, HookOrder::MainThreadQueue - 1, [this] { WaitIdle(); });
}

WorkerPool::~WorkerPool() {
    std::deque<UniqueFunction> unstarted;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        unstarted.swap(jobs_);
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    // `unstarted` is dropped here, on the main thread.
}

unsigned WorkerPool::DefaultThreadCount() {
    const unsigned hardware = std::thread::hardware_concurrency();
    return std::max(1u, hardware > 1 ? hardware - 1 : 1u);
}

void WorkerPool::Enqueue(UniqueFunction job) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        if (sleeping_ > wakesPending_ && jobs_.size() > wakesPending_) {
            ++wakesPending_;
            wake = true;
        }
    }
    if (wake) wake_.notify_one();
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    ++idleWaiters_;
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    --idleWaiters_;
}

void WorkerPool::WorkerLoop() {
    for (;;) {
        UniqueFunction job;
        {
            std::unique_lock lock(mutex_);
            while (!stopping_ && jobs_.empty()) {
                ++sleeping_;
                wake_.wait(lock);
                --sleeping_;
                // Woken for a job or not, this worker now looks at the queue: one wake fewer is
                // owed. Worst case a job gets a second, needless wake, never none.
                if (wakesPending_ > 0) --wakesPending_;
            }
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
        }
        try {
            job();
        } catch (...) {
            Log::Error("[WorkerPool] A job threw: {}", DescribeException(std::current_exception()));
        }
        job.Reset();
        bool idle = false;
        {
            std::lock_guard lock(mutex_);
            --busy_;
            idle = idleWaiters_ > 0 && busy_ == 0 && jobs_.empty();
        }
        if (idle) idle_.notify_all();
    }
}

}  // namespace Engine
