// The economy's main-thread costs: one wallet change (a durable preferences write), a
// transaction of eight changes (one write for all), and the shop's per-frame pricing tick over
// 100 items of 3 limited prices each.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame_clock.h"
#include "bench/scratch_folder.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/wallet_transaction.h"
#include "economy/shop/shop_item.h"
#include "economy/wallet/account_factory.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/wallet.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/services/i_time_service.h"

namespace {

using namespace Thornvale::Wallet;

using BenchSupport::ScratchFolder;

// The game's registry and a wallet over a preferences file holding what a played game holds.
struct WalletRig {
    // The currency factory and the preferences come first because the account factory takes both,
    // and the wallet takes that account factory.
    WalletRig() {
        prefs = std::make_shared<Engine::Prefs>(folder.File());
        for (int i = 0; i < 40; ++i) prefs->SetString("local:setting" + std::to_string(i), "True");
        currencies = std::make_shared<CurrencyFactory>();
        // BM_WalletTransactionOfEightChanges adds one change per registered currency and counts 8
        // items per pass, so a registration added or dropped here must change that 8 too.
        currencies->Register<Gold>();
        currencies->Register<Gem>();
        currencies->Register<Davizer>();
        currencies->Register<ZeusToken>();
        currencies->Register<AresToken>();
        currencies->Register<YmirToken>();
        currencies->Register<SlingshotTicket>();
        currencies->Register<SlingshotCoin>();
        wallet = std::make_shared<Wallet>(std::make_shared<AccountFactory>(currencies, prefs), currencies,
                                          std::make_shared<WalletConfig>());
    }
    // Members are destroyed in reverse order, so the folder, declared first, outlasts the
    // preferences and the wallet that use a file in it.
    ScratchFolder folder;
    std::shared_ptr<Engine::Prefs> prefs;
    std::shared_ptr<CurrencyFactory> currencies;
    std::shared_ptr<Wallet> wallet;
};

void BM_WalletChange(benchmark::State& state) {
    WalletRig rig;
    // Built once outside the loop, which leaves only the Add call in the timing. TypeOf is asked
    // for a currency the rig has registered.
    const Money gold(rig.currencies->TypeOf<Gold>(), 1);
    for (auto _ : state) rig.wallet->Add(gold);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WalletChange)->Unit(benchmark::kMicrosecond);

void BM_WalletTransactionOfEightChanges(benchmark::State& state) {
    WalletRig rig;
    for (auto _ : state) {
        // A new transaction for each pass, so building and destroying it is part of the measured
        // cost.
        WalletTransaction payout(*rig.wallet);
        for (const ICurrencyType* currency : rig.currencies->Currencies()) payout.Add(Money(*currency, 1));
        benchmark::DoNotOptimize(payout.Commit());
    }
    // Items are single changes, not transactions, which makes the rate comparable with
    // BM_WalletChange: 1,000 commits count as 8,000 items.
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_WalletTransactionOfEightChanges)->Unit(benchmark::kMicrosecond);

using BenchSupport::FrameClock;

class BenchItem final : public Thornvale::Shop::ShopItem {
protected:
    void BoughtSucceeded() override {}
    void BoughtFailed() override {}
};

void BM_PricingTickOf100ItemsWith3Pricings(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    ScratchFolder folder;
    Engine::Prefs prefs(folder.File());
    // The items keep plain pointers to the clock and the preferences, so both are declared before
    // the vector and destroyed after it.
    FrameClock clock;
    std::vector<std::unique_ptr<BenchItem>> items;
    for (int i = 0; i < 100; ++i) {
        auto item = std::make_unique<BenchItem>();
        item->SetId("item" + std::to_string(i));
        for (int p = 0; p < 3; ++p) {
            Thornvale::Shop::Pricing pricing;
            pricing.Price = 10.0f;
            pricing.LimitedQuantity = true;
            pricing.MaxStack = 3;
            // 600 minutes are 36,000 seconds, or 2,250,000 steps of 16 ms, so a shorter run does
            // not reach the end of a reload by this clock.
            pricing.MinutesToReload = 600.0f;
            item->Pricings.push_back(pricing);
        }
        // Both services are set before Initialize, so they are in place for it and for the later
        // ticks.
        item->TimeService = &clock;
        item->Preferences = &prefs;
        item->Initialize();
        // Every price reloading: the tick counts each one down, the busy case.
        for (auto& pricing : item->Pricings) pricing.OnBought();
        items.push_back(std::move(item));
    }
    const Engine::TimeSpan frame = Engine::TimeSpan::FromMilliseconds(16);
    for (auto _ : state) {
        // Time moves once per pass, before the ticks, so all 100 items see the same instant.
        clock.now = clock.now + frame;
        for (auto& item : items) item->Tick();
    }
    // 100 items times 3 pricings gives 300 per pass, so the rate is per pricing.
    state.SetItemsProcessed(state.iterations() * 300);
    Engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_PricingTickOf100ItemsWith3Pricings)->Unit(benchmark::kMicrosecond);

}  // namespace
