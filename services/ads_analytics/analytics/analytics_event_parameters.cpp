/*
 * Turns a pop-up or offer record into the keys and values an analytics event carries, keeping no
 * state. The pop-up form is a fixed set, while the offer form depends on the record's context and
 * priority text.
 */
#include "services/ads_analytics/analytics/analytics_event_parameters.h"

#include <algorithm>
#include <cctype>

#include "framework/game/neighbour_signals.h"
#include "services/ads_analytics/contracts/offer_analytics_context.h"

namespace Thornvale::Analytics {

::Bowfolk::GameEventParameters AnalyticsEventParameters::Build(const ::Bowfolk::PopupAnalyticsEvent& record) {
    return {{"pop_up_id", record.PopupId},
            {"show_reason", record.ShowReason},
            {"result", record.Result},
            {"tab_id", record.TabId}};
}

::Bowfolk::GameEventParameters AnalyticsEventParameters::Build(const ::Bowfolk::OfferAnalyticsEvent& record) {
    ::Bowfolk::GameEventParameters p;
    // Without a context there are no offer details to read, so the event carries its action alone.
    if (!record.Context) {
        p.Set("action", record.Action);
        return p;
    }
    const ::Bowfolk::OfferAnalyticsContext& c = *record.Context;
    p.Set("offer_id", c.OfferId)
        .Set("offer_type", c.OfferType)
        .Set("action", record.Action)
        .Set("placement", c.Placement)
        .Set("reason", c.Reason)
        .Set("is_restart", c.IsRestart)
        .Set("offer_num", c.OfferNumber)
        .Set("time_left", c.TimeLeft)
        .Set("price", c.Price)
        .Set("currency", c.Currency);
    // all_of is true for an empty range, so an empty priority counts as blank. The unsigned char
    // parameter matters, as isspace is undefined for negative char values.
    const bool blank = std::all_of(c.Priority.begin(), c.Priority.end(),
                                   [](unsigned char ch) { return std::isspace(ch) != 0; });
    if (!blank) p.Set("priority", c.Priority);
    return p;
}

}  // namespace Thornvale::Analytics
