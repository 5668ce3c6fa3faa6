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
    if (world.options().fixedFrameDelta) {
        const bool everything = world.options().settleBackgroundJobs;
        settleHook_ = world.AddHook(FramePhase::Update, HookOrder::MainThreadQueue - 1, [this, everything] {
            if (everything)
                WaitIdle();
            else
                WaitResumable();
        });
    }
}

WorkerPool::~WorkerPool() {
    std::deque<Queued> unstarted;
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

void WorkerPool::Enqueue(Job job, bool resumable) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // A background job takes no sequence number: a result queued after it never waits for it.
        jobs_.push_back(Queued{resumable ? nextSequence_++ : 0, std::move(job), resumable});
        if (resumable) ++resumableQueued_;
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

void WorkerPool::WaitResumable() {
    std::unique_lock lock(mutex_);
    ++idleWaiters_;
    idle_.wait(lock, [this] { return resumableQueued_ == 0 && resumableBusy_ == 0; });
    --idleWaiters_;
}

void WorkerPool::Deliver(uint64_t sequence, UniqueFunction complete) {
    std::lock_guard lock(deliveryMutex_);
    finished_.emplace(sequence, std::move(complete));
    // Posting under the lock keeps two workers' runs from interleaving on the main queue.
    for (auto next = finished_.begin(); next != finished_.end() && next->first == nextToPost_;
         next = finished_.erase(next), ++nextToPost_) {
        if (next->second) dispatcher_->Post(std::move(next->second));
    }
}

void WorkerPool::WorkerLoop() {
    for (;;) {
        Queued queued;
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
            queued = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
            if (queued.resumable) {
                --resumableQueued_;
                ++resumableBusy_;
            }
        }
        UniqueFunction complete;
        try {
            complete = queued.job();
        } catch (...) {
            Log::Error("[WorkerPool] A job threw: {}", DescribeException(std::current_exception()));
        }
        queued.job.Reset();
        // Before the job stops counting as busy, so WaitIdle returns with every result posted.
        if (queued.resumable) Deliver(queued.sequence, std::move(complete));
        bool idle = false;
        {
            std::lock_guard lock(mutex_);
            --busy_;
            if (queued.resumable) --resumableBusy_;
            idle = idleWaiters_ > 0 && ((busy_ == 0 && jobs_.empty()) ||
                                        (queued.resumable && resumableBusy_ == 0 && resumableQueued_ == 0));
        }
        if (idle) idle_.notify_all();
    }
}

}  // namespace Engine
