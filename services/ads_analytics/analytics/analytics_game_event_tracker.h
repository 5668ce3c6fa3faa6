#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/di/fwd.h"
#include "persistence/configs/analytics_game_event_tracker.h"
#include "services/ads_analytics/analytics/i_analytics.h"
#include "services/ads_analytics/contracts/i_slingshot_upgrade_levels.h"

namespace Thornvale::Analytics {

// Every game event of the game's routers and trackers: the caller's parameters plus the default
// context, the player's state at this moment, then the facade with the caller's tags. The
// services it reads are looked up at each event, so it never holds a stale one; one that is not
// there leaves its entries out.
class AnalyticsGameEventTracker final : public ::Bowfolk::IAnalyticsGameEventTracker {
public:
    explicit AnalyticsGameEventTracker(Engine::Injector& injector);
    explicit AnalyticsGameEventTracker(Engine::DiContainer& container);

    using ::Bowfolk::IAnalyticsGameEventTracker::TrackGameEvent;
    void TrackGameEvent(const std::vector<std::string>& tags, const std::string& eventName,
                        ::Bowfolk::GameEventParameters& parameters) override;
    // Adds the entries of the default context that the map does not hold yet, in their order.
    void AddDefaultContext(::Bowfolk::GameEventParameters& parameters);

private:
    Engine::DiContainer* container_;
};

}  // namespace Thornvale::Analytics
