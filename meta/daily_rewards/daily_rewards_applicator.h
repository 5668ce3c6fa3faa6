#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "economy/chests/chest_setup.h"
#include "engine/di/fwd.h"
#include "meta/daily_rewards/daily_rewards_settings.h"

namespace Bowfolk {
class LevelService;
class ChestOpeningCoordinator;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Bowfolk::Save {
class EconomySave;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}

namespace Thornvale::Bowfolk::Meta::DailyRewards {

// Grants one day of the calendar: gold scaled by the land, gems, bomb charges, or a chest opened
// through the chest coordinator as a daily reward.
class DailyRewardsApplicator {
public:
    // Reads a chest asset by name; nothing when it is missing or broken.
    using ChestLoader = std::function<std::optional<::Bowfolk::ChestSetup>(std::string_view name)>;

    struct Services {
        std::shared_ptr<Thornvale::Wallet::IWallet> Wallet;
        std::shared_ptr<::Bowfolk::LevelService> LevelService;
        std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> EconomySave;
        std::shared_ptr<::Bowfolk::ChestOpeningCoordinator> ChestOpeningCoordinator;
        std::shared_ptr<Thornvale::Settings::ISettingsInstance<DailyRewardsSettings>> Settings;
        ChestLoader LoadChest;
    };

    explicit DailyRewardsApplicator(Services services);
    // Takes each service when bound, and reads chests from the world's asset store.
    explicit DailyRewardsApplicator(Engine::Injector& injector);

    // Whether `node` can be granted: a listed type, and for a chest an asset that loads. Says
    // why not in one error line.
    bool CanApply(const DailyRewardsSettings::DayNode& node) const;
    // Grants the day's reward; an unlisted type raises std::out_of_range.
    void ApplyRewards(const DailyRewardsSettings::DayNode& node);

private:
    std::optional<::Bowfolk::ChestSetup> ChestOf(RewardType type) const;

    Services services_;
};

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
