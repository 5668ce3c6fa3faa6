/*
 * Sells shop items for watched advertisements. Buy checks the purchase, reserves the item's id in
 * pendingItems_ and starts Run, which awaits the rewarded action and then counts the view if the
 * price asks for more than one. Run settles a started purchase through End, which frees the id and
 * either completes or fails the purchase. Run holds the buyer only weakly while it waits, so the
 * buyer may be destroyed during an advertisement.
 */
#include "economy/catalogue/ad_currency_buyer.h"

#include <exception>
#include <limits>

#include "economy/catalogue/hero_item.h"
#include "economy/rewards/reward_service.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "persistence/game_saves/heroes_save.h"

namespace Bowfolk {

namespace {

// Null when the purchase holds some other kind of item; Buy rejects that before Run relies on the
// result.
const BowfolkItem* GameItem(const Thornvale::Shop::ResolvedPurchase& purchase) {
    return dynamic_cast<const BowfolkItem*>(purchase.Item());
}

}  // namespace

void AdCurrencyBuyer::Inject(Engine::Injector& injector) {
    GameBuyer::Inject(injector);
    rewards_ = injector.TryGet<Davizer::IRewardService>();
    heroes_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
}

bool AdCurrencyBuyer::DebugShop() const {
#if BOWFOLK_DEVELOPMENT
    return debugShop_;
#else
    return false;
#endif
}

bool AdCurrencyBuyer::CanBuy(const Thornvale::Shop::ResolvedPricing& pricing) {
    const auto* item = dynamic_cast<const BowfolkItem*>(pricing.Item());
    // A number of views no int holds could never be counted up to.
    if (!item || !item->Available() || item->BoughtLimitExhausted() || !WholePrice(pricing.Price()))
        return false;
    // In debug mode neither a reward service nor an available advertisement is needed, but the
    // item checks above still hold.
    if (DebugShop()) return true;
    return rewards_ && rewards_->IsRewardAvailable(item->AdPlacement());
}

void AdCurrencyBuyer::Buy(const std::shared_ptr<Thornvale::Shop::ResolvedPurchase>& purchase,
                          const std::shared_ptr<const BowfolkTransactionInfo>&) {
    const BowfolkItem* item = GameItem(*purchase);
    if (!item || !CanBuy(PricingOf(*purchase)) || !Purchasable(*purchase)) {
        OnItemBoughtFailed(purchase);
        return;
    }
    // A second attempt while the first one's advertisement runs would complete twice.
    if (!pendingItems_.insert(item->Id()).second) {
        Engine::Log::Info("[AdCurrencyBuyer] '{}' is already being bought; the second attempt fails",
                          item->Id());
        OnItemBoughtFailed(purchase);
        return;
    }
    Run(weak_from_this(), purchase).Forget();
}

Engine::Task<void> AdCurrencyBuyer::Run(std::weak_ptr<AdCurrencyBuyer> self,
                                        std::shared_ptr<Thornvale::Shop::ResolvedPurchase> purchase) {
    std::string error;
    try {
        std::shared_ptr<AdCurrencyBuyer> buyer = self.lock();
        if (!buyer) co_return;
        std::string paying = "ad";
        if (!buyer->DebugShop()) {
            std::shared_ptr<Davizer::IRewardService> rewards = buyer->rewards_;
            const std::string placement = GameItem(*purchase)->AdPlacement();
            // The strong reference is dropped before the wait, so this coroutine does not keep the
            // buyer alive; the local copy of rewards keeps the service alive instead.
            buyer.reset();
            Engine::Task<Davizer::Result> watching = rewards->TryGetReward(placement);
            const Davizer::Result result = co_await watching;
            buyer = self.lock();
            if (!buyer) co_return;
            if (result == Davizer::Result::Closed) {
                buyer->End(purchase, false, {});
                co_return;
            }
            paying = result == Davizer::Result::UseDavizer ? "davizer" : "ad";
        }
        // A price of 1 completes at once. At a price of 3 the first two views are stored but their
        // purchases end as failed, and the third makes 3 >= 3 and completes.
        const int32_t views = WholePrice(purchase->Price()).value_or(std::numeric_limits<int32_t>::max());
        const bool complete = views <= 1 || buyer->CountView(*purchase, views);
        buyer->End(purchase, complete, std::move(paying));
    } catch (const std::exception& caught) {
        error = caught.what();
    }
    // The coroutine gets here with text only after a caught exception; the purchase is then failed
    // so that its id does not stay reserved.
    if (error.empty()) co_return;
    Engine::Log::Error("[AdCurrencyBuyer] The purchase of '{}' broke off: {}", purchase->Item()->Id(), error);
    if (std::shared_ptr<AdCurrencyBuyer> buyer = self.lock()) buyer->End(purchase, false, {});
}

bool AdCurrencyBuyer::CountView(const Thornvale::Shop::ResolvedPurchase& purchase, int32_t views) {
    const auto* hero = dynamic_cast<const HeroItem*>(purchase.Item());
    // Only heroes have a record for counting views, so another item priced above one view does not
    // complete.
    if (!hero || !heroes_) return false;
    const std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> record = heroes_->Of(hero->HeroId);
    if (!record) return false;
    record->SetAdViewsCount(record->AdViewsCount() + 1);
    const_cast<HeroItem*>(hero)->ItemStateChanged();
    return record->AdViewsCount() >= views;
}

void AdCurrencyBuyer::End(const std::shared_ptr<Thornvale::Shop::ResolvedPurchase>& purchase, bool complete,
                          std::string paying) {
    // Erased before the pending check, so the item can be bought again even when this purchase was
    // already settled elsewhere.
    pendingItems_.erase(purchase->Item()->Id());
    if (!IsPending(*purchase)) return;
    if (!complete) {
        OnItemBoughtFailed(purchase);
        return;
    }
    // Stored before CompleteTaken, so the way of paying is already set while the purchase
    // completes.
    lastPaying_ = std::move(paying);
    CompleteTaken(purchase);
}

}  // namespace Bowfolk
