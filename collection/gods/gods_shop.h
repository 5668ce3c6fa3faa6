#pragma once
#include <memory>
#include <string_view>

#include "collection/gods/god_currencies.h"
#include "engine/core/event.h"
#include "persistence/contracts/god_asset.h"

namespace Engine {
class SignalBus;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Bowfolk::Save {
class GodsSave;
}
namespace Thornvale::Shop {
class PurchaseRecordBook;
}

namespace Bowfolk {

class GodLevelAccess;
class GodPerkAccess;

// Raises a god by one level against its next price in tokens and its second currency.
class GodsShop {
public:
    // The purchase records' kind of a paid god level; its goods read "<new level>:<god name>".
    static constexpr std::string_view kRecordKind = "GodLevel";

    // With purchase records, a paid level survives a crash before its save: the payment and a
    // record of the new level reach the preferences in one write, and the next start raises the
    // level again when the loaded save lacks it. Without them the level waits for the next save.
    GodsShop(std::shared_ptr<GodLevelAccess> levels, std::shared_ptr<Engine::SignalBus> signalBus,
             std::shared_ptr<Thornvale::Wallet::IWallet> wallet,
             std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> save, std::shared_ptr<GodPerkAccess> perks,
             std::shared_ptr<const GodCurrencies> currencies,
             std::shared_ptr<Thornvale::Shop::PurchaseRecordBook> records = nullptr);

    // Raises the saved level of a record's goods ("<level>:<name>") to at least that level;
    // false for goods that do not read.
    static bool RecoverLevel(Thornvale::Bowfolk::Save::GodsSave& save, std::string_view goods);

    // The god has a next price and the wallet covers its tokens / its currency / both. False
    // without god, table, prices, next price or a known currency.
    bool CheckTokenAvailability(const Thornvale::Bowfolk::GodAsset* god) const;
    bool CheckCurrencyAvailability(const Thornvale::Bowfolk::GodAsset* god) const;
    bool CheckAvailability(const Thornvale::Bowfolk::GodAsset* god) const;

    // Takes the tokens and the currency and raises the saved level in one wallet step: either
    // all three happen or none. Then fires GodStatueUpgraded and raises UpgradeSucceededEvent.
    // False, with nothing changed, when the god cannot be upgraded or paid for.
    [[nodiscard]] bool TryUpgrade(const Thornvale::Bowfolk::GodAsset* god);

    // After every upgrade, with the upgraded god.
    Engine::Event<const Thornvale::Bowfolk::GodAsset&>& UpgradeSucceededEvent() { return upgradeSucceeded_; }

private:
    bool CanPay(const Thornvale::Bowfolk::GodAsset* god, bool token) const;

    std::shared_ptr<GodLevelAccess> levels_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> save_;
    std::shared_ptr<GodPerkAccess> perks_;
    std::shared_ptr<const GodCurrencies> currencies_;
    std::shared_ptr<Thornvale::Shop::PurchaseRecordBook> records_;
    Engine::Event<const Thornvale::Bowfolk::GodAsset&> upgradeSucceeded_;
};

}  // namespace Bowfolk
