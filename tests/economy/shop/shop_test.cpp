// The shop hands each attempt to the buyer of its price currency and books the outcome once.
#include "economy/shop/shop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/shop/buyer.h"
#include "economy/shop/shop_signals.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "tests/economy/shop/shop_test_support.h"

namespace {

using namespace Thornvale::Shop;
using ShopTesting::CountingItem;
using ShopTesting::Gems;
using ShopTesting::Price;

// Never registered in a currency storage and accepted by no buyer in these tests, so a price in it
// finds nobody to handle it.
class Coins final : public Currency {};

// A buyer that completes, refuses or holds each attempt as the test says.
class ScriptedBuyer final : public Buyer<Gems, TransactionInfo> {
public:
    enum class Answer { Succeed, Refuse, Hold };
    Answer answer = Answer::Succeed;
    // No test changes this, so a false from Shop::CanBuy comes from the item, its price or a lack
    // of buyers, not from the player's funds.
    bool canPay = true;
    // Attempts left open by Hold. The shared pointers keep them alive after Buy returns, so a test
    // can end them later and in the order it chooses.
    std::vector<std::shared_ptr<ResolvedPurchase>> held;

    bool CanBuy(const ResolvedPricing&) override { return canPay; }
    // These three let a test report an outcome from outside Buy, late or more than once.
    void Succeed(const std::shared_ptr<ResolvedPurchase>& p) { OnItemBoughtSucceeded(p); }
    void Refuse(const std::shared_ptr<ResolvedPurchase>& p) { OnItemBoughtFailed(p); }
    bool Discard(const std::shared_ptr<ResolvedPurchase>& p) { return DiscardPurchase(p); }

protected:
    void Buy(const std::shared_ptr<ResolvedPurchase>& purchase,
             const std::shared_ptr<const TransactionInfo>&) override {
        // Succeed and Refuse report from inside Buy, so the attempt is over before Shop::Buy
        // returns. Hold reports nothing and leaves the attempt pending.
        switch (answer) {
            case Answer::Succeed:
                OnItemBoughtSucceeded(purchase);
                break;
            case Answer::Refuse:
                OnItemBoughtFailed(purchase);
                break;
            case Answer::Hold:
                held.push_back(purchase);
                break;
        }
    }
};

// Wires one buyer, one currency and a signal bus into a shop, and counts the signals. The handlers
// capture `this`, so they write straight into the counters the tests read.
class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        gems = std::make_shared<Gems>();
        gems->Name = "G";
        currencies = std::make_shared<ShopCurrenciesStorage>();
        // The storage is filled before MakeBuyer runs, because a buyer initialised over a storage
        // without its currency accepts no currency.
        currencies->Init({gems});
        bus = std::make_shared<Engine::SignalBus>();
        bus->DeclareSignal<ItemBoughtSucceeded>();
        bus->DeclareSignal<ItemBoughtFailed>();
        succeeded_ =
            bus->Subscribe<ItemBoughtSucceeded>([this](const ItemBoughtSucceeded&) { ++succeededSignals; });
        failed_ = bus->Subscribe<ItemBoughtFailed>([this](const ItemBoughtFailed& s) {
            ++failedSignals;
            // True when the item had already counted its refusal as the signal arrived. It reads
            // lastItem, so no failure signal may come after that item is destroyed.
            failedSeenAfterItem = lastItem && lastItem->refused > 0 && s.Item == lastItem;
        });
        buyer = MakeBuyer();
        shop = std::make_unique<Shop>(std::vector<std::shared_ptr<IBuyer>>{buyer}, currencies);
    }

    std::shared_ptr<ScriptedBuyer> MakeBuyer() {
        auto made = std::make_shared<ScriptedBuyer>();
        made->SignalBus = bus;
        made->CurrenciesStorage = currencies;
        // The bus and the storage are set first, since InitExternal looks up the buyer's currency
        // in the storage.
        made->InitExternal();
        return made;
    }

    std::unique_ptr<CountingItem> Item(std::vector<Pricing> pricings) {
        auto item = fixture.Make(std::move(pricings));
        // The caller owns the item. This is a plain pointer for the failure handler and is
        // replaced by the next call.
        lastItem = item.get();
        return item;
    }

    ShopTesting::ShopFixture fixture;
    std::shared_ptr<Gems> gems;
    std::shared_ptr<ShopCurrenciesStorage> currencies;
    std::shared_ptr<Engine::SignalBus> bus;
    std::shared_ptr<ScriptedBuyer> buyer;
    std::unique_ptr<Shop> shop;
    CountingItem* lastItem = nullptr;
    int succeededSignals = 0;
    int failedSignals = 0;
    bool failedSeenAfterItem = false;

