/*
 * Exercises the wallet against a real preferences file and compares four things after an
 * operation: its answer, the balance, the number of file writes and the events raised.
 * WalletFixture supplies fresh storage with 200 gold and 20 gems, its counter reports the writes
 * since it was last asked, and Reopen builds a new wallet over the same file to show what was
 * really saved. Single changes come first, then transactions that must be booked as a whole or not
 * at all, and finally a write step that shares one save with a payment.
 */
#include "economy/wallet/wallet.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "economy/contracts/currencies.h"
#include "economy/contracts/wallet_transaction.h"
#include "economy/wallet/money_extension.h"
#include "engine/log/log.h"
#include "tests/economy/wallet/wallet_test_support.h"

namespace {

using namespace Thornvale::Wallet;
using WalletTesting::WalletFixture;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// What the wallet announced, in order: "updated" and the names of changed currencies.
struct EventLog {
    // The callbacks capture this, so a log must stay where it was built; a copy or move would
    // leave them writing to the old object.
    explicit EventLog(IWallet& wallet)
        : updated(wallet.UpdatedEvent().Subscribe([this] { events.push_back("updated"); })),
          currency(wallet.CurrencyUpdatedEvent().Subscribe(
              [this](const ICurrencyType& c) { events.push_back(std::string(c.Name())); })) {}
    // Declared before the connections, so the vector exists before the first subscription and
    // outlives both on destruction.
    std::vector<std::string> events;
    Engine::Connection updated;
    Engine::Connection currency;
};

TEST(Wallet, AFreshInstallReadsTheStartBalancesAndWritesNothingUntilAChange) {
    WalletFixture f;
    EXPECT_EQ(f.wallet->GetAmountOf<Gem>(), Amount(20));
    EXPECT_EQ(f.wallet->GetAmountOf<Davizer>(), Amount(0)) << "a currency without a start balance";
    // Reading a start balance must not store it, or the file would hold values the player never
    // changed.
    EXPECT_EQ(f.writes.Take(), 0);
    EXPECT_FALSE(f.prefs->HasKey("G_PlayerGems"));

    f.wallet->Add(Of(5, f.currencies->TypeOf<Gem>()));
    EXPECT_EQ(f.writes.Take(), 1) << "every change is on disk at once";
    f.Reopen();
    EXPECT_EQ(f.wallet->GetAmountOf<Gem>(), Amount(25));
    // Gold was never changed, so it still comes from the start balance after reopening.
    EXPECT_EQ(f.wallet->GetAmountOf<Gold>(), Amount(200));
}

TEST(Wallet, AStoredZeroWinsOverTheStartBalance) {
    WalletFixture f;
    // A stored 0 differs from a missing key: treating both as "no balance" would hand a player who
    // spent everything the 200 gold again.
    f.prefs->SetInt("G_PlayerMoney", 0);
    EXPECT_EQ(f.wallet->GetAmountOf<Gold>(), Amount(0));
}

// Each operation on a wallet holding 200 gold: the balance after, what it answered, whether the
// file was written and which events were raised.
TEST(Wallet, ChangesRefusalsAndSaturationWriteAndAnnounceExactlyWhatChanged) {
    struct Case {
        const char* what;
        // Operations without a result of their own, such as Add and Reset, use the comma operator
        // to answer true.
        std::function<bool(Wallet&)> operation;
        bool answer;
        int32_t balance;
        int writes;
        std::vector<std::string> events;
    };
    const std::vector<std::string> changed = {"updated", "Gold"};
    const Case cases[] = {
        {"credit", [](Wallet& w) { return w.Add(Of<Gold>(50)), true; }, true, 250, 1, changed},
        {"credit of 0", [](Wallet& w) { return w.Add(Of<Gold>(0)), true; }, true, 200, 0, {}},
        {"negative credit", [](Wallet& w) { return w.Add(Of<Gold>(-50)), true; }, true, 200, 0, {}},
        {"credit past the top saturates",
         [](Wallet& w) {
             // The first credit still fits: 200 + 2,000,000,000 = 2,000,000,200. The second would
             // pass 2,147,483,647 and stops there, yet it did change the balance, so it counts as
             // a second write with its own events.
             w.Add(Of<Gold>(2'000'000'000));
             w.Add(Of<Gold>(2'000'000'000));
             return true;
         },
         true,
         kMax,
         2,
         {"updated", "Gold", "updated", "Gold"}},
        {"spend of the whole balance", [](Wallet& w) { return w.TrySpend(Of<Gold>(200)); }, true, 0, 1,
         changed},
        {"spend of one more", [](Wallet& w) { return w.TrySpend(Of<Gold>(201)); }, false, 200, 0, {}},
        {"spend of 0 rewrites", [](Wallet& w) { return w.TrySpend(Of<Gold>(0)); }, true, 200, 1, changed},
        {"negative spend is no credit",
         [](Wallet& w) { return w.TrySpend(Of<Gold>(-5)); },
         false,
         200,
         0,
         {}},
        {"negative amount cannot be spent",
         [](Wallet& w) { return w.CanSpent(Of<Gold>(-5)); },
         false,
         200,
         0,
         {}},
        {"covered amount can be spent",
         [](Wallet& w) { return w.CanSpent(Of<Gold>(200)); },
         true,
         200,
         0,
         {}},
        {"reset", [](Wallet& w) { return w.Reset<Gold>(), true; }, true, 0, 1, changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture per row, so each starts from 200 gold and an empty file.
        WalletFixture f;
        EventLog log(*f.wallet);
        EXPECT_EQ(c.operation(*f.wallet), c.answer);
        EXPECT_EQ(f.wallet->GetAmountOf<Gold>().Value(), c.balance);
        EXPECT_EQ(f.writes.Take(), c.writes);
        EXPECT_EQ(log.events, c.events);
        f.Reopen();
        // Without a write the file has no gold entry and the reopened wallet falls back to 200;
        // with one it must show the new balance.
        EXPECT_EQ(f.wallet->GetAmountOf<Gold>().Value(), c.writes > 0 ? c.balance : 200) << "what is on disk";
    }
}

TEST(Wallet, ATransactionWritesOnceAndAnnouncesOnlyWhenEverythingIsBooked) {
    WalletFixture f;
    EventLog log(*f.wallet);
    // Every event sees the whole transaction on disk already.
    std::vector<int32_t> storedGemsAtEvents;
    auto check = f.wallet->UpdatedEvent().Subscribe([&] {
        // A second Prefs object reads the file itself, so the check cannot be satisfied by the
        // balance held in the wallet's memory.
        Engine::Prefs reread(f.dir / "prefs.json");
        storedGemsAtEvents.push_back(reread.GetInt("G_PlayerGems", -1));
    });
    WalletTransaction purchase(*f.wallet);
    // Gold goes 200 - 150 - 50 = 0, gems 20 + 5 + 0 = 25, and Zeus tokens 0 + 3 = 3.
    purchase.Spend(Of<Gold>(150)).Add(Of<Gem>(5)).Add(Of<ZeusToken>(3)).Spend(Of<Gold>(50)).Add(Of<Gem>(0));
    ASSERT_TRUE(purchase.Commit());
    EXPECT_EQ(f.writes.Take(), 1);
    // Gold and Gem each occur twice in the transaction but are announced once, in the order of
    // their first appearance.
    EXPECT_EQ(log.events, (std::vector<std::string>{"updated", "Gold", "Gem", "Zeus"}));
    EXPECT_EQ(storedGemsAtEvents, std::vector<int32_t>{25});
    EXPECT_EQ(f.wallet->GetAmountOf<Gold>(), Amount(0));
    EXPECT_TRUE(purchase.Commit()) << "a second commit changes nothing";
    EXPECT_EQ(f.writes.Take(), 0);
    f.Reopen();
    EXPECT_EQ(f.wallet->GetAmountOf<ZeusToken>(), Amount(3));
}

TEST(Wallet, ATransactionWithAnUncoveredOrNegativeSpendChangesNothing) {
    // In the first list 200 - 150 leaves 50, one short of the 51 asked for, although each spend
    // alone would be covered. Both lists begin with a gem credit, which must not survive the
    // refusal.
    const std::function<void(WalletTransaction&)> refused[] = {
        // The later spend is checked against the balance the earlier ones left.
        [](WalletTransaction& t) { t.Add(Of<Gem>(5)).Spend(Of<Gold>(150)).Spend(Of<Gold>(51)); },
        [](WalletTransaction& t) { t.Add(Of<Gem>(5)).Spend(Of<Gold>(-10)); },
    };
    for (const auto& build : refused) {
        WalletFixture f;
        EventLog log(*f.wallet);
        WalletTransaction transaction(*f.wallet);
        build(transaction);
        EXPECT_FALSE(transaction.Commit());
        EXPECT_EQ(f.writes.Take(), 0);
        EXPECT_EQ(log.events, std::vector<std::string>{});
        EXPECT_EQ(f.wallet->GetAmountOf<Gold>(), Amount(200));
        EXPECT_EQ(f.wallet->GetAmountOf<Gem>(), Amount(20));
    }
}

TEST(Wallet, CountersReadBalancesByNameAndAssetsLoseEntriesOfUnknownCurrencies) {
    Engine::LogCapture capture;
    WalletFixture f;
    auto config = std::make_shared<WalletConfig>();
    // "Glod" is unknown on purpose, and 300 differs from the fixture's 200 so that the result
    // shows which configuration was read.
    config->CurrencyDefaults = {{"Glod", 500}, {"Gold", 300}};
    auto data = std::make_shared<CurrencyDataCollection>();
    data->currenciesData.push_back({"Gem", Thornvale::UI::UINodeId::Gem, "icon_gem", "loot_gem", "Gems"});
    Wallet wallet(std::make_shared<AccountFactory>(f.currencies, f.prefs), f.currencies, config, data);
    // The configuration is cleaned in place here: the unknown entry is reported and removed from
    // the shared config object.
    wallet.Initialize();
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error,
                                         "[Wallet] Settings/Wallet/WalletConfig: entry 0 names the unknown "
                                         "currency \"Glod\"; the entry is skipped"));
    EXPECT_EQ(config->CurrencyDefaults.size(), 1u);
    const Thornvale::UI::ICurrencyBalances& balances = wallet;
    EXPECT_EQ(balances.GetAmountOf("Gold"), 300);
    // Lookups by name answer an unknown currency with 0 and a missing logo with an empty string,
    // and do not throw.
    EXPECT_EQ(balances.GetAmountOf("Glod"), 0);
    EXPECT_EQ(balances.LogoOf("Gem"), "icon_gem");
    EXPECT_EQ(balances.LogoOf("Gold"), "");
}

TEST(Wallet, WhatTheSameWriteStepWritesJoinsThePaymentsOneSave) {
    WalletFixture f;
    // Empties the event queue so that the later count covers the payment alone.
    f.writes.Take();
    int atStepOnDisk = -1;
    WalletTransaction payment(*f.wallet);
    payment.Spend(Of<Gem>(15));
    // The step runs after the payment is accepted but before anything is saved. All of it then
    // lands in one write: gems 20 - 15 = 5 and gold 200 + 1000 = 1200.
    ASSERT_TRUE(f.wallet->ApplyWith(payment.changes(), [&] {
        // Goods credited inside the step are staged with the payment, not written on their own.
        f.wallet->Add(Of<Gold>(1000));
        ASSERT_TRUE(f.wallet->TrySpend(Of<ZeusToken>(0)));
        f.prefs->SetString("local:record", "attempt");
        // The fallback of -1 shows that the gem key is not in the file yet.
        atStepOnDisk = Engine::Prefs(f.dir / "prefs.json").GetInt("G_PlayerGems", -1);
    }));
    EXPECT_EQ(atStepOnDisk, -1) << "nothing reached the disk before the step ended";
    EXPECT_EQ(f.writes.Take(), 1);
    f.Reopen();
    EXPECT_EQ(f.wallet->GetAmountOf<Gem>(), Amount(5));
    EXPECT_EQ(f.wallet->GetAmountOf<Gold>(), Amount(1200));
    EXPECT_EQ(f.prefs->GetString("local:record"), "attempt");

    bool ran = false;
    WalletTransaction tooMuch(*f.wallet);
    // One more than the 5 gems left, so the payment is refused and its step must not run.
    tooMuch.Spend(Of<Gem>(6));
    EXPECT_FALSE(f.wallet->ApplyWith(tooMuch.changes(), [&] { ran = true; }));
    EXPECT_FALSE(ran) << "a refused payment books nothing";
    EXPECT_EQ(f.writes.Take(), 0);
}

}  // namespace
