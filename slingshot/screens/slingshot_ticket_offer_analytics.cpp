/*
 * Reports one ticket pack's offer to the analytics tracker. Refresh sends the showing and keeps
 * the context it gets back; Click renews that context for each buy press and returns it for the
 * purchase. Once ended_ is set, both return early.
 */
#include "slingshot/screens/slingshot_ticket_offer_analytics.h"

#include <optional>

#include "economy/catalogue/slingshot_tickets_item.h"
#include "economy/shop/pricing.h"
#include "economy/shop/resolved_pricing.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace SlingshotGame {

SlingshotTicketOfferAnalytics::SlingshotTicketOfferAnalytics(std::shared_ptr<Bowfolk::IOfferAnalytics> tracker,
                                                             std::shared_ptr<Bowfolk::SlingshotTicketsItem> item,
                                                             std::string placement, std::string reason)
    : tracker_(std::move(tracker)),
      item_(std::move(item)),
      placement_(std::move(placement)),
      reason_(std::move(reason)) {}

void SlingshotTicketOfferAnalytics::Refresh(bool visible) {
    // A held context_ marks the showing as sent, so repeated calls, such as one per view redraw,
    // report it once.
    if (ended_ || !visible || context_ || !tracker_ || !item_) return;
    const std::optional<Thornvale::Shop::ResolvedPricing> pricing = item_->ResolvePricing();
    if (!pricing) return;
    const Thornvale::Shop::Pricing* original = pricing->OriginalPricing();
    // Only limited quantity in the original pricing makes the tracker resolve an offer number,
    // from the item id and bought count; otherwise the number is 1.
    const bool restart = original && original->LimitedQuantity;
    const int32_t number =
        restart ? tracker_->ResolveOfferNumber(item_->Id(), std::to_string(item_->BoughtCount()), true) : 1;
    context_ = tracker_->Show(*item_, "standard", placement_, reason_, "", restart, number, -1);
}

std::shared_ptr<const Bowfolk::OfferAnalyticsContext> SlingshotTicketOfferAnalytics::Click() {
    if (ended_ || !tracker_ || !item_) return nullptr;
    // The renewed context replaces the old one first, so the click and the caller's purchase share
    // it.
    context_ = tracker_->RefreshPrice(item_.get(), context_);
    tracker_->Click(item_.get(), context_);
    return context_;
}

}  // namespace SlingshotGame
