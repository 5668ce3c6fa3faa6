// A claimed tile pays at once: currencies are credited while their icons fly to the counter under a
// "+amount" pop-up, chests are opened through the chest coordinator.
#include "economy/free_rewards/free_daily_reward_consumer.h"

#include <gtest/gtest.h>

#include "economy/free_rewards/free_reward_asset.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "tests/economy/free_rewards/free_rewards_rig.h"

namespace FreeRewardsTest {
namespace {

using State = DR::FreeRewardAsset::RewardState;

// The text and the particle start inactive, so an active text in a test means that the consumer
// turned it on. The start scale of 0.5 is the value that the second-claim test expects.
constexpr const char* kConsumer = R"({ "name": "Consumer", "components": [
    { "type": "RectTransform", "fields": {} },
    { "type": "FreeDailyRewardConsumer", "fields": { "rewardText": "RewardText", "startScale": 0.5,
      "currencyParticle": "Particle" } } ],
  "children": [
    { "name": "RewardText", "active": false, "components": [ { "type": "RectTransform", "fields": {} },
      { "type": "Text", "fields": { "text": "" } } ] },
    { "name": "Particle", "active": false, "components": [ { "type": "RectTransform", "fields": {} } ] } ] })";

// Puts the consumer and the claimed tiles under the same canvas of the rig. Tests call
// ConsumeReward directly, without a click on the tile.
struct ConsumerFixture : testing::Test {
    ConsumerFixture() {
        // The template has to be written before the container can instantiate it by name.
        rig.w.Write("Test/Consumer", kConsumer);
        Engine::GameObject* made =
            rig.w.container.InstantiateTemplate("Test/Consumer", &rig.w.canvas->transform());
        consumer = made ? made->GetComponent<DR::FreeDailyRewardConsumer>() : nullptr;
    }

    // A tile of the shipped template holding `reward`.
    DR::FreeRewardAsset& Tile(std::unique_ptr<DR::Rewards::RewardType> reward) {
        // Ownership of the reward moves to the tile. A null reward becomes an empty shared
        // pointer, which the last test uses for a tile without a reward.
        DR::FreeRewardAsset* tile = rig.w.container.Resolve<DR::FreeRewardAssetFactory>()->Create(
            "UI/FreeRewards/FreeRewardTile", &rig.w.canvas->transform(),
            std::shared_ptr<const DR::Rewards::RewardType>(std::move(reward)), State::Active);
        EXPECT_NE(tile, nullptr);
        return *tile;
    }
    // Reaches through the consumer, so each test asserts that it exists first.
    Engine::Text& Text() const { return *consumer->rewardText(); }

    Rig rig;
    DR::FreeDailyRewardConsumer* consumer = nullptr;
};

TEST_F(ConsumerFixture, AGemTileIsCreditedAtOnceWhileItsIconsFlyUnderTheAmountPopUp) {
    ASSERT_NE(consumer, nullptr);
    const int before = rig.Balance<Gem>();
    // The upper bound is not drawn, so 7 to 8 always pays 7.
    DR::FreeRewardAsset& tile = Tile(CurrencyTile("Gem", 7, 8, 1));
    consumer->ConsumeReward(tile);
    EXPECT_EQ(rig.Balance<Gem>(), before + 7) << "credited before the effect plays";
    EXPECT_TRUE(Text().gameObject().activeSelf());
    EXPECT_EQ(Text().text(), "+7");
    EXPECT_TRUE(consumer->textSequence().IsActive());
    // The icons are looked for only after a frame, whereas the credit and the pop-up are checked
    // right after the claim.
    rig.Frames(1);
    EXPECT_EQ(rig.particles->PlayingCount(), 1u) << "the gem icons fly to the gem counter";
    // Long enough for both the flight and the pop-up to run out.
    rig.Frames(300);
    EXPECT_EQ(rig.particles->PlayingCount(), 0u);
    EXPECT_FALSE(consumer->textSequence().IsActive());
    EXPECT_FLOAT_EQ(Text().color().a, 0.0f) << "the pop-up has faded out";
    // Checked again after the icons have landed: their arrival must not credit the amount a second
    // time.
    EXPECT_EQ(rig.Balance<Gem>(), before + 7);
}

TEST_F(ConsumerFixture, ARoundValueOfZeroPaysNothingAndShowsPlusZero) {
    ASSERT_NE(consumer, nullptr);
    const int before = rig.Balance<Gold>();
    // Whatever is drawn from 10 to 19, a step of 0 turns it into 0. The pop-up still runs and
    // shows that amount.
    consumer->ConsumeReward(Tile(CurrencyTile("Gold", 10, 20, 0)));
    EXPECT_EQ(rig.Balance<Gold>(), before);
    EXPECT_EQ(Text().text(), "+0");
    rig.Frames(1);
    EXPECT_EQ(rig.particles->PlayingCount(), 0u) << "no icons for nothing";
}

