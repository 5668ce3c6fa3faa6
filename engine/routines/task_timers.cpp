/*
 * Keeps a list of pending delays and completes the ones that are due once a frame, from a hook in
 * the Update phase. Delay and NextFrame both reduce to Add, which stores a clock, a target time
 * and an earliest frame; Tick then tests the two conditions together. Cancellation completes a
 * task directly through its own copy of the source, and Tick later discards the entry.
 */
#include "engine/routines/task_timers.h"

#include <cmath>
#include <limits>

#include "engine/log/log.h"
#include "engine/routines/main_thread_queue.h"
#include "engine/routines/routine_timing.h"

namespace Engine {

TaskTimers::TaskTimers(World& world) : world_(world) {
    world.GetOrCreateSystem<MainThreadQueue>();  // created first, so it drains first and dies last
    hook_ = world.AddHook(FramePhase::Update, HookOrder::MainThreadQueue, [this] { Tick(); });
}

TaskTimers::~TaskTimers() {
    // The hook goes first, so no Tick can run on a list that is being torn down.
    hook_.Reset();
    // Dropping the sources abandons whoever still waits.
    auto dropped = std::move(entries_);
    // The sources die in the local vector, so code that runs while they go finds entries_ empty
    // instead of half destroyed.
    entries_.clear();
}

Task<void> TaskTimers::Delay(double seconds, DelayType type, CancellationToken token) {
    // NaN fails the isfinite test, so it is refused along with infinities and negative values.
    // With 0 seconds the target is the present time, and the frame test in Tick holds the task
    // back.
    if (!std::isfinite(seconds) || seconds < 0.0) {
        Log::Error("[Tasks] Delay of {} seconds refused; waiting one frame instead", seconds);
        seconds = 0.0;
    }
    const double now = type == DelayType::Scaled ? world_.time().timeAsDouble()
                                                 : world_.time().realtimeSinceStartupAsDouble();
    // At scaled time 10.0 a delay of 2.5 gives the target 12.5.
    return Add(type, now + seconds, std::move(token));
}

Task<void> TaskTimers::NextFrame(CancellationToken token) {
    // Any time has passed minus infinity, so the frame number alone decides, even while the time
    // scale is 0.
    return Add(DelayType::Scaled, -std::numeric_limits<double>::infinity(), std::move(token));
}

Task<void> TaskTimers::Add(DelayType type, double target, CancellationToken token) {
    if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
    Entry entry;
    entry.type = type;
    entry.target = target;
    entry.frame = RoutineTiming::FirstFrameAfter(world_);
    Task<void> task = entry.source.task();
    if (token.CanBeCanceled()) {
        // The callback holds a copy of the source, not a pointer to the entry, because entries
        // move between vectors in Tick.
        entry.registration = token.Register([source = entry.source]() mutable { source.TrySetCanceled(); });
    }
    entries_.push_back(std::move(entry));
    return task;
}

void TaskTimers::Tick() {
    if (entries_.empty()) return;
    const Time& time = world_.time();
    const int64_t frame = time.frameCount();
    const double scaledNow = time.timeAsDouble();
    const double realNow = time.realtimeSinceStartupAsDouble();
    // Completing resumes awaiters inline and they may add timers: work on a batch.
    std::vector<Entry> batch;
    // Timers added by resumed awaiters land in entries_ behind the survivors and are first looked
    // at on the next Tick.
    batch.swap(entries_);
    std::vector<TaskCompletionSource<void>> due;
    for (auto& entry : batch) {
        if (entry.source.task().IsCompleted()) continue;  // canceled meanwhile
        const double now = entry.type == DelayType::Scaled ? scaledNow : realNow;
        if (frame >= entry.frame && RoutineTiming::Reached(now, entry.target)) {
            due.push_back(entry.source);
        } else {
            entries_.push_back(std::move(entry));
        }
    }
    batch.clear();  // the registrations go before anyone resumes
    for (auto& source : due) source.TrySetResult();
}

}  // namespace Engine
