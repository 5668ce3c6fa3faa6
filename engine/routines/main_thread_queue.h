#pragma once
#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "engine/routines/main_thread_dispatcher.h"

namespace Engine {

// The world's main-thread queue: drains work posted from other threads (task
// continuations, worker results) in phase 4 at HookOrder::MainThreadQueue. Creating it
// installs its dispatcher as current on the creating thread, destroying it uninstalls it
// and frees what is still queued or waiting on it, here. The routine scheduler, task timers,
// worker pool and owned tasks create it; create it yourself before awaiting, in a plain task
// body, work that completes off the main thread (without it, such a completion is refused).
class MainThreadQueue : public WorldSystem {
public:
    explicit MainThreadQueue(World& world);
    ~MainThreadQueue() override;

    const std::shared_ptr<MainThreadDispatcher>& dispatcher() const { return dispatcher_; }
    // Thread-safe; runs in phase 4 of the next frame that drains.
    bool Post(std::function<void()> work);
    // Tests use this to record unobserved task faults instead of logging them.
    void SetUnobservedExceptionHandler(MainThreadDispatcher::UnobservedHandler handler);

private:
    std::shared_ptr<MainThreadDispatcher> dispatcher_;
    Connection hook_;
};

}  // namespace Engine
