/*
 * Checks which god's tokens a player level pays out and how many, and that bad tuning gives an
 * error line and no reward. The distance from the unlock level drives both choices: its remainder
 * by three picks the god, and the distance itself picks the share of that god's next price, with
 * the last share repeating. The tests change the rig's balance and god list, then ask the reward
 * service again.
 */
#include "collection/gods/god_level_reward_service.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/collection/gods/gods_test_support.h"

namespace {

// Level 4 is distance 0: Zeus at share 0.5, 10 * 0.5 = 5. Level 7 is distance 3: Zeus again, now
// at the repeated last share, 10 * 1.0 = 10. Level 41 is distance 37, remainder 1: Ares. Level 3
// lies before the unlock and pays nothing.
TEST(GodLevelRewardService, WinsRotateOverTheFirstThreeGodsByTheirNextPrice) {
    GodsTesting::GodsRig rig;
    rig.features->GodsUnlockAtLevel = 4;
    rig.balance->GodsLevelRewardValues = {0.5f, 1.0f};
    // Next prices in tokens: Zeus 10, Ares 5, Ymir 4.
    struct Case {
        int levelId;
        const char* token;  // nullptr: no reward
        int32_t amount;
    };
    const std::vector<Case> cases = {
        {3, nullptr, 0}, {4, "Zeus", 5}, {5, "Ares", 5}, {6, "Ymir", 4}, {7, "Zeus", 10}, {41, "Ares", 5},
    };
    Engine::LogCapture log;
    for (const Case& c : cases) {
        const auto reward = rig.rewards.GetReward(c.levelId);
        ASSERT_EQ(reward.has_value(), c.token != nullptr) << "level " << c.levelId;
        // The assertion above ties an empty reward to a null token, so the null pointer is never
        // compared as a string below.
        if (!reward) continue;
        EXPECT_EQ(reward->Type().Name(), c.token) << "level " << c.levelId;
        EXPECT_EQ(reward->Amount().Value(), c.amount) << "level " << c.levelId;
    }
    // Half of Ares's price of 5 rounds to the even 2.
    rig.balance->GodsLevelRewardValues = {0.5f};
    EXPECT_EQ(rig.rewards.GetReward(5)->Amount().Value(), 2);
    // A share of 0 pays nothing, quietly.
    rig.balance->GodsLevelRewardValues = {0.0f};
    EXPECT_FALSE(rig.rewards.GetReward(6));
    // The level before the unlock must be as quiet as the zero share.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST(GodLevelRewardService, BadTuningLogsAndPaysNothing) {
    struct Case {
        const char* what;
        std::vector<float> values;
        size_t gods;
        bool priceless;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"no values",
         {},
         3,
         false,
         "[GodLevelRewardService] GodsLevelRewardValues must contain at least one value."},
        {"two gods",
         {1.0f},
         2,
         false,
         "[GodLevelRewardService] GodAssetsCollection must contain at least 3 gods in reward order."},
        {"no price",
         {1.0f},
         3,
         true,
         "[GodLevelRewardService] Could not calculate the level reward for god index 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GodsTesting::GodsRig rig;
        rig.balance->GodsLevelRewardValues = c.values;
        auto gods = rig.gods->collection->GodAssets();
        // Asking for 3 keeps the list whole, while 2 drops Ymir. The reward asked for below
        // belongs to the first god, who is still there, so the list length is checked whichever
        // god is due.
        gods.resize(c.gods);
        if (c.priceless) gods[0].PerkLevelingTable->Prices->Prices.reset();
        rig.gods->collection->SetGodAssets(gods);
        Engine::LogCapture log;
        // The unlock level itself is distance 0, which is why the expected message names god index
        // 0.
        EXPECT_FALSE(rig.rewards.GetReward(rig.features->GodsUnlockAtLevel));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.line));
    }
}

}  // namespace
