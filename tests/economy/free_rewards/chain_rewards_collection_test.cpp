// The chain data: amounts drawn and rounded as the tiles promise, chains taken in turn, and the
// shipped chains complete enough to play.
#include "economy/free_rewards/chain_rewards_collection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "economy/chests/chest_setup_loader.h"
#include "engine/assets/asset_store.h"
#include "engine/random/random.h"
#include "engine/serialization/json_reader.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

namespace DR = Meta::DailyReward;

// A range, its rounding step and the complete set of amounts that may come out.
struct RollCase {
    int from, to, round;
    std::set<int> possible;
};

class CurrencyRoll : public testing::TestWithParam<RollCase> {};

TEST_P(CurrencyRoll, DrawsInTheRangeAndCutsDownToTheRoundValue) {
    DR::Rewards::CurrencyReward reward;
    reward.RewardCount = {GetParam().from, GetParam().to};
    reward.RoundValue = GetParam().round;
    // The fixed seed makes every run draw the same sequence.
    Engine::Random random(7);
    std::set<int> seen;
    // 400 draws are plenty for the largest set of five amounts. Comparing whole sets then catches
    // an amount that never comes as well as one that must not.
    for (int i = 0; i < 400; ++i) seen.insert(reward.RollAmount(random));
    EXPECT_EQ(seen, GetParam().possible);
}

// From 10 to 20 the draws are 10 to 19. With step 5, 14 is cut to 10 and 19 to 15, and 20 never
// appears. Step 0 pays 0, and equal bounds always give that bound.
INSTANTIATE_TEST_SUITE_P(Ranges, CurrencyRoll,
                         testing::Values(RollCase{10, 20, 5, {10, 15}}, RollCase{10, 20, 0, {0}},
                                         RollCase{50, 100, 10, {50, 60, 70, 80, 90}},
                                         RollCase{5, 8, 1, {5, 6, 7}}, RollCase{30, 30, 10, {30}}));

TEST(RewardText, ACurrencyTileShowsItsRangeAndAChestTileItsName) {
    DR::Rewards::CurrencyReward gold;
    gold.Name = "Gold";
    gold.RewardCount = {50, 100};
    DR::Rewards::ChestReward chest;
    chest.Name = "Big chest";
    // The text shows the bounds as configured, although the upper one is never drawn. The
    // currency's name is not part of it.
    EXPECT_EQ(gold.GetRewardText(), "50-100");
    EXPECT_EQ(chest.GetRewardText(), "Big chest");
}

TEST(ChainRewardsCollection, ChainsAreTakenInTurnAndNoneIsNull) {
    DR::ChainRewardsCollection collection;
    // An empty collection has no chain to wrap around to, so the result is null.
    EXPECT_EQ(collection.ChainAt(0), nullptr);
    collection.ChainsRewards.resize(2);
    EXPECT_EQ(collection.ChainAt(0), &collection.ChainsRewards[0]);
    // The index wraps at the number of chains: with two chains, 3 becomes 1. A plain C++ remainder
    // would leave -1 negative, so the index is also brought back into range, and -1 gives the last
    // chain.
    EXPECT_EQ(collection.ChainAt(3), &collection.ChainsRewards[1]);
    EXPECT_EQ(collection.ChainAt(-1), &collection.ChainsRewards[1]);
}

TEST(ChainRewardsCollection, TheShippedChainsReadCleanlyAndNameWhatExists) {
    Engine::AssetStore store(TestSupport::DataSource());
    const std::shared_ptr<const Engine::Json> document = store.LoadJson("Settings/ChainRewardsCollection");
    ASSERT_NE(document, nullptr);
    DR::ChainRewardsCollection collection;
    Engine::JsonReaderOptions options;
    // A misspelt member in the data would otherwise be skipped silently. With this option it
    // raises the warning count checked below.
    options.warnUnknownMembers = true;
    Engine::JsonReader reader(*document, options);
    collection.Visit(reader);
    EXPECT_EQ(reader.warningCount(), 0);
    EXPECT_EQ(collection.MainRewardUnlockValue, 10);
    ASSERT_EQ(collection.ChainsRewards.size(), 2u);

    const auto currencies = WalletTesting::GameCurrencies();
    const std::filesystem::path sprites = TestSupport::DataSource() / "Sprites";
    for (const DR::ChainRewards& chain : collection.ChainsRewards) {
        ASSERT_NE(chain.MainReward, nullptr);
        EXPECT_EQ(chain.Rewards.size(), 5u);
        int chests = 0;
        // The pointers only borrow from the chain. The main reward is put first so that it goes
        // through the same checks as the tiles.
        std::vector<const DR::Rewards::RewardType*> all{chain.MainReward.get()};
        for (const auto& reward : chain.Rewards) all.push_back(reward.get());
        for (const DR::Rewards::RewardType* reward : all) {
            ASSERT_NE(reward, nullptr);
            // The data names sprites without an extension, relative to the sprite folder.
            EXPECT_TRUE(std::filesystem::exists(sprites / (reward->ActiveRewardLogo + ".png")))
                << reward->Name;
            EXPECT_TRUE(std::filesystem::exists(sprites / (reward->InactiveRewardLogo + ".png")))
                << reward->Name;
            // The checks depend on the concrete reward type. A new kind ends up in the last branch
            // and fails until it gets checks of its own.
            if (const auto* currency = dynamic_cast<const DR::Rewards::CurrencyReward*>(reward)) {
                EXPECT_NE(currencies->TryTypeOf(currency->CurrencyType), nullptr) << currency->CurrencyType;
                // A step of 0 would make every draw pay nothing.
                EXPECT_GT(currency->RoundValue, 0);
                EXPECT_LT(currency->RewardCount.x, currency->RewardCount.y);
                // A lower bound off the step would pay less than the tile promises: 12 with step 5
                // is cut to 10.
                EXPECT_EQ(currency->RewardCount.x % currency->RoundValue, 0) << "round lower bounds";
            } else if (const auto* chest = dynamic_cast<const DR::Rewards::ChestReward*>(reward)) {
                // Loads the chest for real, so a wrong path or an unusable setup shows up here.
                EXPECT_TRUE(Bowfolk::LoadChestSetup(store, chest->ChestSetup, *currencies))
                    << chest->ChestSetup;
                // The main reward may be a chest too, and comparing addresses keeps it out of the
                // tile count.
                if (reward != chain.MainReward.get()) ++chests;
            } else {
                ADD_FAILURE() << "unknown reward kind " << reward->Name;
            }
        }
        EXPECT_EQ(chests, 1) << "one chest tile per chain";
    }
}

}  // namespace
