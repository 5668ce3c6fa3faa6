#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/routines/routine.h"

namespace Engine {

class RoutineScheduler;

namespace detail {

// A routine waiting in one of the scheduler's lists; stale once the token moved on.
struct RoutineWaitEntry {
    std::shared_ptr<RoutineRecord> record;
    uint32_t token = 0;
};

// One started routine: its frames, its host, and what it waits for.
struct RoutineRecord : std::enable_shared_from_this<RoutineRecord> {
    RoutineScheduler* scheduler = nullptr;
    Component* host = nullptr;
    std::coroutine_handle<RoutinePromise> root;
    // The innermost frame of a nested chain: the one to resume.
    std::coroutine_handle<RoutinePromise> leaf;
    RoutineWaitKind wait = RoutineWaitKind::None;
    // Moves on at every suspension, so late wake-ups of an older wait are ignored.
    uint32_t token = 0;
    int64_t frame = 0;  // frame waits resume in this frame or later
    double target = 0.0;
    CustomWait* custom = nullptr;
    // Routines waiting for this one to end.
    std::vector<RoutineWaitEntry> waiters;
    bool running = false;
    bool ended = false;
};

}  // namespace detail

}  // namespace Engine
