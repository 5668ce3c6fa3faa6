#pragma once
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "persistence/saves/saveable_component.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"
#include "slingshot/services/slingshot_upgrades_save.h"

namespace Engine {
class DiContainer;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Shop {
class PurchaseRecordBook;
}
namespace Thornvale::Wallet {
class IWallet;
}

namespace SlingshotGame {

class SlingshotUpgradesSettings;
struct SlingshotUpgradeSetup;

// Keeps the levels of the mode's upgrades in the save, sells level-ups for slingshot coins and
// answers what each upgrade is worth. A paid level-up reaches the disk with its payment: the
// level rises inside the wallet's write and a purchase record grants it again after a kill that
// came before the save.
class SlingshotUpgradesService final : public Thornvale::Saves::SaveableComponent<SlingshotUpgradesSave>,
                                       public ISlingshotUpgradesService {
public:
    // The purchase records' kind of a paid level-up; its goods read "Type:newLevel".
    static constexpr std::string_view kRecordKind = "SlingshotUpgrade";

    struct Services {
        std::shared_ptr<Thornvale::Settings::ISettingsInstance<SlingshotUpgradesSettings>> Settings;
        std::shared_ptr<Thornvale::Wallet::IWallet> Wallet;
        Engine::SignalBus* SignalBus = nullptr;
        std::shared_ptr<Thornvale::Shop::PurchaseRecordBook> Records;
    };

    void Inject(Engine::Injector& injector);
    // Outside a container (tests): the services straight.
    void Use(Services services);
    void Initialize() override;

    Engine::Event<SlingshotUpgradeType>& UpgradeLevelUpEvent() override { return levelUp_; }
    int MilestoneStep() const override;
    bool TryLevelUp(SlingshotUpgradeType type) override;
    bool TryLevelUpForReward(SlingshotUpgradeType type) override;
    bool CanLevelUp(SlingshotUpgradeType type) override;
    bool IsUnlocked(SlingshotUpgradeType type) const override;
    bool IsPurchased(SlingshotUpgradeType type) override;
    UpgradeState UpgradeFor(SlingshotUpgradeType type) const override;
    int GetCheapestUpgradesCost(float count) const override;
    float DistanceBonusFor(SlingshotUpgradeType type) const override;
    void Reset() override;

    // The stored level; 0 without an entry. Never creates one.
    int StoredLevel(SlingshotUpgradeType type) const;

    std::shared_ptr<SlingshotUpgradesSave> Serialize() override;
    // Jetpack rows are dropped; a type saved twice keeps its first row.
    void Deserialize(std::shared_ptr<SlingshotUpgradesSave> save, Engine::DateTime) override;

    // Raises a level again from a purchase record's goods; false when they do not read.
    bool RecoverLevel(std::string_view goods);

private:
    SlingshotUpgradeData& Entry(SlingshotUpgradeType type);
    // The type's setup with at least one level; null, after one error line per type, otherwise.
    const SlingshotUpgradeSetup* LevelledSetup(SlingshotUpgradeType type) const;
    const SlingshotUpgradesSettings* Settings() const;
    // The price of the type's next level; none when it can not level.
    std::optional<int> NextPrice(SlingshotUpgradeType type);
    void LevelUp(SlingshotUpgradeData& entry);
    void Announce(SlingshotUpgradeType type, int level);

    Services s_;
    std::vector<SlingshotUpgradeData> upgradesData_;
    Engine::Event<SlingshotUpgradeType> levelUp_;
    mutable std::set<SlingshotUpgradeType> reported_;
};

// Binds the upgrades service, its save-data class and its settings into the application container.
void BindSlingshotUpgrades(Engine::DiContainer& container);

}  // namespace SlingshotGame
