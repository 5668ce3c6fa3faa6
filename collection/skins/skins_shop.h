#pragma once
#include <memory>
#include <optional>
#include <set>

#include "collection/contracts/i_skins_shop.h"
#include "economy/contracts/money.h"
#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Bowfolk::Davizer {
class IRewardService;
}
namespace Thornvale::Wallet {
class IWallet;
class MoneyFactory;
}  // namespace Thornvale::Wallet

namespace Bowfolk {

// Sells unlocked skins: a currency price is paid from the wallet at once; an ads price is paid one
// rewarded ad (or one Davizer) per attempt, counted on the skin, and buys the skin when the count
// reaches the price. Only the skin's purchase state changes here; the skins service equips and
// saves. One attempt per skin runs at a time.
class SkinsShop final : public ISkinsShop,
                        public Engine::IInitializable,
                        public std::enable_shared_from_this<SkinsShop> {
public:
    // The money factory may be null (the wallet's registry is then not consulted and the
    // process-wide factory prices the skins).
    SkinsShop(std::shared_ptr<Davizer::IRewardService> rewards,
              std::shared_ptr<Thornvale::Wallet::IWallet> wallet,
              std::shared_ptr<Thornvale::Wallet::MoneyFactory> money = nullptr);
    explicit SkinsShop(Engine::Injector& injector);

    // Follows the rewarded actions' availability.
    void Initialize() override;

    Engine::Event<>& UpdatedEvent() override { return updated_; }
    Engine::Event<>& AvailabilityUpdatedEvent() override { return availabilityUpdated_; }
    Engine::Event<Skins::ISkin*, Skins::SkinBuySource>& BoughtEvent() override { return bought_; }

    bool CanBuy(const Skins::ISkin& skin) const override;
    Engine::Task<bool> TryBuy(std::shared_ptr<Skins::ISkin> skin, Skins::SkinBuySource source) override;

    // An attempt for the skin is under way.
    bool IsPending(const Skins::ISkin& skin) const { return pending_.count(&skin) > 0; }

private:
    static Engine::Task<bool> WatchForSkin(std::shared_ptr<SkinsShop> self,
                                           std::shared_ptr<Skins::ISkin> skin, Skins::SkinBuySource source);
    // Locked, bought, or authored so that it cannot be sold.
    bool Refuses(const Skins::ISkin& skin) const;
    std::optional<Thornvale::Wallet::Money> PriceOf(const Skins::ISkin& skin) const;
    void MarkBought(Skins::ISkin& skin, Skins::SkinBuySource source);

    std::shared_ptr<Davizer::IRewardService> rewards_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Thornvale::Wallet::MoneyFactory> money_;
    std::set<const Skins::ISkin*> pending_;
    Engine::Event<> updated_, availabilityUpdated_;
    Engine::Event<Skins::ISkin*, Skins::SkinBuySource> bought_;
    Engine::Connection rewardsUpdated_;
};

}  // namespace Bowfolk
