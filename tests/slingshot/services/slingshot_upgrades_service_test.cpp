/*
 * Checks how upgrade levels are priced, bought, granted as rewards, saved and loaded. The fixture
 * hands the service a settings object, a wallet and a signal bus; the tests then change levels or
 * coins through the service and the wallet and read back prices, values, balances and the level-up
 * signals. Settings stay shared between test and service, so some tests swap the setups after the
 * service has been wired and expect the next call to use them.
 */
#include "slingshot/services/slingshot_upgrades_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "persistence/settings/settings_instance.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/services/slingshot_upgrades_settings.h"
#include "tests/slingshot/services/slingshot_wallet_rig.h"

namespace {

using namespace SlingshotGame;
namespace Wallet = Thornvale::Wallet;

// Hands out the same settings object at each call, so a test that edits `settings` changes what
// the service reads without wiring it again.
struct Instance final : Thornvale::Settings::ISettingsInstance<SlingshotUpgradesSettings> {
    std::shared_ptr<SlingshotUpgradesSettings> settings = std::make_shared<SlingshotUpgradesSettings>();
    std::shared_ptr<SlingshotUpgradesSettings> S() const override { return settings; }
};

// Each pair is a value, then its price, in buying order: {4.0f, 10} first means that the first
// level costs 10 and gives 4.
SlingshotUpgradeSetup UpgradeSetup(SlingshotUpgradeType type, std::vector<std::pair<float, int>> levels) {
    SlingshotUpgradeSetup setup;
    setup.Type = type;
    for (auto [value, price] : levels) setup.Levels.push_back({"", value, price});
    return setup;
}

// The service over a real wallet in a temporary folder and a bus that hears level-ups.
struct UpgradesFixture : testing::Test {
    SlingshotTestSupport::WalletRig<Wallet::SlingshotCoin> economy;
    std::shared_ptr<Instance> instance = std::make_shared<Instance>();
    Engine::SignalBus bus;
    SlingshotUpgradesService service;
    std::vector<int> purchased;
    // Declared after the bus and the vector its callback writes to, so it is destroyed before
    // both.
    Engine::Connection heard;

