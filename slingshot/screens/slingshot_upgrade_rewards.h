#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/routines/task.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"

namespace Bowfolk::Davizer {
class IRewardService;
}
namespace SlingshotGame::Services {
class SlingshotJetpackService;
}

namespace SlingshotGame {

// What an upgrade button's tap does: buy for coins, take the level for a rewarded action, or fail.
enum class UpgradeButtonState : int32_t { EnoughMoney = 0, Rewarded = 1, NotEnoughMoney = 2 };

// The menu's rewarded placements.
struct SlingshotMenuPlacements {
    static constexpr std::string_view LaunchForce = "slingshot_menu_free_launch_force";
    static constexpr std::string_view Aerodynamics = "slingshot_menu_free_aerodynamics";
    static constexpr std::string_view Income = "slingshot_menu_free_income";
    static constexpr std::string_view Jetpack = "slingshot_menu_jetpack";
};

// The rewarded placement of a coin-paid upgrade; std::out_of_range naming "type" for any other.
std::string_view RewardPlacementFor(SlingshotUpgradeType type);

// Coins when the level is affordable; otherwise the rewarded level once the coming attempt (over all
// levels of the mode) has reached `rewardedUpgradeFirstAttempt` and a rewarded video is loaded.
UpgradeButtonState ChooseUpgradeButtonState(bool canLevelUp, int totalAttempts,
                                            int rewardedUpgradeFirstAttempt, bool hasRewardedVideos);

// "{0} min" with the minutes rounded up, never below 0.
std::string FormatInactiveDuration(float seconds);
// "m:ss" of the seconds rounded up, never below 0.
std::string FormatCountdown(float seconds);

// The grants of the menu's rewarded actions. They hold their services themselves and belong to no
// screen object, so a button destroyed while its ad plays still gets the watched ad's level or
// access to the player; only the button's own feedback ends with the button. True when granted.
Engine::Task<bool> GrantRewardedUpgrade(std::shared_ptr<Bowfolk::Davizer::IRewardService> rewards,
                                        std::shared_ptr<ISlingshotUpgradesService> upgrades,
                                        SlingshotUpgradeType type);
Engine::Task<bool> GrantRewardedJetpackAccess(std::shared_ptr<Bowfolk::Davizer::IRewardService> rewards,
                                              std::shared_ptr<Services::SlingshotJetpackService> jetpack);

}  // namespace SlingshotGame
