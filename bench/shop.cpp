// The shop's main-thread costs: the catalogue's per-frame tick over 100 items (through the
// items registry the container ticks), one gem purchase through the shop, its buyer and the
// wallet (the spend is a durable preferences write, the item's count and stacks another), and the
// one-step purchase of goods kept in the save: payment, count, stacks and record in one write.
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
#include "economy/shop/buyer.h"
#include "economy/shop/purchase_record_book.h"
#include "economy/shop/shop.h"
#include "economy/shop/shop_items_storage.h"
#include "economy/wallet/account_factory.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/wallet.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/services/i_time_service.h"

namespace {

using namespace Thornvale;

using BenchSupport::ScratchFolder;

using BenchSupport::FrameClock;

// An empty currency type. GemsBuyer is bound to it by template argument, and the rig's single
// instance is shared by the currencies storage and by every item's pricings.
class GemsCurrency final : public Shop::Currency {};

// Both purchase hooks are empty, so the timings hold the shop's own work and no reaction of the
// item.
class BenchItem final : public Shop::ShopItem {
public:
    // Goes together with the buyer's oneStep: BM_OneGemPurchaseWithItsRecord sets both, the other
    // benchmarks leave both false.
    bool goodsInSave = false;
    bool GoodsLiveInSave() const override { return goodsInSave; }

protected:
    void BoughtSucceeded() override {}
    void BoughtFailed() override {}
};

// Pays in gems through one wallet transaction, then books the purchase.
class GemsBuyer final : public Shop::Buyer<GemsCurrency, Shop::TransactionInfo> {
public:
    // Dereferenced in Buy without a check, so it must be set before the first purchase; Rig does
    // that.
    std::shared_ptr<Wallet::IWallet> wallet;
    bool oneStep = false;
    // Accepts any pricing, whatever the balance; on the plain path a payment that fails shows only
    // in the result of Commit.
    bool CanBuy(const Shop::ResolvedPricing&) override { return true; }

protected:
    void Buy(const std::shared_ptr<Shop::ResolvedPurchase>& purchase,
             const std::shared_ptr<const Shop::TransactionInfo>&) override {
        // The transaction is filled first and applied afterwards: the plain path commits it here,
        // the one-step path hands its changes to PayAndComplete and does not call Commit.
        Wallet::WalletTransaction pay(*wallet);
        // The cast to whole gems drops any fraction: a price of 1.0 spends 1 gem, and 1.9 would
        // spend 1 as well.
        pay.Spend(
            Wallet::Money(Wallet::CurrencyInstance<Wallet::Gem>(), static_cast<int32_t>(purchase->Price())));
        // The return keeps the two paths apart; falling through would commit the same spend and
        // book the same purchase a second time.
        if (oneStep) {
            PayAndComplete(purchase, *wallet, pay.changes());
            return;
        }
        if (pay.Commit())
            OnItemBoughtSucceeded(purchase);
        else
            OnItemBoughtFailed(purchase);
    }
};

// One benchmark's complete shop, wired by hand. Each benchmark function builds its own before its
// timed loop, so balances and purchase counts do not carry over from one to the next.
struct Rig {
    Rig() {
        prefs = std::make_shared<Engine::Prefs>(folder.File());
        currencies = std::make_shared<Wallet::CurrencyFactory>();
        currencies->Register<Wallet::Gold>();
        currencies->Register<Wallet::Gem>();
        currencies->Register<Wallet::Davizer>();
        wallet = std::make_shared<Wallet::Wallet>(std::make_shared<Wallet::AccountFactory>(currencies, prefs),
                                                  currencies, std::make_shared<Wallet::WalletConfig>());
        gems = std::make_shared<GemsCurrency>();
        storage = std::make_shared<Shop::ShopCurrenciesStorage>();
        storage->Init({gems});
        std::vector<std::shared_ptr<Shop::ShopItem>> list;
        // The ids run from item0 to item99; the purchase benchmarks look up item0, and the tick
        // benchmark counts on there being 100.
        for (int i = 0; i < 100; ++i) {
            auto item = std::make_shared<BenchItem>();
            item->SetId("item" + std::to_string(i));
            for (int p = 0; p < 3; ++p) {
                Shop::Pricing pricing;
                pricing.Currency = gems;
                pricing.Price = 1.0f;
                // Pricing 0 is unlimited and pricings 1 and 2 are limited, so the 100 items carry
                // 300 pricings, 200 of them limited.
                pricing.LimitedQuantity = p > 0;
                pricing.MaxStack = 3;
                pricing.MinutesToReload = 600.0f;
                item->Pricings.push_back(pricing);
            }
            // The item keeps plain pointers into the rig, so it must not be used after the rig is
            // gone. The benchmarks declare their item after the rig, which releases it first.
            item->TimeService = &clock;
            item->Preferences = prefs.get();
            list.push_back(item);
        }
        items.Init(list);
        buyer = std::make_shared<GemsBuyer>();
        // The buyer is complete before the shop receives it, except for Records, which stays unset
        // here and is supplied by the benchmark that needs it.
        buyer->wallet = wallet;
        buyer->CurrenciesStorage = storage;
        buyer->InitExternal();
        shop = std::make_unique<Shop::Shop>(std::vector<std::shared_ptr<Shop::IBuyer>>{buyer}, storage);
    }
    // Members are destroyed in reverse order, so being first makes the folder go last, after the
    // rig has released the preferences whose file lies in it.
    ScratchFolder folder;
    FrameClock clock;
    std::shared_ptr<Engine::Prefs> prefs;
    std::shared_ptr<Wallet::CurrencyFactory> currencies;
    std::shared_ptr<Wallet::Wallet> wallet;
    std::shared_ptr<GemsCurrency> gems;
    std::shared_ptr<Shop::ShopCurrenciesStorage> storage;
    Shop::ShopItemsStorage items;
    std::shared_ptr<GemsBuyer> buyer;
    std::unique_ptr<Shop::Shop> shop;
};

void BM_ShopItemsStorageTickOf100Items(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Rig rig;
    const Engine::TimeSpan frame = Engine::TimeSpan::FromMilliseconds(16);
    for (auto _ : state) {
        // Time moves by hand, 16 ms per tick, so every tick sees a new time and the result does
        // not hang on the real clock.
        rig.clock.now = rig.clock.now + frame;
        rig.items.Tick();
    }
    // The 100 repeats the item count of Rig; change both together or the rate per item is wrong.
    state.SetItemsProcessed(state.iterations() * 100);
    Engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_ShopItemsStorageTickOf100Items)->Unit(benchmark::kMicrosecond);

void BM_OneGemPurchase(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Rig rig;
    auto item = rig.items.ItemFor("item0");
    // Near the top of a 32-bit int (2,147,483,647). At 1 gem each it pays for two billion
    // purchases, so the loop does not drift into the failed branch.
    rig.wallet->Add(Wallet::Money(Wallet::CurrencyInstance<Wallet::Gem>(), 2'000'000'000));
    // GemsBuyer ignores the transaction info, so null will do for it.
    for (auto _ : state) rig.shop->Buy(item.get(), nullptr);
    state.SetItemsProcessed(state.iterations());
    Engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_OneGemPurchase)->Unit(benchmark::kMicrosecond);

// The same purchase of goods kept in the save, through the one-step purchase with its record.
// A run keeps its records until the next start, so the book starts empty again every 16
// purchases (outside the timing) to measure a session's few, not thousands.
void BM_OneGemPurchaseWithItsRecord(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Rig rig;
    auto item = std::static_pointer_cast<BenchItem>(rig.items.ItemFor("item0"));
    item->goodsInSave = true;
    rig.buyer->oneStep = true;
    rig.wallet->Add(Wallet::Money(Wallet::CurrencyInstance<Wallet::Gem>(), 2'000'000'000));
    int sinceReset = 0;
    for (auto _ : state) {
        // The count is tested before it grows, so the reset falls before purchases 0, 16, 32 and
        // so on. The one at 0 also gives the buyer its first book.
        if (sinceReset++ % 16 == 0) {
            state.PauseTiming();
            // The stored records go before the new book is made over the same preferences, so that
            // it finds none of them there.
            rig.prefs->DeleteKey(Shop::PurchaseRecordBook::kPrefsKey);
            rig.buyer->Records = std::make_shared<Shop::PurchaseRecordBook>(rig.prefs, nullptr);
            state.ResumeTiming();
        }
        rig.shop->Buy(item.get(), nullptr);
    }
    state.SetItemsProcessed(state.iterations());
    Engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_OneGemPurchaseWithItsRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
