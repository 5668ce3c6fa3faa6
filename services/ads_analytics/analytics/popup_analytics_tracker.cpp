/*
 * Fires one event when a popup is shown and hands back a session whose callback fires a second
 * kind of event with the popup's result. Both go through the same static reporting helper with the
 * same popup id, reason and tab, so a result can be matched to its showing. The callback keeps its
 * own share of the bus and copies of the texts, so it needs nothing from the tracker.
 */
#include "services/ads_analytics/analytics/popup_analytics_tracker.h"

#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/game/neighbour_signals.h"

namespace Bowfolk {

PopupAnalyticsTracker::PopupAnalyticsTracker(std::shared_ptr<Engine::SignalBus> signalBus)
    : signalBus_(std::move(signalBus)) {}

PopupAnalyticsTracker::PopupAnalyticsTracker(Engine::Injector& injector)
    : PopupAnalyticsTracker(injector.TryGet<Engine::SignalBus>()) {}

std::shared_ptr<PopupAnalyticsSession> PopupAnalyticsTracker::Show(const std::string& popupId,
                                                                   const std::string& showReason,
                                                                   const std::string& tabId) {
    Report(signalBus_.get(), popupId, showReason, "show", tabId);
    // The session holds what it reports with, so it may outlive the screen that opened it.
    return std::make_shared<PopupAnalyticsSession>(
        [bus = signalBus_, popupId, showReason, tabId](const std::string& result) {
            Report(bus.get(), popupId, showReason, result, tabId);
        });
}

void PopupAnalyticsTracker::Report(Engine::SignalBus* bus, const std::string& popupId,
                                   const std::string& showReason, const std::string& result,
                                   const std::string& tabId) {
    // With no bus in the container the event is dropped here, so callers still get a usable
    // session and need no check of their own.
    if (bus) bus->TryFire(PopupAnalyticsEvent{popupId, showReason, result, tabId});
}

}  // namespace Bowfolk
