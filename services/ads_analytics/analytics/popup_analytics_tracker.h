#pragma once
#include <memory>
#include <string>

#include "engine/di/fwd.h"
#include "persistence/configs/analytics_game_event_tracker.h"
#include "services/ads_analytics/contracts/i_popup_analytics.h"

namespace Engine {
class SignalBus;
}

namespace Bowfolk {

// Reports popups: the showing (result "show") and, through the returned session, their one
// result; each fires PopupAnalyticsEvent and becomes a "popup" game event.
class PopupAnalyticsTracker final : public IPopupAnalytics {
public:
    PopupAnalyticsTracker(std::shared_ptr<Engine::SignalBus> signalBus,
                          std::shared_ptr<IAnalyticsGameEventTracker> events);
    explicit PopupAnalyticsTracker(Engine::Injector& injector);

    std::shared_ptr<PopupAnalyticsSession> Show(const std::string& popupId, const std::string& showReason,
                                                const std::string& tabId) override;

private:
    static void Report(Engine::SignalBus* bus, IAnalyticsGameEventTracker& events, const std::string& popupId,
                       const std::string& showReason, const std::string& result, const std::string& tabId);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<IAnalyticsGameEventTracker> events_;
};

}  // namespace Bowfolk
