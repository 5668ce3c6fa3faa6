#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"
#include "services/ads_analytics/analytics/i_analytics.h"

namespace Thornvale::Analytics::Flow {

// The start-up sequence's first step: analytics events queue from here on.
class LockAnalyticsCommand final : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);
    std::shared_ptr<IAnalytics> Analytics;

protected:
    void Execute() override;
};

// Right after module initialisation: every service has started, so the start-up's queued events
// go out, one per frame; the sequence goes on once the queue is empty.
class UnlockAnalyticsCommand final : public Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);
    std::shared_ptr<IAnalytics> Analytics;

protected:
    void Execute() override;

private:
    // Waits for the drain and releases the sequence; holding the command keeps it until then.
    static Engine::Task<void> AwaitDrain(std::shared_ptr<UnlockAnalyticsCommand> self,
                                         Engine::Task<void> drain);
};

}  // namespace Thornvale::Analytics::Flow
