#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/routines/cancellation_token.h"
#include "engine/routines/task_completion_source.h"

namespace Engine {

// Which clock a delay counts on.
enum class DelayType {
    Scaled,    // game time: follows the time scale, stands still at scale 0
    Realtime,  // real time since start-up
};

// Completes the tasks of Tasks::Delay and Tasks::NextFrame, in phase 4 at
// HookOrder::MainThreadQueue (after the posted continuations). Same rules as the routine
// waits: never in the frame the task was made, then as soon as the frame's time (scaled:
// time().timeAsDouble(), real: realtimeSinceStartupAsDouble()) reaches the target.
class TaskTimers : public WorldSystem {
public:
    explicit TaskTimers(World& world);
    ~TaskTimers() override;

    Task<void> Delay(double seconds, DelayType type, CancellationToken token);
    Task<void> NextFrame(CancellationToken token);
    size_t pendingCount() const { return entries_.size(); }

private:
    struct Entry {
        TaskCompletionSource<void> source;
        DelayType type = DelayType::Scaled;
        double target = 0.0;
        int64_t frame = 0;
        CancellationRegistration registration;
    };
    Task<void> Add(DelayType type, double target, CancellationToken token);
    void Tick();

    World& world_;
    std::vector<Entry> entries_;
    Connection hook_;
};

}  // namespace Engine
