#include "services/ads_analytics/analytics/offer_analytics_tracker.h"

#include <fmt/format.h>

#include "economy/shop/currency.h"
#include "economy/shop/shop_item.h"
#include "economy/shop/shop_signals.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/game/neighbour_signals.h"

namespace Bowfolk {

OfferAnalyticsTracker::OfferAnalyticsTracker(std::shared_ptr<Engine::SignalBus> signalBus,
                                             std::shared_ptr<IAnalyticsGameEventTracker> events)
    : signalBus_(std::move(signalBus)),
      events_(events ? std::move(events) : std::make_shared<LoggingGameEventTracker>()) {
    if (signalBus_ && signalBus_->IsDeclared<Thornvale::Shop::ItemBoughtSucceeded>())
        bought_ = signalBus_->Subscribe<Thornvale::Shop::ItemBoughtSucceeded>(
            [this](const Thornvale::Shop::ItemBoughtSucceeded& signal) {
                if (!signal.Item) return;
                auto at = pending_.find(signal.Item->Id());
                if (at == pending_.end()) return;
                Pending pending = std::move(at->second);
                pending_.erase(at);
                const float price = signal.Pricing ? signal.Pricing->Price : pending.context->Price;
                Purchase(std::make_shared<OfferAnalyticsContext>(
                    pending.context->WithPurchase(price, std::move(pending.currency))));
            });
}

OfferAnalyticsTracker::OfferAnalyticsTracker(Engine::Injector& injector)
    : OfferAnalyticsTracker(injector.TryGet<Engine::SignalBus>(),
                            injector.TryGet<IAnalyticsGameEventTracker>()) {}

std::shared_ptr<const OfferAnalyticsContext> OfferAnalyticsTracker::Show(
    std::string offerId, std::string offerType, std::string placement, std::string reason, float price,
    std::string currency, int32_t priority, bool isRestart, int32_t offerNumber, float timeLeft) {
    auto context = std::make_shared<OfferAnalyticsContext>();
    context->OfferId = std::move(offerId);
    context->OfferType = std::move(offerType);
    context->Placement = std::move(placement);
    context->Reason = std::move(reason);
    context->Price = price;
    context->Currency = std::move(currency);
    context->Priority = priority;
    context->IsRestart = isRestart;
    context->OfferNumber = offerNumber;
    context->TimeLeft = timeLeft;
    Report(context, "show");
    return context;
}

void OfferAnalyticsTracker::Click(const std::shared_ptr<const OfferAnalyticsContext>& context) {
    Report(context, "click");
}

void OfferAnalyticsTracker::Purchase(const std::shared_ptr<const OfferAnalyticsContext>& context) {
    Report(context, "purchase");
}

void OfferAnalyticsTracker::PrepareNonIapPurchase(const Thornvale::Shop::ShopItem* item,
                                                  std::shared_ptr<const OfferAnalyticsContext> context,
                                                  const Thornvale::Shop::Currency* actualCurrency) {
    if (!item || !context) return;
    pending_[item->Id()] = {std::move(context), actualCurrency ? actualCurrency->Name : std::string()};
}

void OfferAnalyticsTracker::DiscardPendingPurchase(const Thornvale::Shop::ShopItem* item) {
    if (item) pending_.erase(item->Id());
}

void OfferAnalyticsTracker::Report(const std::shared_ptr<const OfferAnalyticsContext>& context,
                                   const char* action) {
    if (!context) return;
    if (signalBus_) signalBus_->TryFire(OfferAnalyticsEvent{context, action});
    events_->TrackGameEvent({}, "offer",
                            {{"action", action},
                             {"offer_id", context->OfferId},
                             {"offer_type", context->OfferType},
                             {"placement", context->Placement},
                             {"reason", context->Reason},
                             {"price", fmt::format("{}", context->Price)},
                             {"currency", context->Currency},
                             {"priority", std::to_string(context->Priority)},
                             {"is_restart", context->IsRestart ? "true" : "false"},
                             {"offer_number", std::to_string(context->OfferNumber)},
                             {"time_left", fmt::format("{}", context->TimeLeft)}});
}

}  // namespace Bowfolk
