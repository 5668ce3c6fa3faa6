#include "framework/services/server_time_wait.h"

#include <memory>

#include "engine/routines/coroutine.h"
#include "engine/routines/routine_waits.h"
#include "engine/routines/task_completion_source.h"

namespace Thornvale::Time {

namespace {

// What the timer routine and the event handler share; whichever comes first releases the wait.
struct PendingWait {
    Engine::TaskCompletionSource<void> done;
    Engine::Connection onReady;
    Engine::Coroutine timer;
    Utils::ICoroutineProvider* provider = nullptr;
};

Engine::Routine ReleaseAfter(std::shared_ptr<PendingWait> wait, float seconds) {
    co_await Engine::WaitForSecondsRealtime{seconds};
    wait->onReady.Reset();
    wait->done.TrySetResult();
}

}  // namespace

Engine::Task<void> WaitUntilServerTimeIsReady(ITimeService& timeService, Utils::ICoroutineProvider& provider,
                                              float maxWaitSeconds) {
    if (!timeService.ServerTimeEnabled() || timeService.GetUtcTimeFromServer().IsSuccess)
        return Engine::Task<void>::CompletedTask();
    auto wait = std::make_shared<PendingWait>();
    wait->provider = &provider;
    Engine::Task<void> task = wait->done.task();
    wait->timer = provider.StartCoroutine(ReleaseAfter(wait, maxWaitSeconds));
    // A host that cannot run routines (already logged by the engine) must not hold start-up.
    if (!wait->timer.IsRunning()) return Engine::Task<void>::CompletedTask();
    std::weak_ptr<PendingWait> weak = wait;
    wait->onReady = timeService.SubscribeServerTimeRetrieved([weak] {
        auto pending = weak.lock();
        if (!pending) return;
        pending->provider->StopCoroutine(pending->timer);
        pending->onReady.Reset();  // may free the handler's own state: nothing below touches it
        pending->done.TrySetResult();
    });
    return task;
}

}  // namespace Thornvale::Time
