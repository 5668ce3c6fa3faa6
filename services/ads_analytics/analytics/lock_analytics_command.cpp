/*
 * Brackets the start-up with a pair of commands: one makes analytics events queue, the other
 * releases them and holds its own completion until the queue has drained. Both do nothing when no
 * analytics is registered.
 */
#include "services/ads_analytics/analytics/lock_analytics_command.h"

#include <exception>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"

namespace Thornvale::Analytics::Flow {

void LockAnalyticsCommand::Inject(Engine::Injector& injector) {
    Analytics = injector.TryGet<IAnalytics>();
}

void LockAnalyticsCommand::Execute() {
    if (!Analytics) return;
    Analytics->Lock();
    Engine::Log::Info("[LockAnalyticsCommand] Analytics is locked: events queue until the unlock");
}

void UnlockAnalyticsCommand::Inject(Engine::Injector& injector) {
    Analytics = injector.TryGet<IAnalytics>();
}

void UnlockAnalyticsCommand::Execute() {
    if (!Analytics) return;
    Engine::Log::Info(
        "[UnlockAnalyticsCommand] Analytics is unlocked: the queued events go out, one a frame");
    Engine::Task<void> drain = Analytics->Unlock();
    if (drain.IsCompleted()) return;
    // This locks the command, not the analytics. It comes before AwaitDrain, whose last act is the
    // matching Unlock, so the release cannot precede the hold.
    Lock();
    AwaitDrain(std::static_pointer_cast<UnlockAnalyticsCommand>(shared_from_this()), std::move(drain))
        .Forget();
}

Engine::Task<void> UnlockAnalyticsCommand::AwaitDrain(std::shared_ptr<UnlockAnalyticsCommand> self,
                                                      Engine::Task<void> drain) {
    try {
        co_await drain;
    } catch (const Engine::OperationCanceled&) {
        // A stopped drain leaves the rest queued; the start-up goes on.
    } catch (const std::exception& e) {
        Engine::Log::Error("[UnlockAnalyticsCommand] The queued events could not all be sent: {}", e.what());
    }
    // Reached after success, cancellation or a logged error alike, since a skipped release would
    // leave the command locked.
    self->Unlock();
}

}  // namespace Thornvale::Analytics::Flow