private:
    // Declared last and so destroyed first, while the counters their handlers write to still
    // exist.
    Engine::Connection succeeded_, failed_;
};

TEST_F(ShopTest, RefusalsBeforeTheBuyerReachOnlyTheItemAndTheBuyersOwnAlsoTheSignal) {
    struct Case {
        const char* name;
        bool unavailable;    // the only price is not available
        bool otherCurrency;  // priced in a currency no buyer accepts
        bool limitReached;
        ScriptedBuyer::Answer answer;
        int granted, refused, okSignals, failSignals;
    };
    // In the first three rows the shop turns the attempt away itself, so the item hears of it and
    // no signal is sent. The last two reach the buyer, and the outcome goes to both the item and
    // the bus.
    const Case cases[] = {
        {"no price", true, false, false, ScriptedBuyer::Answer::Succeed, 0, 1, 0, 0},
        {"no buyer", false, true, false, ScriptedBuyer::Answer::Succeed, 0, 1, 0, 0},
        {"limit reached", false, false, true, ScriptedBuyer::Answer::Succeed, 0, 1, 0, 0},
        {"buyer refuses", false, false, false, ScriptedBuyer::Answer::Refuse, 0, 1, 0, 1},
        {"bought", false, false, false, ScriptedBuyer::Answer::Succeed, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The signal counters belong to the fixture and would add up over the rows.
        // failedSeenAfterItem is not reset: "buyer refuses" is the one row that sends a failure
        // signal, so the check after the loop speaks for that row.
        succeededSignals = failedSignals = 0;
        std::shared_ptr<const Currency> currency = gems;
        if (c.otherCurrency) currency = std::make_shared<Coins>();
        auto item = Item({Price(10, false, 0, 0, currency)});
        // The items of all rows share one id and one preferences file, so a count left by an
        // earlier row could otherwise be read back here.
        item->ResetBoughtCount();
        if (c.unavailable) item->Pricings[0].SetAvailable(false);
        if (c.limitReached) {
            item->LimitedBoughtCount = true;
            item->MaxBoughtCount = 1;
            item->SetBoughtCount(1);
        }
        buyer->answer = c.answer;
        // "buyer refuses" still expects true: that refusal comes during Buy, after the check has
        // passed.
        const bool expectCanBuy = !c.unavailable && !c.otherCurrency && !c.limitReached;
        EXPECT_EQ(shop->CanBuy(item.get()), expectCanBuy);
        shop->Buy(item.get(), std::make_shared<TransactionInfo>());
        EXPECT_EQ(item->granted, c.granted);
        EXPECT_EQ(item->refused, c.refused);
        EXPECT_EQ(succeededSignals, c.okSignals);
        EXPECT_EQ(failedSignals, c.failSignals);
        // However an attempt ends, the buyer must not keep it in its pending list.
        EXPECT_EQ(buyer->PendingCount(), 0u);
    }
    EXPECT_TRUE(failedSeenAfterItem) << "the item's failure handlers run before the signal";
}

TEST_F(ShopTest, AnAttemptEndsOnceAndLateOrRepeatedReportsAreDropped) {
    auto item = Item({Price(10, false, 0, 0, gems)});
    buyer->answer = ScriptedBuyer::Answer::Hold;
    // ScriptedBuyer ignores the transaction info, so null is enough here.
    shop->Buy(item.get(), nullptr);
    ASSERT_EQ(buyer->held.size(), 1u);
    auto attempt = buyer->held[0];
    EXPECT_EQ(attempt->AttemptId().size(), 32u);
    buyer->StartBuying(attempt);  // a repeated start of a pending id is ignored
    EXPECT_EQ(buyer->held.size(), 1u);

    // The first report ends the attempt. The three calls after it find nothing pending under that
    // id, so they change no counter and Discard returns false.
    buyer->Succeed(attempt);
    buyer->Succeed(attempt);
    buyer->Refuse(attempt);
    EXPECT_FALSE(buyer->Discard(attempt));
    EXPECT_EQ(item->granted, 1);
    EXPECT_EQ(item->refused, 0);
    EXPECT_EQ(item->BoughtCount(), 1);
    EXPECT_EQ(succeededSignals, 1);
    EXPECT_EQ(failedSignals, 0);
}

TEST_F(ShopTest, OverlappingAttemptsOfALimitedPriceSellOnlyTheStacksLeft) {
    auto item = Item({Price(10, true, 1, 60, gems)});
    ASSERT_EQ(item->Pricings[0].CurrentStack(), 1);
    buyer->answer = ScriptedBuyer::Answer::Hold;
    shop->Buy(item.get(), nullptr);
    // Starting an attempt reserves no stack, so both get past the shop although one stack is left.
    // The stack is taken when success is reported.
    shop->Buy(item.get(), nullptr);
    ASSERT_EQ(buyer->held.size(), 2u);
    Engine::LogCapture log;
    buyer->Succeed(buyer->held[0]);
    // The buyer reports success, but the first attempt took the last stack, so this one is turned
    // into a refusal for the item and a failure signal on the bus.
    buyer->Succeed(buyer->held[1]);
    EXPECT_EQ(item->granted, 1);
    EXPECT_EQ(item->refused, 1);
    EXPECT_EQ(item->Pricings[0].CurrentStack(), 0);
    EXPECT_EQ(failedSignals, 1);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "no stack or bought count left"));
}

