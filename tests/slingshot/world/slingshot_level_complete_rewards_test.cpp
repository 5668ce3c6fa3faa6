/*
 * Checks how a level number picks its row of rewards: Rows builds a table in which row i pays i *
 * 10 coins, so the amount tells which row GetReward returned.
 */
#include "slingshot/world/slingshot_level_complete_rewards.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using SlingshotGame::SlingshotLevelCompleteRewardsSetup;

SlingshotLevelCompleteRewardsSetup Rows(int count) {
    SlingshotLevelCompleteRewardsSetup setup;
    for (int i = 1; i <= count; ++i) {
        SlingshotGame::SlingshotLevelCompleteRewards row;
        row.Currencies.push_back({"SlingshotCoin", i * 10});
        setup.Rewards.push_back(row);
    }
    return setup;
}

// Each level number reads its row; levels past the table keep the last one.
TEST(SlingshotLevelCompleteRewardsSetup, LevelNumbersClampIntoTheTable) {
    struct Case {
        int levelNumber;
        int amount;
    };
    // With three rows, 10 is cut to row 3 and pays 30, and -7 is raised to row 1 and pays 10. The
    // smallest int is included because taking 1 off it before the clamp would overflow, which is
    // undefined for a signed int.
    const Case cases[] = {{0, 10},
                          {1, 10},
                          {2, 20},
                          {3, 30},
                          {10, 30},
                          {-7, 10},
                          {std::numeric_limits<int>::min(), 10},
                          {std::numeric_limits<int>::max(), 30}};
    const SlingshotLevelCompleteRewardsSetup setup = Rows(3);
    for (const Case& c : cases) {
        const auto* row = setup.GetReward(c.levelNumber);
        ASSERT_NE(row, nullptr) << c.levelNumber;
        EXPECT_EQ(row->Currencies.front().Amount, c.amount) << c.levelNumber;
    }
}

TEST(SlingshotLevelCompleteRewardsSetup, AnEmptyTablePaysNothing) {
    // Clamping needs at least one row to land on, so an empty table gives null and a caller has to
    // check for it.
    EXPECT_EQ(SlingshotLevelCompleteRewardsSetup{}.GetReward(1), nullptr);
}

}  // namespace
