// Granting one day: gold grows with the land, gems and bombs as they stand, chests through the
// coordinator as daily rewards; an unlisted type is refused before and raised when granted.
#include "meta/daily_rewards/daily_rewards_applicator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/log.h"
#include "tests/meta/daily_rewards/daily_rewards_rig.h"

namespace {

using DailyRewardsTesting::Calendar;
using DailyRewardsTesting::DailyRewardsSettings;
using DailyRewardsTesting::RewardType;
using Thornvale::Wallet::Gem;
using Thornvale::Wallet::Gold;

// Fills in the reward and leaves the rest of the node at its defaults, so a test can grant a type
// and quantity that the authored week does not have.
DailyRewardsSettings::DayNode Day(RewardType type, int32_t quantity) {
    DailyRewardsSettings::DayNode node;
    node.Reward.Type = type;
    node.Reward.Quantity = quantity;
    return node;
}

TEST(DailyRewardsApplicator, GoldIsTheQuantityOncePerLandReached) {
    struct Case {
        int32_t level;
        int32_t quantity;
        // The gold added by one grant: quantity * (level / 10 + 1) in whole numbers. Level 9 gives
        // 100 * 1, level 10 gives 100 * 2, and level 25 with quantity 200 gives 200 * 3 = 600.
        int32_t expected;
    };
    // Lands of ten levels: level 25 is in the third land (pack 2).
    const Case cases[] = {{0, 100, 100}, {9, 100, 100}, {10, 100, 200}, {25, 100, 300}, {25, 200, 600}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "level " << k.level << ", quantity " << k.quantity);
        Calendar c;
        c.levels->SetCurrentLevel(k.level);
        c.levels->LevelInPack();
        // The result is checked as a difference, so the balance the wallet starts with does not
        // matter.
        const int32_t before = c.wallet.wallet->GetAmountOf<Gold>().Value();
        c.applicator->ApplyRewards(Day(RewardType::Gold, k.quantity));
        EXPECT_EQ(c.wallet.wallet->GetAmountOf<Gold>().Value() - before, k.expected);
    }
}

TEST(DailyRewardsApplicator, GemsAndBombsAreGrantedAsTheyStand) {
    Calendar c;
    // Level 25 lies in the third land, where gold would be tripled, so amounts that come out as 10
    // and 2 show that neither is multiplied.
    c.levels->SetCurrentLevel(25);
    c.levels->LevelInPack();
    const int32_t gems = c.wallet.wallet->GetAmountOf<Gem>().Value();
    const int32_t bombs = c.economy->BombCount();
    c.applicator->ApplyRewards(Day(RewardType::Gems, 10));
    c.applicator->ApplyRewards(Day(RewardType::BoosterBomb, 2));
    EXPECT_EQ(c.wallet.wallet->GetAmountOf<Gem>().Value(), gems + 10) << "gems do not grow with the land";
    EXPECT_EQ(c.economy->BombCount(), bombs + 2);
    EXPECT_TRUE(c.openedChests.empty());
}

TEST(DailyRewardsApplicator, ChestDaysOpenTheirChestThroughTheCoordinatorAsADailyReward) {
    Calendar c;
    c.applicator->ApplyRewards(Day(RewardType::ChestT2, 1));
    c.applicator->ApplyRewards(Day(RewardType::ChestT1, 1));
    using Bowfolk::ChestType;
    // The order is that of the two grants, the big chest first. ChestT2 goes through the name
    // Chests/Large to Big, ChestT1 through Chests/Small to Regular, and the source shows what the
    // coordinator was told.
    const std::vector<std::pair<ChestType, Bowfolk::ChestOpenSource>> expected{
        {ChestType::Big, Bowfolk::ChestOpenSource::DailyRewards},
        {ChestType::Regular, Bowfolk::ChestOpenSource::DailyRewards}};
    EXPECT_EQ(c.openedChests, expected);
}

TEST(DailyRewardsApplicator, AnUnlistedTypeOrAChestThatDoesNotLoadCannotBeApplied) {
    Calendar c;
    EXPECT_TRUE(c.applicator->CanApply(Day(RewardType::Gold, 100)));
    EXPECT_TRUE(c.applicator->CanApply(Day(RewardType::ChestT2, 1)));
    // The capture starts after the two accepted days, so the count of 2 below covers the two
    // refusals, one error line each.
    Engine::LogCapture log;
    Engine::Log::SetConsoleEnabled(false);
    EXPECT_FALSE(c.applicator->CanApply(Day(static_cast<RewardType>(7), 1)));
    // The rig's chest loader knows two names and gives nothing for others, so this name makes a
    // listed type fail. The applicator reads the settings object the test holds, so it need not be
    // built again.
    c.settings->ChestSetupT1 = "Chests/Gone";
    EXPECT_FALSE(c.applicator->CanApply(Day(RewardType::ChestT1, 1)));
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    // Asking returns false, granting throws: a caller that must not throw has to call CanApply
    // first.
    EXPECT_THROW(c.applicator->ApplyRewards(Day(static_cast<RewardType>(7), 1)), std::out_of_range);
}

}  // namespace