TEST_F(ShopTest, TheFirstBoundBuyerOfACurrencyHandlesItAndCurrencyPricesAreFound) {
    auto second = MakeBuyer();
    // Both buyers accept Gems, so the position in this list decides which one is used.
    shop = std::make_unique<Shop>(std::vector<std::shared_ptr<IBuyer>>{buyer, second}, currencies);
    EXPECT_EQ(shop->BuyerFor(gems.get()), buyer);
    EXPECT_EQ(shop->BuyerFor<Gems>(), buyer);
    EXPECT_EQ(shop->BuyerOfType<ScriptedBuyer>(), buyer);
    EXPECT_EQ(shop->BuyerFor(static_cast<const Currency*>(nullptr)), nullptr);

    auto item = Item({Price(10, false, 0, 0, gems)});
    shop->Buy<Gems>(item.get(), nullptr);
    EXPECT_EQ(item->granted, 1);
    Coins coins;
    Engine::LogCapture log;
    // An item without a price in the asked currency answers false and logs an error naming the
    // currency's type.
    EXPECT_FALSE(shop->BuyingAvailableForCurrency(*item, coins));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "does not have prising of Coins"));
    EXPECT_TRUE(shop->BuyingAvailableForCurrency(*item, *gems));
    // Buying in a currency the item has no price for ends as a refusal on the item, and the
    // earlier grant stays as it was.
    shop->Buy(item.get(), &coins, nullptr);
    EXPECT_EQ(item->refused, 1);
}

TEST_F(ShopTest, ABuyerWithoutItsRegisteredCurrencyAcceptsNoPresentCurrency) {
    auto empty = std::make_shared<ShopCurrenciesStorage>();
    auto lonely = std::make_shared<ScriptedBuyer>();
    // No signal bus is set: the attempt below is turned away before it reaches the buyer, so
    // nothing is sent.
    lonely->CurrenciesStorage = empty;
    lonely->InitExternal();
    // A missing currency does not stop initialisation. It shows later, when the buyer accepts
    // none.
    EXPECT_TRUE(lonely->IsInitialized());
    EXPECT_FALSE(lonely->AcceptCurrency(gems.get()));
    Shop noCurrencies({lonely}, empty);
    auto item = Item({Price(10, false, 0, 0, gems)});
    noCurrencies.Buy(item.get(), nullptr);
    EXPECT_EQ(item->refused, 1);
}

}  // namespace
