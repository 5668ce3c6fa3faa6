#pragma once
#include <memory>
#include <set>
#include <string>

#include "economy/catalogue/game_buyer.h"
#include "economy/catalogue/price_currencies.h"
#include "engine/routines/task.h"

namespace Bowfolk::Davizer {
class IRewardService;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}

namespace Bowfolk {

// Pays prices in rewarded actions: each purchase takes one (a Davizer held, else a watched
// advertisement); a hero priced at several is unlocked by its last view, counted in the heroes
// save across runs. One attempt per item at a time.
class AdCurrencyBuyer final : public GameBuyer<AdCurrency>,
                              public std::enable_shared_from_this<AdCurrencyBuyer> {
public:
    void Inject(Engine::Injector& injector);
    void SetRewardService(std::shared_ptr<Davizer::IRewardService> rewards) { rewards_ = std::move(rewards); }
    void SetHeroesSave(std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroes) {
        heroes_ = std::move(heroes);
    }

    bool CanBuy(const Thornvale::Shop::ResolvedPricing& pricing) override;

    // Development builds only: ad prices complete without a rewarded action.
    bool DebugShop() const;
#if BOWFOLK_DEVELOPMENT
    void SetDebugShop(bool value) {
        debugShop_ = value;
    }
#endif

    // How the last completed purchase was paid: "ad" or "davizer".
    const std::string& lastPayingCurrency() const {
        return lastPaying_;
    }

protected:
    void Buy(const std::shared_ptr<Thornvale::Shop::ResolvedPurchase>& purchase,
             const std::shared_ptr<const BowfolkTransactionInfo>& info) override;

private:
    static Engine::Task<void> Run(std::weak_ptr<AdCurrencyBuyer> self,
                                  std::shared_ptr<Thornvale::Shop::ResolvedPurchase> purchase);
    // Counts one view of a multi-view purchase; true when enough views are in.
    bool CountView(const Thornvale::Shop::ResolvedPurchase& purchase, int32_t views);
    void End(const std::shared_ptr<Thornvale::Shop::ResolvedPurchase>& purchase, bool complete,
             std::string paying);

    std::shared_ptr<Davizer::IRewardService> rewards_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroes_;
    std::set<std::string> pendingItems_;
    std::string lastPaying_;
#if BOWFOLK_DEVELOPMENT
    bool debugShop_ = false;
#endif
};

}  // namespace Bowfolk
