// A money reward splits a payout over its flying coins, halves going to the even neighbour; the
// shipped asset flies ten, and a count of none flies one, with a warning, instead of dividing by
// zero.
#include "screens/results/money_reward.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>
#include "engine/log/log.h"

#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Bowfolk::MoneyReward;

TEST(MoneyReward, EachObjectCarriesItsShareRoundedHalfToEven) {
    MoneyReward coins;
    coins.uiCoinsCount = 10;
    struct Case {
        float value;
        int share;
    };
    for (const Case& c : {Case{100, 10}, Case{25, 2}, Case{35, 4}, Case{14, 1}, Case{16, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(coins.CountPerObject(c.value), c.share);
        EXPECT_EQ(coins.GetUIObjectsCount(c.value), 10) << "whatever the value";
    }
}

TEST(MoneyReward, NoCoinsCountAsOneWithAWarning) {
    MoneyReward coins;
    coins.uiCoinsCount = 0;
    Engine::LogCapture log;
    EXPECT_EQ(coins.CountPerObject(7.0f), 7);
    EXPECT_EQ(coins.GetUIObjectsCount(7.0f), 1);
    EXPECT_EQ(
        log.Lines(Engine::LogLevel::Warning),
        std::vector<std::string>{"[MoneyReward] uiCoinsCount is 0; one flying object stands for the payout"});
}

TEST(MoneyReward, TheShippedAssetFliesTenCoinsOfItsOwnObject) {
    std::ifstream in(TestSupport::DataSource() / "Settings/Rewards/MoneyReward.json");
    ASSERT_TRUE(in);
    const Engine::Json document = Engine::Json::parse(in);
    MoneyReward coins;
    Engine::JsonReader reader(document);
    coins.Visit(reader);
    EXPECT_EQ(coins.uiCoinsCount, 10);
    EXPECT_EQ(coins.RewardObjectPrefab(), "UI/Rewards/MoneyRewardObject");
    ASSERT_TRUE(coins.RewardTypeId().has_value());
    EXPECT_EQ(coins.RewardTypeId()->assetName, "Settings/Rewards/UIRewardTypeId");
    EXPECT_EQ(coins.GetText(5.0f), "") << "the base's text";
}

}  // namespace
