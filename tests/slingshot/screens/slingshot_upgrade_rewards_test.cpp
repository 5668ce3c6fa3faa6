// The menu's upgrade rules: which state a button shows, its placements and duration texts, and the
// rewarded grants that outlive the button that started them.
#include "slingshot/screens/slingshot_upgrade_rewards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/settings/settings_instance.h"
#include "slingshot/services/slingshot_jetpack_service.h"
#include "slingshot/services/slingshot_upgrades_settings.h"
#include "tests/slingshot/screens/slingshot_menu_fakes.h"

namespace {

using namespace SlingshotGame;
using Bowfolk::Davizer::Result;
using SlingshotMenuTest::CountingUpgrades;
using SlingshotMenuTest::HeldReward;

TEST(SlingshotUpgradeRewards, AnUnaffordableLevelIsOfferedForAnAdFromTheThirdAttemptWithVideosLoaded) {
    struct Case {
        bool canLevelUp;
        // Attempts already made. The coming attempt is this number plus one, and that is what is
        // measured against the first attempt with an offer.
        int totalAttempts;
        bool videos;
        UpgradeButtonState state;
    };
    // The largest int guards the step from attempts made to the coming attempt: a plain
    // `totalAttempts + 1` would overflow here, while the expected answer is still Rewarded.
    constexpr int kMax = std::numeric_limits<int>::max();
    // An affordable level wins over everything else, with or without attempts and videos. For the
    // others the limit of 3 is passed at two attempts made, since 2 + 1 = 3, while 1 + 1 = 2 is
    // too early.
    for (const Case& c : {Case{true, 0, false, UpgradeButtonState::EnoughMoney},
                          Case{true, 5, true, UpgradeButtonState::EnoughMoney},
                          Case{false, 0, true, UpgradeButtonState::NotEnoughMoney},
                          Case{false, 1, true, UpgradeButtonState::NotEnoughMoney},
                          Case{false, 2, true, UpgradeButtonState::Rewarded},
                          Case{false, 2, false, UpgradeButtonState::NotEnoughMoney},
                          Case{false, kMax, true, UpgradeButtonState::Rewarded}}) {
        SCOPED_TRACE(testing::Message() << c.canLevelUp << " " << c.totalAttempts << " " << c.videos);
        EXPECT_EQ(ChooseUpgradeButtonState(c.canLevelUp, c.totalAttempts, 3, c.videos), c.state);
    }
}

TEST(SlingshotUpgradeRewards, PlacementsAndDurationTexts) {
    EXPECT_EQ(RewardPlacementFor(SlingshotUpgradeType::LaunchForce), "slingshot_menu_free_launch_force");
    EXPECT_EQ(RewardPlacementFor(SlingshotUpgradeType::Aerodynamics), "slingshot_menu_free_aerodynamics");
    EXPECT_EQ(RewardPlacementFor(SlingshotUpgradeType::Income), "slingshot_menu_free_income");
    // The jetpack has no placement among the upgrade levels, so asking for one throws instead of
    // returning an empty name. Its access is granted by GrantRewardedJetpackAccess under a
    // placement of its own.
    EXPECT_THROW((void)RewardPlacementFor(SlingshotUpgradeType::Jetpack), std::out_of_range);
    struct Case {
        float seconds;
        const char* countdown;
        const char* inactive;
    };
    // Both texts round up, so time that is left never reads as none: 125.2 s becomes 126 s, or
    // "2:06", and a little over two minutes becomes "3 min". Exact values such as 600 stay as they
    // are. Negative and NaN durations read as zero.
    for (const Case& c :
         {Case{125.2f, "2:06", "3 min"}, Case{600.0f, "10:00", "10 min"}, Case{60.0f, "1:00", "1 min"},
          Case{0.1f, "0:01", "1 min"}, Case{0.0f, "0:00", "0 min"}, Case{-5.0f, "0:00", "0 min"},
          Case{std::nanf(""), "0:00", "0 min"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FormatCountdown(c.seconds), c.countdown);
        EXPECT_EQ(FormatInactiveDuration(c.seconds), c.inactive);
    }
}

// The button that started the action is gone (its task dropped) before the ad ends.
TEST(SlingshotUpgradeRewards, AWatchedAdGrantsItsLevelEvenWhenNobodyWaitsForTheGrant) {
    struct Case {
        Result result;
        size_t levels;
    };
    // Watched and UseDavizer both earn the level; Closed does not.
    for (const Case& c : {Case{Result::Watched, 1}, Case{Result::UseDavizer, 1}, Case{Result::Closed, 0}}) {
        auto rewards = std::make_shared<HeldReward>();
        auto upgrades = std::make_shared<CountingUpgrades>();
        { (void)GrantRewardedUpgrade(rewards, upgrades, SlingshotUpgradeType::Aerodynamics); }
        // The task was dropped at the end of the block above, yet the placement is already
        // recorded: the action runs up to the ad request within the call itself.
        ASSERT_EQ(rewards->placements, std::vector<std::string>{"slingshot_menu_free_aerodynamics"});
        EXPECT_TRUE(upgrades->rewarded.empty()) << "nothing before the ad ends";
        // Setting the result runs the rest of the grant at once, so the next line can check it
        // without stepping a world.
        rewards->pending.TrySetResult(c.result);
        EXPECT_EQ(upgrades->rewarded.size(), c.levels);
    }
}

TEST(SlingshotUpgradeRewards, AWatchedAdGrantsJetpackAccessOnlyAfterTheFreeOne) {
    // The service reads this variable through a reference in its clock, so changing it moves the
    // service's time.
    int64_t now = Engine::kUnixEpochTicks;
    auto jetpack = std::make_shared<Services::SlingshotJetpackService>();
    jetpack->Use(std::make_shared<SlingshotMenuTest::UpgradesInstance>(), [&now] { return now; });
    jetpack->PrepareInitial();
    auto rewards = std::make_shared<HeldReward>();

    // The free activation has not been used yet, so even a watched result gives false and no
    // access.
    Engine::Task<bool> early = GrantRewardedJetpackAccess(rewards, jetpack);
    rewards->pending.TrySetResult(Result::Watched);
    EXPECT_FALSE(early.Result()) << "the free activation comes first";

    ASSERT_TRUE(jetpack->TryActivateFreeAccess());
    // Free access lasts 60 s and a rewarded one is refused while access is running. One second
    // more puts the clock past the end.
    now += 61 * Engine::kTicksPerSecond;
    { (void)GrantRewardedJetpackAccess(rewards, jetpack); }
    EXPECT_EQ(rewards->placements.back(), "slingshot_menu_jetpack");
    rewards->pending.TrySetResult(Result::Watched);
    // The clock has not moved since the grant, so the full rewarded duration is left.
    EXPECT_FLOAT_EQ(jetpack->AccessRemainingDuration(), 180.0f);
}

}  // namespace
