#pragma once
#include "persistence/configs/analytics_game_event_tracker.h"

namespace Bowfolk {
struct PopupAnalyticsEvent;
struct OfferAnalyticsEvent;
}  // namespace Bowfolk

namespace Thornvale::Analytics {

// The parameters of the pop-up and offer records, as the "pop_up" and "offer" events carry them.
struct AnalyticsEventParameters {
    // "pop_up_id", "show_reason", "result", "tab_id", all four even when empty.
    static ::Bowfolk::GameEventParameters Build(const ::Bowfolk::PopupAnalyticsEvent& record);
    // Ten keys in their order, "priority" last when the offer has one that is not blank.
    static ::Bowfolk::GameEventParameters Build(const ::Bowfolk::OfferAnalyticsEvent& record);
};

}  // namespace Thornvale::Analytics
