/*
 * Fills one slingshot config from a good text and then from two texts with a wrong type, which
 * must throw and leave the earlier values in place. The order matters: the last checks look for
 * the 2 that the first fill stored, which a reset would lose.
 */
#include "persistence/game_configs/slingshot_game_config.h"

#include <gtest/gtest.h>

#include "persistence/configs/config_fill_error.h"
#include "persistence/configs/json_config_filler.h"

namespace {

using SlingshotGame::SlingshotGameConfig;

TEST(SlingshotGameConfig, ARemoteValueNestsTheLevelRewardsAndAWrongTypeKeepsTheShippedValues) {
    Thornvale::Configs::JsonConfigFiller filler;
    SlingshotGameConfig config;
    filler.Fill(R"({"TicketsPerWin": 2, "LevelCompleteRewards": {"Rewards": [
                      {"Currencies": [{"CurrencyType": "Gem", "Amount": 3}]},
                      {"Currencies": [{"CurrencyType": "SlingshotCoin", "Amount": 40}]}]}})",
                config);
    EXPECT_EQ(config.TicketsPerWin, 2);
    EXPECT_EQ(config.RewardedTicketsPerWin, 5) << "left out: its default";
    ASSERT_NE(config.LevelCompleteRewards.GetReward(1), nullptr);
    EXPECT_EQ(config.LevelCompleteRewards.GetReward(1)->Currencies[0].CurrencyType, "Gem");
    // The text has two rows, so index 9 falls back to index 1 and its 40 coins.
    EXPECT_EQ(config.LevelCompleteRewards.GetReward(9)->Currencies[0].Amount, 40) << "the last row repeats";

    // One text is wrong in a plain number, the other inside the nested rewards.
    for (const char* bad : {R"({"TicketsPerWin": "one"})", R"({"LevelCompleteRewards": {"Rewards": 4}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(filler.Fill(bad, config), Thornvale::Configs::ConfigFillError);
        EXPECT_EQ(config.TicketsPerWin, 2) << "the pipeline keeps the values it had";
    }
}

}  // namespace
