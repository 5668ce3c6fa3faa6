#pragma once
#include <memory>
#include <string>

#include "engine/di/fwd.h"
#include "services/ads_analytics/contracts/i_popup_analytics.h"

namespace Engine {
class SignalBus;
}

namespace Bowfolk {

// Reports popups: the showing (result "show") and, through the returned session, their one
// result; each fires PopupAnalyticsEvent, which the game's analytics router sends as "pop_up".
class PopupAnalyticsTracker final : public IPopupAnalytics {
public:
    explicit PopupAnalyticsTracker(std::shared_ptr<Engine::SignalBus> signalBus);
    explicit PopupAnalyticsTracker(Engine::Injector& injector);

    std::shared_ptr<PopupAnalyticsSession> Show(const std::string& popupId, const std::string& showReason,
                                                const std::string& tabId) override;

private:
    static void Report(Engine::SignalBus* bus, const std::string& popupId, const std::string& showReason,
                       const std::string& result, const std::string& tabId);

    std::shared_ptr<Engine::SignalBus> signalBus_;
};

}  // namespace Bowfolk
