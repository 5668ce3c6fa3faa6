/*
 * Reports what happens to a shop offer, its show, click and purchase, as signals that share one
 * immutable context. Show builds the context and returns it, and the caller hands it back for the
 * later steps. Purchases confirmed by the shop take a detour: a click or an explicit preparation
 * leaves a pending entry under the item's id, and the shop's success or failure signal consumes
 * it. Initialize must have run for those signals to be heard. Offer numbers are kept separately,
 * in the preferences.
 */
#include "services/ads_analytics/analytics/offer_analytics_tracker.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "economy/catalogue/price_currencies.h"
#include "economy/shop/currency.h"
#include "economy/shop/pricing.h"
#include "economy/shop/shop_item.h"
#include "economy/shop/shop_signals.h"
#include "engine/datetime/date_time.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "framework/game/neighbour_signals.h"

namespace Bowfolk {

namespace {

// Empty text counts as blank, since all_of holds for an empty range. The unsigned char matters:
// isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The price and currency id a pricing quotes: a free item costs 0.
std::pair<float, std::string> Quote(const Thornvale::Shop::Pricing& pricing) {
    // A null currency passes through: the cast gives null, the price is kept and the id is empty.
    const Thornvale::Shop::Currency* currency = pricing.Currency.get();
    const bool free = dynamic_cast<const FreeCurrency*>(currency) != nullptr;
    return {free ? 0.0f : pricing.Price, OfferAnalyticsTracker::CurrencyId(currency)};
}

}  // namespace

OfferAnalyticsTracker::OfferAnalyticsTracker(std::shared_ptr<Engine::SignalBus> signalBus,
                                             std::shared_ptr<Engine::Prefs> prefs)
    : signalBus_(std::move(signalBus)), prefs_(std::move(prefs)) {}

OfferAnalyticsTracker::OfferAnalyticsTracker(Engine::Injector& injector)
    : OfferAnalyticsTracker(injector.TryGet<Engine::SignalBus>(), injector.TryGet<Engine::Prefs>()) {}

// Only declared signals are subscribed to. The handlers capture this, so the subscriptions must
// not outlive the tracker.
void OfferAnalyticsTracker::Initialize() {
    if (!signalBus_) return;
    if (signalBus_->IsDeclared<Thornvale::Shop::ItemBoughtSucceeded>())
        bought_ = signalBus_->Subscribe<Thornvale::Shop::ItemBoughtSucceeded>(
            [this](const Thornvale::Shop::ItemBoughtSucceeded& signal) {
                if (!signal.Item) return;
                auto at = pending_.find(signal.Item->Id());
                if (at == pending_.end()) return;
                // The entry is moved out and erased before the report, so listeners to that report
                // find it gone, and a second success signal for the same purchase reports nothing.
                PendingPurchase pending = std::move(at->second);
                pending_.erase(at);
                // A currency given to PrepareNonIapPurchase wins. Click stores an empty one, so a
                // clicked item paid in gems takes the signal's currency and reports "hard". The
                // price stays the one in the context.
                std::string currency = !IsBlank(pending.ActualCurrency) ? pending.ActualCurrency
                                                                        : CurrencyId(signal.Currency.get());
                Purchase(std::make_shared<OfferAnalyticsContext>(
                    pending.Context->WithPurchase(pending.Context->Price, std::move(currency))));
            });
    if (signalBus_->IsDeclared<Thornvale::Shop::ItemBoughtFailed>())
        notBought_ = signalBus_->Subscribe<Thornvale::Shop::ItemBoughtFailed>(
            [this](const Thornvale::Shop::ItemBoughtFailed& signal) {
                if (signal.Item) pending_.erase(signal.Item->Id());
            });
}

void OfferAnalyticsTracker::Dispose() {
    bought_ = {};
    notBought_ = {};
}

// Known kinds are recognised by type and get fixed ids whatever their Name holds; other currencies
// report their Name, and null gives an empty id.
std::string OfferAnalyticsTracker::CurrencyId(const Thornvale::Shop::Currency* currency) {
    if (!currency) return {};
    if (dynamic_cast<const GemsCurrency*>(currency)) return "hard";
    if (dynamic_cast<const AdCurrency*>(currency)) return "ad";
    if (dynamic_cast<const FreeCurrency*>(currency)) return "free";
    return currency->Name;
}

// Equal end times in the same zone give equal ids, so ResolveOfferNumber keeps an offer's number
// for as long as its end stays the same.
std::string OfferAnalyticsTracker::TimedIssuanceId(const Engine::DateTime& end,
                                                   const Engine::TimeZone& zone) {
    return std::to_string(end.ToBinary(zone));
}

std::shared_ptr<const OfferAnalyticsContext> OfferAnalyticsTracker::Show(
    Thornvale::Shop::ShopItem& item, std::string offerType, std::string placement, std::string reason,
    std::string priority, bool isRestart, int32_t offerNumber, int32_t timeLeft) {
    // An item without a current pricing is still shown, at price 0 with an empty currency.
    std::pair<float, std::string> quote{0.0f, std::string()};
    if (auto pricing = item.CurrentPricing()) quote = Quote(*pricing);
    return Show(item.Id(), std::move(offerType), std::move(placement), std::move(reason),
                std::move(quote.second), std::move(priority), isRestart, quote.first, offerNumber, timeLeft);
}

std::shared_ptr<const OfferAnalyticsContext> OfferAnalyticsTracker::Show(
    std::string offerId, std::string offerType, std::string placement, std::string reason,
    std::string currency, std::string priority, bool isRestart, float price, int32_t offerNumber,
    int32_t timeLeft) {
    auto context = std::make_shared<const OfferAnalyticsContext>(
        std::move(offerId), std::move(offerType), std::move(placement), std::move(reason),
        std::move(priority), isRestart, offerNumber, timeLeft, price, std::move(currency));
    Report(context, ShowAction);
    return context;
}

// There is one pending entry per item id, so a later click replaces the earlier context. For an
// advertisement price any older entry is removed, or the success signal would report the purchase
// from here as well.
void OfferAnalyticsTracker::Click(Thornvale::Shop::ShopItem* item,
                                  const std::shared_ptr<const OfferAnalyticsContext>& context) {
    if (!item || !context) return;
    // An advertisement-priced item is reported bought by the advertisement buyer's own record.
    if (dynamic_cast<const AdCurrency*>(item->CurrentCurrency().get()))
        pending_.erase(item->Id());
    else
        pending_[item->Id()] = PendingPurchase{context, std::string()};
    Report(context, ClickAction);
}

// With no item there is no pending entry, so the shop's success signal will not report this
// offer's purchase; that takes a direct call to Purchase.
void OfferAnalyticsTracker::Click(const std::shared_ptr<const OfferAnalyticsContext>& context) {
    Report(context, ClickAction);
}

void OfferAnalyticsTracker::Purchase(const std::shared_ptr<const OfferAnalyticsContext>& context) {
    Report(context, PurchaseAction);
}

// Sends nothing itself. It overwrites the entry a click left for the item, so it has to come after
// Click to keep its currency.
void OfferAnalyticsTracker::PrepareNonIapPurchase(const Thornvale::Shop::ShopItem* item,
                                                  std::shared_ptr<const OfferAnalyticsContext> context,
                                                  const std::string& actualCurrency) {
    if (!item || !context) return;
    pending_[item->Id()] = PendingPurchase{std::move(context), actualCurrency};
}

void OfferAnalyticsTracker::DiscardPendingPurchase(const Thornvale::Shop::ShopItem* item) {
    if (item) pending_.erase(item->Id());
}

// Returns a new context with the current price and currency and leaves the given one unchanged.
// Null means there was nothing to price, so the caller must check before using the result.
std::shared_ptr<const OfferAnalyticsContext> OfferAnalyticsTracker::RefreshPrice(
    Thornvale::Shop::ShopItem* item, const std::shared_ptr<const OfferAnalyticsContext>& context) {
    if (!item || !context) return nullptr;
    auto pricing = item->CurrentPricing();
    if (!pricing) return nullptr;
    auto [price, currency] = Quote(*pricing);
    return std::make_shared<const OfferAnalyticsContext>(context->WithPurchase(price, std::move(currency)));
}

// Counts the issuances of a restarting offer. With number 2 stored for issuance "A", asking again
// for "A" returns 2 and writes nothing, while "B" stores and returns 3. With no issuance stored
// yet the number is not raised, so a new offer starts at 1. Offers that do not restart are always
// 1 and leave the preferences alone.
int32_t OfferAnalyticsTracker::ResolveOfferNumber(const std::string& offerId, const std::string& issuanceId,
                                                  bool isRestart) {
    if (!isRestart || !prefs_) return 1;
    const std::string numberKey = NumberKey(offerId);
    const std::string issuanceKey = IssuanceKey(offerId);
    int32_t number = std::max<int32_t>(1, prefs_->GetInt(numberKey, 1));
    const std::string stored = prefs_->GetString(issuanceKey, "");
    if (!stored.empty()) {
        if (stored == issuanceId) return number;
        // At the largest int32_t the number stays put, since one more would overflow.
        if (number < std::numeric_limits<int32_t>::max()) ++number;
    }
    // Number and issuance are written together; with only the number saved, the next call would
    // count the same issuance again.
    prefs_->SetInt(numberKey, number);
    prefs_->SetString(issuanceKey, issuanceId);
    prefs_->Save();
    return number;
}

void OfferAnalyticsTracker::Report(const std::shared_ptr<const OfferAnalyticsContext>& context,
                                   const char* action) {
    if (!context || !signalBus_) return;
    signalBus_->TryFire(OfferAnalyticsEvent{context, action});
}

}  // namespace Bowfolk
