#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "persistence/contracts/hero_archetype.h"

namespace Engine {
class DiContainer;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Bowfolk {
class BalanceConfig;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}
namespace Thornvale::Shop {
class PurchaseRecordBook;
}

namespace Bowfolk {

// Pays a hero's next level in gems. The gems and the new level leave in one wallet step, and with
// the purchase records the new level is noted in the same preferences write as the payment, so a
// game stopped before the next save raises the hero again on its next start.
class HeroUpgradePurchase {
public:
    // The purchase records' kind of a paid hero level; its goods read "<new level>:<save key>".
    static constexpr std::string_view kRecordKind = "HeroLevel";

    HeroUpgradePurchase(std::shared_ptr<Thornvale::Wallet::IWallet> wallet,
                        std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroes,
                        std::shared_ptr<const Thornvale::Bowfolk::BalanceConfig> balance,
                        std::shared_ptr<Thornvale::Shop::PurchaseRecordBook> records = nullptr);

    // Raises the saved level of a record's goods to at least that level; false for goods that do
    // not read or name no hero record.
    static bool RecoverLevel(Thornvale::Bowfolk::Save::HeroesSave& heroes, std::string_view goods);

    // What the next level-up costs in gems; 0 when no balance config is bound.
    int32_t Price(const Settings::HeroArchetype& hero) const;
    // The hero is recruited and the wallet covers the price.
    bool CanUpgrade(const Settings::HeroArchetype& hero) const;
    // Spends the price and runs `raise` (which levels the hero up) inside the same wallet step.
    // False, with nothing spent and `raise` not run, when the hero cannot be upgraded now.
    [[nodiscard]] bool TryUpgrade(const Settings::HeroArchetype& hero, const std::function<void()>& raise);

private:
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroes_;
    std::shared_ptr<const Thornvale::Bowfolk::BalanceConfig> balance_;
    std::shared_ptr<Thornvale::Shop::PurchaseRecordBook> records_;
};

// One shared, eagerly made HeroUpgradePurchase (so its recovery is in place before the start-up
// completes the purchase records).
void BindHeroUpgradePurchase(Engine::DiContainer& container);

}  // namespace Bowfolk
