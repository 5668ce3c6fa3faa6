#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "persistence/configs/analytics_game_event_tracker.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"
#include "services/ads_analytics/contracts/offer_analytics_context.h"

namespace Engine {
class SignalBus;
}
namespace Thornvale::Shop {
class Currency;
class ShopItem;
}  // namespace Thornvale::Shop

namespace Bowfolk {

// Reports offer showings, clicks and purchases: each fires OfferAnalyticsEvent and becomes an
// "offer" game event with its action. A purchase paid in an in-game currency is reported when
// the shop's item-bought signal for that item arrives.
class OfferAnalyticsTracker final : public IOfferAnalytics {
public:
    OfferAnalyticsTracker(std::shared_ptr<Engine::SignalBus> signalBus,
                          std::shared_ptr<IAnalyticsGameEventTracker> events);
    explicit OfferAnalyticsTracker(Engine::Injector& injector);

    std::shared_ptr<const OfferAnalyticsContext> Show(std::string offerId, std::string offerType,
                                                      std::string placement, std::string reason, float price,
                                                      std::string currency, int32_t priority, bool isRestart,
                                                      int32_t offerNumber, float timeLeft) override;
    void Click(const std::shared_ptr<const OfferAnalyticsContext>& context) override;
    void Purchase(const std::shared_ptr<const OfferAnalyticsContext>& context) override;

    // Remembers the purchase of the item under its id, to be reported when it is bought; nothing
    // without an item or a context.
    void PrepareNonIapPurchase(const Thornvale::Shop::ShopItem* item,
                               std::shared_ptr<const OfferAnalyticsContext> context,
                               const Thornvale::Shop::Currency* actualCurrency);
    void DiscardPendingPurchase(const Thornvale::Shop::ShopItem* item);
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        std::shared_ptr<const OfferAnalyticsContext> context;
        std::string currency;
    };
    void Report(const std::shared_ptr<const OfferAnalyticsContext>& context, const char* action);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<IAnalyticsGameEventTracker> events_;
    std::map<std::string, Pending> pending_;
    Engine::Connection bought_;
};

}  // namespace Bowfolk
