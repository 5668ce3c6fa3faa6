#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"
#include "services/ads_analytics/contracts/offer_analytics_context.h"

namespace Engine {
class SignalBus;
class Prefs;
class DateTime;
class TimeZone;
}  // namespace Engine
namespace Thornvale::Shop {
class Currency;
class Pricing;
class ShopItem;
}  // namespace Thornvale::Shop

namespace Bowfolk {

// Reports offer showings, clicks and purchases, each as an OfferAnalyticsEvent on the signal bus
// (the game's analytics router sends them as "offer"). A purchase in an in-game currency is
// reported when the shop's item-bought signal for the clicked item arrives. Keeps, per recurring
// offer, the number of its issue in the preferences.
class OfferAnalyticsTracker final : public IOfferAnalytics,
                                    public Engine::IInitializable,
                                    public Engine::IDisposable {
public:
    static constexpr const char* ShowAction = "show";
    static constexpr const char* ClickAction = "click";
    static constexpr const char* PurchaseAction = "purchase";

    // A click waiting for the item-bought signal: the context clicked and the currency actually
    // paid with (empty: the bought currency decides).
    struct PendingPurchase {
        std::shared_ptr<const OfferAnalyticsContext> Context;
        std::string ActualCurrency;
    };

    OfferAnalyticsTracker(std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<Engine::Prefs> prefs);
    explicit OfferAnalyticsTracker(Engine::Injector& injector);

    void Initialize() override;
    void Dispose() override;

    std::shared_ptr<const OfferAnalyticsContext> Show(Thornvale::Shop::ShopItem& item, std::string offerType,
                                                      std::string placement, std::string reason,
                                                      std::string priority, bool isRestart,
                                                      int32_t offerNumber, int32_t timeLeft) override;
    std::shared_ptr<const OfferAnalyticsContext> Show(std::string offerId, std::string offerType,
                                                      std::string placement, std::string reason,
                                                      std::string currency, std::string priority,
                                                      bool isRestart, float price, int32_t offerNumber,
                                                      int32_t timeLeft) override;
    void Click(Thornvale::Shop::ShopItem* item,
               const std::shared_ptr<const OfferAnalyticsContext>& context) override;
    void Click(const std::shared_ptr<const OfferAnalyticsContext>& context) override;
    void Purchase(const std::shared_ptr<const OfferAnalyticsContext>& context) override;
    void PrepareNonIapPurchase(const Thornvale::Shop::ShopItem* item,
                               std::shared_ptr<const OfferAnalyticsContext> context,
                               const std::string& actualCurrency) override;
    void DiscardPendingPurchase(const Thornvale::Shop::ShopItem* item) override;
    std::shared_ptr<const OfferAnalyticsContext> RefreshPrice(
        Thornvale::Shop::ShopItem* item,
        const std::shared_ptr<const OfferAnalyticsContext>& context) override;
    int32_t ResolveOfferNumber(const std::string& offerId, const std::string& issuanceId,
                               bool isRestart) override;

    // How a currency is named in offer analytics: "hard", "ad", "free", else its own name.
    static std::string CurrencyId(const Thornvale::Shop::Currency* currency);
    // The issuance id of a timed offer's issue: its end time's 64-bit binary form in decimal.
    static std::string TimedIssuanceId(const Engine::DateTime& end, const Engine::TimeZone& zone);
    static std::string NumberKey(const std::string& offerId) {
        return "Analytics.Offer." + offerId + ".Number";
    }
    static std::string IssuanceKey(const std::string& offerId) {
        return "Analytics.Offer." + offerId + ".Issuance";
    }

    size_t pendingCount() const { return pending_.size(); }

private:
    void Report(const std::shared_ptr<const OfferAnalyticsContext>& context, const char* action);

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Engine::Prefs> prefs_;
    std::map<std::string, PendingPurchase> pending_;
    Engine::Connection bought_;
    Engine::Connection notBought_;
};

}  // namespace Bowfolk
