/*
 * Decides whether a skin can be bought and carries the purchase out. CanBuy and TryBuy start from
 * the same refusals and then split on the price type: a currency price is settled within the call,
 * while an ads price goes on in a coroutine that waits for the rewarded ad. Both ways end in
 * MarkBought, which flags the skin and raises the bought event. The set of pending skins is the
 * shared state: the coroutine keeps its skin there while it waits, and both entry points turn that
 * skin away.
 */
#include "collection/skins/skins_shop.h"

#include <string>
#include <utility>

#include "collection/skins/skin_setup_check.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/money_extension.h"
#include "economy/wallet/money_factory.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"

namespace Bowfolk {

namespace {

// The availability question and the ad request use this same placement, so CanBuy answers for the
// ad that TryBuy would show.
const std::string kPlacement(ISkinsShop::Placement);

// Clears a skin's running attempt however the attempt ends.
class PendingGuard {
public:
    // Keeps a bare pointer to the shop's set, so the shop must outlive the guard; WatchForSkin
    // ensures this by holding self in its frame.
    PendingGuard(std::set<const Skins::ISkin*>& pending, const Skins::ISkin* skin)
        : pending_(&pending), skin_(skin) {
        pending_->insert(skin_);
    }
    ~PendingGuard() { pending_->erase(skin_); }
    PendingGuard(const PendingGuard&) = delete;
    PendingGuard& operator=(const PendingGuard&) = delete;

private:
    std::set<const Skins::ISkin*>* pending_;
    const Skins::ISkin* skin_;
};

}  // namespace

SkinsShop::SkinsShop(std::shared_ptr<Davizer::IRewardService> rewards,
                     std::shared_ptr<Thornvale::Wallet::IWallet> wallet,
                     std::shared_ptr<Thornvale::Wallet::MoneyFactory> money)
    : rewards_(std::move(rewards)), wallet_(std::move(wallet)), money_(std::move(money)) {}

SkinsShop::SkinsShop(Engine::Injector& injector)
    : SkinsShop(injector.TryGet<Davizer::IRewardService>(), injector.TryGet<Thornvale::Wallet::IWallet>(),
                injector.TryGet<Thornvale::Wallet::MoneyFactory>()) {}

void SkinsShop::Initialize() {
    if (!rewards_) return;
    // The handler captures a bare this, so it must not run once the shop is gone.
    rewardsUpdated_ = rewards_->Updated().Subscribe([this] {
        availabilityUpdated_.Invoke();
        updated_.Invoke();
    });
}

bool SkinsShop::Refuses(const Skins::ISkin& skin) const {
    if (!skin.Unlocked() || skin.Bought()) return true;
    const Skins::ASkinSetup* setup = SetupOf(skin);
    return !setup || !SetupProblem(*setup, money_ ? &money_->currencies() : nullptr).empty();
}

// With a factory, an unknown currency quietly gives no price. Without one, a failure arrives as an
// exception, which is logged and turned into no price, so callers only have to test the optional.
std::optional<Thornvale::Wallet::Money> SkinsShop::PriceOf(const Skins::ISkin& skin) const {
    if (money_) {
        if (!money_->currencies().TryTypeOf(skin.Currency())) return std::nullopt;
        return money_->Create(skin.Currency(), Thornvale::Wallet::Amount(skin.Price()));
    }
    try {
        return Thornvale::Wallet::Of(skin.Price(), skin.Currency());
    } catch (const std::exception& error) {
        Engine::Log::Error("[SkinsShop] Skin '{}' has no price: {}", skin.ID(), error.what());
        return std::nullopt;
    }
}

bool SkinsShop::CanBuy(const Skins::ISkin& skin) const {
    if (Refuses(skin) || IsPending(skin)) return false;
    switch (skin.PriceType()) {
        case Skins::SkinPriceType::Currency: {
            const std::optional<Thornvale::Wallet::Money> price = PriceOf(skin);
            return price && wallet_ && wallet_->CanSpent(*price);
        }
        case Skins::SkinPriceType::Ads:
            // Enough ads were counted already (the price was lowered): the next attempt buys.
            if (skin.AdsWatchCount() >= skin.Price()) return true;
            return rewards_ && rewards_->IsRewardAvailable(kPlacement);
    }
    return false;
}

// The flag is set before the event, so listeners already see the skin as bought.
void SkinsShop::MarkBought(Skins::ISkin& skin, Skins::SkinBuySource source) {
    skin.SetBought(true);
    bought_.Invoke(&skin, source);
}

Engine::Task<bool> SkinsShop::TryBuy(std::shared_ptr<Skins::ISkin> skin, Skins::SkinBuySource source) {
    // A second press while an attempt for the same skin runs must not pay twice.
    if (!skin || Refuses(*skin) || IsPending(*skin)) return Engine::Task<bool>::FromResult(false);
    switch (skin->PriceType()) {
        case Skins::SkinPriceType::Currency: {
            const std::optional<Thornvale::Wallet::Money> price = PriceOf(*skin);
            // TrySpend has the final word, whatever CanBuy said earlier. It comes before
            // MarkBought, so a failed payment leaves the skin unchanged.
            if (!price || !wallet_ || !wallet_->TrySpend(*price))
                return Engine::Task<bool>::FromResult(false);
            MarkBought(*skin, source);
            updated_.Invoke();
            return Engine::Task<bool>::FromResult(true);
        }
        case Skins::SkinPriceType::Ads:
            // With 3 ads counted and a price lowered from 5 to 3, the skin is bought here at once,
            // even without a reward service.
            if (skin->AdsWatchCount() >= skin->Price()) {
                // Already paid in full (the price was lowered since): no further ad.
                MarkBought(*skin, source);
                return Engine::Task<bool>::FromResult(true);
            }
            if (!rewards_) return Engine::Task<bool>::FromResult(false);
            // shared_from_this needs the shop to be owned by a shared_ptr. The coroutine is static
            // and takes both pointers by value, so shop and skin stay alive while the ad runs.
            return WatchForSkin(shared_from_this(), std::move(skin), source);
    }
    return Engine::Task<bool>::FromResult(false);
}

Engine::Task<bool> SkinsShop::WatchForSkin(std::shared_ptr<SkinsShop> self,
                                           std::shared_ptr<Skins::ISkin> skin, Skins::SkinBuySource source) {
    PendingGuard pending(self->pending_, skin.get());
    const Davizer::Result result = co_await self->rewards_->TryGetReward(kPlacement);
    if (!Davizer::ShouldReceiveReward(result)) co_return false;
    // Bought another way while the ad ran: the watch is not counted against it.
    if (skin->Bought()) co_return false;
    skin->SetAdsWatchCount(skin->AdsWatchCount() + 1);
    // At a price of 3, a count going from 1 to 2 only reports progress and returns false; the
    // attempt that makes it 3 buys the skin.
    if (skin->AdsWatchCount() < skin->Price()) {
        self->updated_.Invoke();
        co_return false;
    }
    self->MarkBought(*skin, source);
    co_return true;
}

}  // namespace Bowfolk