// Currencies without a counter on screen, or without display data at all: the claim is already
// granted, so the amount is credited, without icons or pop-up.
struct NoCounterCase {
    const char* currency;
    // Tells the two cases apart. Davizer has display data but no counter on screen and passes
    // silently, while SlingshotCoin lacks display data and logs a warning.
    bool warned;
};
// Takes the parameter interface alone, because TestWithParam would bring in a second testing::Test
// base next to the one from the fixture.
class CurrencyWithoutCounter : public ConsumerFixture, public testing::WithParamInterface<NoCounterCase> {};

TEST_P(CurrencyWithoutCounter, IsCreditedWithoutEffects) {
    ASSERT_NE(consumer, nullptr);
    // Has to be in place before the claim, since the warning is logged during it.
    Engine::LogCapture log;
    const Thornvale::Wallet::ICurrencyType& currency = *rig.wallet.currencies->TryTypeOf(GetParam().currency);
    const int before = rig.Balance(currency);
    consumer->ConsumeReward(Tile(CurrencyTile(GetParam().currency, 3, 4, 1)));
    EXPECT_EQ(rig.Balance(currency), before + 3);
    // The text was inactive in the template and must stay so.
    EXPECT_FALSE(Text().gameObject().activeSelf());
    rig.Frames(1);
    EXPECT_EQ(rig.particles->PlayingCount(), 0u);
    // Equality rather than a plain check for the warning, so an unexpected warning for Davizer
    // fails too.
    EXPECT_EQ(log.ContainsFragment(Engine::LogLevel::Warning,
                                   "[FreeDailyRewardConsumer] No display data for currency"),
              GetParam().warned);
}

INSTANTIATE_TEST_SUITE_P(Currencies, CurrencyWithoutCounter,
                         testing::Values(NoCounterCase{"Davizer", false},
                                         NoCounterCase{"SlingshotCoin", true}));

TEST_F(ConsumerFixture, AChestTileOpensTheChestFromFreeRewardsAndCreditsItsLootAtOnce) {
    ASSERT_NE(consumer, nullptr);
    std::vector<Bowfolk::ChestOpenSource> sources;
    // Subscribed before the claim, because the chest is opened within ConsumeReward and the event
    // would be missed afterwards.
    Engine::Connection opened = rig.coordinator->StartOpenEvent().Subscribe(
        [&](Bowfolk::ChestType, const Bowfolk::LootResult&, Bowfolk::ChestOpenSource source) {
            sources.push_back(source);
        });
    const int before = rig.Balance<Gold>();
    consumer->ConsumeReward(Tile(ChestTile("Settings/Chests/Regular")));
    // Comparing the whole list also proves that the chest was opened exactly once.
    EXPECT_EQ(sources, std::vector<Bowfolk::ChestOpenSource>{Bowfolk::ChestOpenSource::FreeRewards});
    // Only growth is checked, which keeps the test independent of the amounts in the chest asset.
    EXPECT_GT(rig.Balance<Gold>(), before) << "the regular chest always holds gold";
    EXPECT_FALSE(Text().gameObject().activeSelf()) << "a chest shows its own screen, not the pop-up";
}

TEST_F(ConsumerFixture, ASecondClaimCompletesTheFirstPopUpAndReplacesIt) {
    ASSERT_NE(consumer, nullptr);
    // These ranges pay exactly 40 and 60, which makes the 100 expected at the end.
    DR::FreeRewardAsset& first = Tile(CurrencyTile("Gold", 40, 41, 10));
    DR::FreeRewardAsset& second = Tile(CurrencyTile("Gold", 60, 61, 10));
    const int before = rig.Balance<Gold>();
    consumer->ConsumeReward(first);
    // A copy of the handle, because the second claim replaces the consumer's sequence and the
    // first could no longer be asked about.
    const Engine::Sequence firstPopUp = consumer->textSequence();
    // Two frames leave the first pop-up still running when the second claim comes.
    rig.Frames(2);
    consumer->ConsumeReward(second);
    // If the first sequence stayed alive, it would go on changing the scale and fade of the text
    // that the second one now uses.
    EXPECT_FALSE(firstPopUp.IsActive()) << "completed and killed";
    EXPECT_TRUE(consumer->textSequence().IsActive());
    EXPECT_EQ(Text().text(), "+60");
    EXPECT_FLOAT_EQ(Text().transform().localScale().x, 0.5f) << "the new pop-up starts small again";
    // Replacing the pop-up costs no money: both claims were credited when they were made.
    EXPECT_EQ(rig.Balance<Gold>(), before + 100);
}

TEST_F(ConsumerFixture, ATileWithoutARewardPaysNothing) {
    ASSERT_NE(consumer, nullptr);
    const int gold = rig.Balance<Gold>();
    // The tile itself exists and only its reward is missing. The claim then neither credits
    // anything nor shows a "+0" pop-up, unlike a reward that rounds to zero.
    DR::FreeRewardAsset& tile = Tile(nullptr);
    consumer->ConsumeReward(tile);
    EXPECT_EQ(rig.Balance<Gold>(), gold);
    EXPECT_FALSE(Text().gameObject().activeSelf());
}

}  // namespace
}  // namespace FreeRewardsTest
