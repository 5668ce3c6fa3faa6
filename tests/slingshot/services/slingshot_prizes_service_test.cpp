/*
 * Drives the prizes service through whole attempts with bus signals and checks when picked-up
 * prizes reach the wallet. Prizes go into the backpack first. A failing or completing signal turns
 * them into a pending reward, which is paid by resolving it, by leaving the attempt or by the
 * start of the next one. The attempt id ties a late claim to its attempt, and each reward may be
 * paid once.
 */
#include "slingshot/services/slingshot_prizes_service.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/contracts/currencies.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "persistence/game_configs/slingshot_game_config.h"
#include "tests/slingshot/services/slingshot_wallet_rig.h"

namespace {

using namespace SlingshotGame;
namespace Wallet = Thornvale::Wallet;
using Wallet::CurrencyInstance;
using Wallet::Money;

class Levels final : public ISlingshotLevelProvider {
public:
    int CurrentLevelNumber() const override { return level; }
    void MoveTo(int levelNumber) override { level = levelNumber; }
    Engine::Event<>& UpdatedEvent() override { return updated; }
    int level = 1;
    Engine::Event<> updated;
};

// The service over a real wallet and backpack, driven by the mode's signals.
struct PrizesFixture : testing::Test {
    // Must stay above backpack: members are initialized in declaration order, and backpack copies
    // its pointer from this rig.
    SlingshotTestSupport::WalletRig<Wallet::SlingshotCoin, Wallet::Gem> economy;
    std::shared_ptr<Wallet::Backpack> backpack = economy.backpack;
    std::shared_ptr<SlingshotGameConfig> config = std::make_shared<SlingshotGameConfig>();
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    Engine::SignalBus bus;
    SlingshotPrizesService prizes;
    int settled = 0;
    Engine::Connection heard;

    // The signals are declared before the service receives the bus, and Use() supplies the
    // collaborators before Initialize(). Subscribing last means the counter covers just what a
    // test does.
    PrizesFixture() {
        bus.DeclareSignal<SlingshotLevelStarted>();
        bus.DeclareSignal<SlingshotLevelCompleting>();
        bus.DeclareSignal<SlingshotLevelFailing>();
        bus.DeclareSignal<ISlingshotLevelEnding>();
        bus.DeclareSignal<SlingshotAttemptLeaving>();
        prizes.Use({backpack, config, levels, &bus, economy.currencies});
        prizes.Initialize();
        heard = prizes.SettledEvent().Subscribe([this] { ++settled; });
    }
    // Adds to the backpack and not to the wallet, so Coins() stays unchanged until the attempt is
    // settled. The source decides under which reward entry the coins are listed.
    void Earn(int coins, const char* source) {
        backpack->Add(Money(CurrencyInstance<Wallet::SlingshotCoin>(), coins), source);
    }
    int Coins() { return economy.Balance<Wallet::SlingshotCoin>(); }
    int Gems() { return economy.Balance<Wallet::Gem>(); }
};

// Two sources, 30 and 20 coins, make two entries and a total of 50. The refused calls come first
// to show that none of them uses up the pending reward.
TEST_F(PrizesFixture, AFailedAttemptSettlesOnceAndTheRouletteOnlyTopsItsCoinsUp) {
    bus.Fire<SlingshotLevelStarted>();
    Earn(30, SlingshotRewardSources::Distance);
    Earn(20, SlingshotRewardSources::LevelPrize);
    bus.Fire(SlingshotLevelFailing(12.0f, false));
    const int attempt = prizes.AttemptId();
    EXPECT_EQ(prizes.CoinsReward().Value(), 50);
    EXPECT_EQ(prizes.LastRewardEntries().size(), 2u);
    EXPECT_FALSE(prizes.TryResolve(attempt, 40)) << "below what was earned";
    EXPECT_FALSE(prizes.TryResolve(attempt + 1)) << "another attempt";
    EXPECT_FALSE(prizes.TryClaimRewarded(attempt, Money(CurrencyInstance<Wallet::SlingshotCoin>(), 5)))
        << "no bonus after a failed attempt";
    EXPECT_EQ(Coins(), 0) << "still pending";
    // The amount is the new total and not an addition: 50 earned and 150 requested leaves 150 in
    // the wallet, not 200.
    EXPECT_TRUE(prizes.TryResolve(attempt, 150));
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(settled, 1) << "the prizes picked up are collected for good now";
    EXPECT_FALSE(prizes.TryResolve(attempt)) << "settled once";
    EXPECT_EQ(Coins(), 150);
}

TEST_F(PrizesFixture,
       ACompletedLevelAddsItsRewardsSkippingEmptyAndUnknownEntriesAndAPendingOneIsPaidOnLeaving) {
    // Rows stand for levels, the first for level 1. Of its entries only the 2 gems count: a zero
    // amount adds nothing, and the unknown 'Rubies' is logged as the single error without stopping
    // the rest.
    config->LevelCompleteRewards.Rewards = {{{{"Gem", 2}, {"SlingshotCoin", 0}, {"Rubies", 9}, {"", 4}}},
                                            {{{"Gem", 7}}}};
    levels->level = 1;
    bus.Fire<SlingshotLevelStarted>();
    Earn(30, SlingshotRewardSources::Distance);
    Engine::LogCapture log;
    bus.Fire(SlingshotLevelCompleting(160.0f, true));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'Rubies'"));
    // Stops the test if an entry is absent, since the next check reads index 1. The distance coins
    // come first and the level prize second.
    ASSERT_EQ(prizes.LastRewardEntries().size(), 2u) << "distance coins and gems";
    EXPECT_EQ(prizes.LastRewardEntries()[1].Source(), SlingshotRewardSources::LevelPrize);
    bus.Fire(SlingshotLevelCompleting(160.0f, true));
    EXPECT_EQ(prizes.LastRewardEntries().size(), 2u) << "a second completing adds nothing";
    const int attempt = prizes.AttemptId();
    // 40 is more than the 30 coins earned, so the refusal comes from the win and not from the
    // amount.
    EXPECT_FALSE(prizes.TryResolve(attempt, 40)) << "no roulette after a win";
    // The bonus is accepted while the reward is still pending, and once per attempt: the identical
    // second claim must fail, or leaving would pay 40 coins.
    EXPECT_TRUE(prizes.TryClaimRewarded(attempt, Money(CurrencyInstance<Wallet::SlingshotCoin>(), 5)));
    EXPECT_FALSE(prizes.TryClaimRewarded(attempt, Money(CurrencyInstance<Wallet::SlingshotCoin>(), 5)));
    EXPECT_EQ(prizes.CoinsReward().Value(), 30) << "the snapshot leaves the bonus out";
    // Leaving pays the 30 distance coins plus the bonus of 5, and the 2 gems.
    bus.Fire<SlingshotAttemptLeaving>();
    EXPECT_EQ(Coins(), 35);
    EXPECT_EQ(Gems(), 2);

    // Level 2 and on: the last row repeats. The next start settles nothing already settled.
    levels->level = 5;
    // The table has two rows, so level 5 takes the last one, worth 7 gems. This start finds the
    // earlier attempt already paid and only moves the id on by one.
    bus.Fire<SlingshotLevelStarted>();
    EXPECT_EQ(prizes.AttemptId(), attempt + 1);
    bus.Fire(SlingshotLevelCompleting(160.0f, false));
    // Nobody resolved or left the second win, so this start pays its 7 gems on top of the earlier
    // 2, making 9.
    bus.Fire<SlingshotLevelStarted>();
    EXPECT_EQ(Gems(), 9) << "the next attempt's start pays what was left pending";
}

}  // namespace