    UpgradesFixture() {
        // Launch force 10 then 20, aerodynamics 10 then 20, income 15 (the cheapest-cost example).
        instance->settings->Setups = {
            UpgradeSetup(SlingshotUpgradeType::LaunchForce, {{4.0f, 10}, {6.0f, 20}}),
            UpgradeSetup(SlingshotUpgradeType::Aerodynamics, {{3.0f, 10}, {5.0f, 20}}),
            UpgradeSetup(SlingshotUpgradeType::Income, {{1.5f, 15}})};
        bus.DeclareSignal<SlingshotUpgradePurchased>();
        heard = bus.Subscribe<SlingshotUpgradePurchased>(
            [this](const SlingshotUpgradePurchased& s) { purchased.push_back(s.Level()); });
        service.Use({instance, economy.wallet, &bus, nullptr});
    }
    // Adds to the balance and does not set it, so repeated calls sum up.
    void Coins(int amount) { economy.Add<Wallet::SlingshotCoin>(amount); }
    int CoinsLeft() { return economy.Balance<Wallet::SlingshotCoin>(); }
};

TEST_F(UpgradesFixture, TheCheapestCostBuysTheCheapestNextLevelEachTimeInExactDecimals) {
    struct Case {
        float count;
        int coins;
    };
    // 10 (the first of the tie) + 10, then every setup is on its last level and the cheapest, 15,
    // repeats.
    for (const Case c :
         {Case{2.0f, 20}, Case{0.5f, 5}, Case{0.01f, 1}, Case{0.1f, 1}, Case{1.0f, 10}, Case{2.5f, 28},
          Case{10.0f, 140}, Case{1e9f, 2147483647}, Case{3.4e38f, 2147483647}, Case{1e-30f, 1}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(service.GetCheapestUpgradesCost(c.count), c.coins);
    }
    // 10 + 10 + 15 + 20 + 20, then 15 on: after every setup is on its last price the rest is
    // one multiplication, so a count from prize data as big as this prices at once.
    EXPECT_EQ(service.GetCheapestUpgradesCost(100'000.0f), 10 + 10 + 15 + 15 * (100'000 - 3));
    // Launch force now stands at its 20-coin level, so the cheapest single level is the 10 of
    // aerodynamics, ahead of the 15 of income.
    service.TryLevelUpForReward(SlingshotUpgradeType::LaunchForce);
    EXPECT_EQ(service.GetCheapestUpgradesCost(1.0f), 10) << "the stored levels start the pricing";
    EXPECT_EQ(service.StoredLevel(SlingshotUpgradeType::LaunchForce), 1) << "pricing changes no level";
    // NaN needs its own case because it fails every ordered comparison, so a test for "zero or
    // less" alone would let it pass.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::nanf("")})
        EXPECT_THROW((void)service.GetCheapestUpgradesCost(bad), std::out_of_range);
    // The count of 1 is valid here, so the throw comes from having no setup to price.
    instance->settings->Setups.clear();
    EXPECT_THROW((void)service.GetCheapestUpgradesCost(1.0f), std::logic_error);
}

TEST_F(UpgradesFixture, APaidLevelUpSpendsItsPriceAndMovesTheValuesOnByOneLevel) {
    EXPECT_EQ(service.UpgradeFor(SlingshotUpgradeType::Income).Value, 1.5f)
        << "fresh: the first level's value";
    // The bonus counts bought levels only and is 0 at level 0, while UpgradeFor above already
    // shows the values of the level on offer.
    EXPECT_EQ(service.DistanceBonusFor(SlingshotUpgradeType::LaunchForce), 0.0f);
    EXPECT_FALSE(service.CanLevelUp(SlingshotUpgradeType::LaunchForce));
    EXPECT_FALSE(service.TryLevelUp(SlingshotUpgradeType::LaunchForce)) << "no coins";
    Coins(25);
    ASSERT_TRUE(service.CanLevelUp(SlingshotUpgradeType::LaunchForce));
    ASSERT_TRUE(service.TryLevelUp(SlingshotUpgradeType::LaunchForce));
    EXPECT_EQ(CoinsLeft(), 15);
    EXPECT_EQ(service.DistanceBonusFor(SlingshotUpgradeType::LaunchForce), 4.0f)
        << "the bought level's bonus";
    // After one purchase the state describes the second entry of the list, price 20, while the
    // distance bonus still comes from the first, 4.
    const UpgradeState state = service.UpgradeFor(SlingshotUpgradeType::LaunchForce);
    EXPECT_EQ(state.Level, 1);
    EXPECT_EQ(state.Price, 20);
    EXPECT_FALSE(service.TryLevelUp(SlingshotUpgradeType::LaunchForce)) << "15 coins do not pay 20";
    EXPECT_EQ(CoinsLeft(), 15);
    // Past the list the last level repeats, price and value.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(service.TryLevelUpForReward(SlingshotUpgradeType::LaunchForce));
    // The three reward levels went through with 15 coins in the wallet against a price of 20, so a
    // reward does not need the price to be covered. The stored level is now 4 on a list of two
    // entries.
    EXPECT_EQ(service.UpgradeFor(SlingshotUpgradeType::LaunchForce).Price, 20);
    EXPECT_EQ(service.DistanceBonusFor(SlingshotUpgradeType::LaunchForce), 6.0f);
    // One signal per successful level-up, paid or rewarded, carrying the stored level plus one:
    // stored 1 to 4 are heard as 2 to 5. The refused purchases sent none.
    EXPECT_EQ(purchased, (std::vector<int>{2, 3, 4, 5})) << "each level-up says its new level from 1";
    EXPECT_TRUE(service.IsPurchased(SlingshotUpgradeType::LaunchForce));
    service.Reset();
    EXPECT_FALSE(service.IsPurchased(SlingshotUpgradeType::LaunchForce));
}

// The jetpack has no level of its own: its lock follows the stored level of aerodynamics, and a
// level-up of it is refused even as a reward.
TEST_F(UpgradesFixture, TheJetpackUnlocksWithAerodynamicsAndIsNeverBoughtOrSaved) {
    EXPECT_FALSE(service.IsUnlocked(SlingshotUpgradeType::Jetpack));
    ASSERT_TRUE(service.TryLevelUpForReward(SlingshotUpgradeType::Aerodynamics));
    EXPECT_TRUE(service.IsUnlocked(SlingshotUpgradeType::Jetpack));
    EXPECT_FALSE(service.TryLevelUpForReward(SlingshotUpgradeType::Jetpack));
    EXPECT_FALSE(service.IsPurchased(SlingshotUpgradeType::Jetpack));
    EXPECT_EQ(service.UpgradeFor(SlingshotUpgradeType::Jetpack).Price, 0);

    auto save = std::make_shared<SlingshotUpgradesSave>();
    // The rows cover a type that may not be stored, a type given twice with different levels, and
    // an ordinary one.
    save->Upgrades = {{SlingshotUpgradeType::Jetpack, 4},
                      {SlingshotUpgradeType::Income, 2},
                      {SlingshotUpgradeType::Income, 7},
                      {SlingshotUpgradeType::LaunchForce, 1}};
    service.Deserialize(save, {});
    EXPECT_EQ(service.StoredLevel(SlingshotUpgradeType::Income), 2) << "the first row of a type is used";
    // Four rows less the jetpack's give the expected three, and their order is kept, so Income
    // comes first.
    const auto written = service.Serialize();
    ASSERT_EQ(written->Upgrades.size(), 3u) << "the jetpack row is dropped";
    EXPECT_EQ(written->Upgrades[0].Type, SlingshotUpgradeType::Income);
    // This service never gets Use called, so reading and writing a save must work without
    // settings, wallet or bus.
    SlingshotUpgradesService reread;
    reread.Deserialize(written, {});
    EXPECT_EQ(reread.Serialize()->Upgrades.size(), written->Upgrades.size());
}

TEST_F(UpgradesFixture, ATypeWithoutLevelsIsOneErrorAndAZeroStateThatNeverLevels) {
    // Two ways to lack levels: launch force has a setup with an empty list, income has no setup at
    // all. Both must behave alike.
    instance->settings->Setups = {UpgradeSetup(SlingshotUpgradeType::LaunchForce, {}),
                                  UpgradeSetup(SlingshotUpgradeType::Aerodynamics, {{3.0f, 10}})};
    Coins(100);
    Engine::LogCapture log;
    // Repeated so that the error count below can tell one report per type from one report per
    // call.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(service.TryLevelUp(SlingshotUpgradeType::LaunchForce));
        EXPECT_FALSE(service.CanLevelUp(SlingshotUpgradeType::Income));
        const UpgradeState state = service.UpgradeFor(SlingshotUpgradeType::Income);
        EXPECT_EQ(state.Value, 0.0f);
        EXPECT_EQ(state.Price, 0);
    }
    EXPECT_EQ(CoinsLeft(), 100);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u) << "one line per type, naming it";
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'LaunchForce'"));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'Income'"));
    // Only aerodynamics can be priced, and its single level repeats: 10 + 10.
    EXPECT_EQ(service.GetCheapestUpgradesCost(2.0f), 20) << "the levelled setups still price";
}

}  // namespace
