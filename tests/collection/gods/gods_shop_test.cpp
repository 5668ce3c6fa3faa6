/*
 * Spends real wallet balances through the gods shop and checks what an upgrade changes or leaves
 * alone. A test sets balances on its own GodsRig, calls the shop with a god taken from the rig,
 * then reads the wallet and the gods save back. The signal and the success event are caught by
 * subscriptions made before the upgrade.
 */
#include "collection/gods/gods_shop.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/collection/gods/gods_test_support.h"

namespace {

using Bowfolk::Signals::GodStatueUpgraded;
using Thornvale::Bowfolk::GodAsset;

TEST(GodsShop, AnUpgradeTakesTokensAndGoldAndRaisesTheLevelInOneDurableWrite) {
    GodsTesting::GodsRig rig;
    rig.Set("Zeus", 40);
    rig.Set("Gold", 5000);
    std::vector<GodStatueUpgraded> fired;
    auto signal =
        rig.signals.Subscribe<GodStatueUpgraded>([&](const GodStatueUpgraded& s) { fired.push_back(s); });
    std::vector<std::string> raised;
    auto event =
        rig.shop.UpgradeSucceededEvent().Subscribe([&](const GodAsset& god) { raised.push_back(god.Name); });
    // Drops the writes made by the two Set calls, so the count taken after the upgrade belongs to
    // the upgrade alone. Paying two currencies still has to come out as 1.
    rig.wallet.writes.Take();

    ASSERT_TRUE(rig.shop.CheckAvailability(rig.god(0)));
    ASSERT_TRUE(rig.shop.TryUpgrade(rig.god(0)));
    EXPECT_EQ(rig.wallet.writes.Take(), 1);
    EXPECT_EQ(rig.Balance(rig.Currency("Zeus")), 30);
    EXPECT_EQ(rig.Balance(rig.Currency("Gold")), 4900);
    EXPECT_EQ(rig.save->Of("Zeus")->Level(), 1);
    // From saved level 0 the signal carries the new shown level, 2.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].Name, "Zeus");
    EXPECT_EQ(fired[0].Level, 2);
    EXPECT_EQ(raised, std::vector<std::string>{"Zeus"});

    // The next tier costs 20 tokens and 200 gold.
    ASSERT_TRUE(rig.shop.TryUpgrade(rig.god(0)));
    EXPECT_EQ(rig.Balance(rig.Currency("Zeus")), 10);
    EXPECT_EQ(rig.Balance(rig.Currency("Gold")), 4700);
    EXPECT_EQ(fired.back().Level, 3);

    // The reopened wallet holds what was paid.
    rig.wallet.Reopen();
    EXPECT_EQ(rig.Balance(rig.Currency("Zeus")), 10);
}

TEST(GodsShop, AnUnaffordableUpgradeChangesNothing) {
    struct Case {
        const char* what;
        int32_t tokens, gold;
        bool tokensOk, goldOk;
    };
    // The first two rows miss the first tier by one: 9 tokens against 10, then 99 gold against
    // 100. The two checks answer separately, but either shortage must stop the whole payment.
    for (const Case& c : std::vector<Case>{{"few tokens", 9, 5000, false, true},
                                           {"little gold", 40, 99, true, false},
                                           {"neither", 0, 0, false, false}}) {
        SCOPED_TRACE(c.what);
        GodsTesting::GodsRig rig;
        rig.Set("Zeus", c.tokens);
        rig.Set("Gold", c.gold);
        int fired = 0;
        auto signal = rig.signals.Subscribe<GodStatueUpgraded>([&](const GodStatueUpgraded&) { ++fired; });
        EXPECT_EQ(rig.shop.CheckTokenAvailability(rig.god(0)), c.tokensOk);
        EXPECT_EQ(rig.shop.CheckCurrencyAvailability(rig.god(0)), c.goldOk);
        EXPECT_FALSE(rig.shop.TryUpgrade(rig.god(0)));
        EXPECT_EQ(rig.Balance(rig.Currency("Zeus")), c.tokens);
        EXPECT_EQ(rig.Balance(rig.Currency("Gold")), c.gold);
        EXPECT_EQ(rig.save->Of("Zeus")->Level(), 0);
        EXPECT_EQ(fired, 0);
    }
}

TEST(GodsShop, APriceInNoKnownCurrencyNamesTheGodOnceAndBlocksTheUpgrade) {
    GodsTesting::GodsRig rig;
    auto gods = rig.gods->collection->GodAssets();
    // Index 1 is Ares. The edited copy has to be set back before rig.god(1) is asked for.
    gods[1].PerkLevelingTable->Prices->TokenType = "Feather";
    rig.gods->collection->SetGodAssets(gods);
    rig.Set("Gold", 5000);
    // The check and the refused upgrade both meet the bad price, yet one error line is expected.
    Engine::LogCapture log;
    EXPECT_FALSE(rig.shop.CheckAvailability(rig.god(1)));
    EXPECT_FALSE(rig.shop.TryUpgrade(rig.god(1)));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "God 'Ares'"));
    EXPECT_EQ(rig.Balance(rig.Currency("Gold")), 5000);
    EXPECT_FALSE(rig.shop.TryUpgrade(nullptr));
}

}  // namespace
