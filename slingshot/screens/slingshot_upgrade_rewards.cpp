/*
 * Holds the menu's reward rules apart from any screen object: which placement belongs to an
 * upgrade, which state its button takes, how remaining times are written, and how a rewarded
 * action turns into a grant. The two time formats share one rounding helper. Both grant coroutines
 * wait for the reward first and touch the game's service only when the result allows it.
 */
#include "slingshot/screens/slingshot_upgrade_rewards.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "economy/rewards/reward_service.h"
#include "slingshot/services/slingshot_jetpack_service.h"

namespace SlingshotGame {

namespace {

// Seconds rounded up to whole ones, held to 0 .. int max (NaN reads 0).
int64_t WholeSecondsUp(float seconds) {
    const double up = std::ceil(static_cast<double>(seconds));
    // Written as a negated comparison so that NaN, which compares false with everything, returns 0
    // along with zero and negative values.
    if (!(up > 0.0)) return 0;
    // Tested before the cast, since converting an infinite or too large double to an integer is
    // undefined. A double holds the int maximum exactly.
    if (up >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int64_t>(up);
}

}  // namespace

std::string_view RewardPlacementFor(SlingshotUpgradeType type) {
    switch (type) {
        case SlingshotUpgradeType::LaunchForce:
            return SlingshotMenuPlacements::LaunchForce;
        case SlingshotUpgradeType::Aerodynamics:
            return SlingshotMenuPlacements::Aerodynamics;
        case SlingshotUpgradeType::Income:
            return SlingshotMenuPlacements::Income;
        default:
            break;
    }
    // Reached by a value outside the three cases, so a new upgrade type needs its own placement
    // above.
    throw std::out_of_range("type");
}

UpgradeButtonState ChooseUpgradeButtonState(bool canLevelUp, int totalAttempts,
                                            int rewardedUpgradeFirstAttempt, bool hasRewardedVideos) {
    // Coins come first: an affordable level is never offered for an ad.
    if (canLevelUp) return UpgradeButtonState::EnoughMoney;
    // Counted wide: the statistics hold the total at the int maximum.
    const int64_t comingAttempt = int64_t{totalAttempts} + 1;
    // With a first attempt of 3, a total of 1 gives attempt 2 and no offer; a total of 2 gives 3,
    // and a loaded video decides.
    if (comingAttempt >= rewardedUpgradeFirstAttempt && hasRewardedVideos)
        return UpgradeButtonState::Rewarded;
    return UpgradeButtonState::NotEnoughMoney;
}

std::string FormatInactiveDuration(float seconds) {
    const int64_t whole = WholeSecondsUp(seconds);
    // Adding 59 rounds the division up: 60 seconds give 1 min and 61 give 2. The 64-bit sum cannot
    // overflow at the int maximum.
    return fmt::format("{} min", (whole + 59) / 60);
}

std::string FormatCountdown(float seconds) {
    const int64_t whole = WholeSecondsUp(seconds);
    // 75.2 seconds round up to 76 and read 1:16. Minutes are not split into hours, so 3600 reads
    // 60:00.
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

// The pointers are taken by value so that they live in the coroutine's frame while it waits;
// references could outlive the caller's objects.
Engine::Task<bool> GrantRewardedUpgrade(std::shared_ptr<Bowfolk::Davizer::IRewardService> rewards,
                                        std::shared_ptr<ISlingshotUpgradesService> upgrades,
                                        SlingshotUpgradeType type) {
    if (!rewards || !upgrades) co_return false;
    const Bowfolk::Davizer::Result result =
        co_await rewards->TryGetReward(std::string(RewardPlacementFor(type)));
    // The order matters: the level is asked for only after the reward counts as received. A
    // refusal by the upgrade service also yields false.
    co_return Bowfolk::Davizer::ShouldReceiveReward(result) && upgrades->TryLevelUpForReward(type);
}

Engine::Task<bool> GrantRewardedJetpackAccess(std::shared_ptr<Bowfolk::Davizer::IRewardService> rewards,
                                              std::shared_ptr<Services::SlingshotJetpackService> jetpack) {
    if (!rewards || !jetpack) co_return false;
    const Bowfolk::Davizer::Result result =
        co_await rewards->TryGetReward(std::string(SlingshotMenuPlacements::Jetpack));
    // Access is activated only after a received reward, and a failed activation reports false.
    co_return Bowfolk::Davizer::ShouldReceiveReward(result) && jetpack->TryActivateRewardedAccess();
}

}  // namespace SlingshotGame
