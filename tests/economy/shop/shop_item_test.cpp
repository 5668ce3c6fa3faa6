/*
 * Checks how a ShopItem combines three sources of truth: the pricings given by the asset, the
 * state stored in preferences, and the clock. A test typically writes a stored list, lets Make
 * build and initialise an item that reads it, then moves the clock, ticks or reports a purchase
 * and looks at the resulting pricing fields. Storage has to be prepared before Make, because Make
 * initialises the item at once unless told otherwise. The last test leaves reloading aside and
 * covers price lookup, resolvers and the snapshot a purchase keeps.
 */
#include "economy/shop/shop_item.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "economy/shop/pricing_state_text.h"
#include "economy/shop/resolved_purchase.h"
#include "engine/log/log.h"
#include "tests/economy/shop/shop_test_support.h"

namespace {

using namespace Thornvale::Shop;
using Engine::TimeSpan;
using ShopTesting::Price;
using ShopTesting::ShopFixture;

// gtest builds a new object of this class for each test, so clock changes end with the test.
// Inside a loop the same `f` is reused, and StoreReloading overwrites the entry of the previous
// round.
class ShopItemTest : public ::testing::Test {
protected:
    // Stores a pricing list under the item's id as a purchase `minutesAgo` before now left it.
    void StoreReloading(int32_t stacks, double minutesAgo, int entries = 1) {
        std::vector<Pricing> stored;
        for (int i = 0; i < entries; ++i) {
            Pricing p = Price(5, true, 3, 60);
            p.SetCurrentStack(stacks);
            // A limited price with no stack left is stored as unavailable, the state it holds
            // while it waits for a reload.
            p.SetAvailable(stacks > 0);
            // Both times derive from the clock: with minutesAgo = 80 the purchase lies at now - 80
            // and the next stack at now - 20, so it is already due when the item loads.
            p.LastBoughtTime = f.clock.now - TimeSpan::FromMinutes(minutesAgo);
            p.NextStackTime = p.LastBoughtTime + TimeSpan::FromMinutes(60);
            stored.push_back(p);
        }
        // The key has to equal the id that ShopFixture::Make sets, or the item would start as on a
        // first run.
        f.prefs->SetString("gems_pack", PricingStateText::Write(stored));
    }

    ShopFixture f;
};

TEST_F(ShopItemTest, AFirstRunFillsALimitedPriceButStoresTheAssetStateUntilAPurchase) {
    auto item = f.Make({Price(5, true, 3, 60)});
    EXPECT_EQ(item->Pricings[0].CurrentStack(), 3);
    EXPECT_TRUE(item->Pricings[0].Available());
    std::string error;
    const auto stored = PricingStateText::Read(f.prefs->GetString("gems_pack"), error);
    ASSERT_TRUE(stored) << error;
    // The 3 stacks seen above exist only in memory: the stored entry still says 0 stacks and no
    // purchase time.
    EXPECT_EQ((*stored)[0].CurrentStack, 0);
    EXPECT_EQ((*stored)[0].LastBoughtTime, Engine::DateTime::MinValue);
    // The bought count lives under its own key, built around the item id, and is stored as text.
    EXPECT_EQ(f.prefs->GetString("local:gems_packBoughtCount"), "0");
}

TEST_F(ShopItemTest, StacksComeBackForTheWholePeriodsThatPassedWhileClosed) {
    struct Case {
        int32_t held;  // stacks still held when the game closed
        double minutesAgo;
        int32_t stacks;
        bool available;
        double nextStackInMinutes;  // from now
    };
    // Whole periods since the purchase become stacks, and the remainder is kept. For {0, 150}: 150
    // / 60 gives 2 stacks with 30 minutes already run, so the next is 30 minutes away. For {2,
    // 80}: one period fills 2 up to 3, and the stored next time, 60 - 80 = -20, stays in the past.
    // The 1e9 row is about 1,900 years and checks that the cap of 3 holds for a huge number of
    // periods.
    const Case cases[] = {
        {0, 80, 1, true, 20},   // one period and a third: the next stack after the third that already ran
        {0, 30, 0, false, 30},  // not a period yet: the stored time stands
        {0, 150, 2, true, 30},
        {0, 1e9, 3, true, 60 - 1e9},  // full: the times stay as stored
        // Stacks that come back are added to those still held.
        {1, 80, 2, true, 20},
        {1, 30, 1, true, 30},
        {1, 150, 3, true, 60 - 150},  // full at 3: the times stay as stored
        {2, 80, 3, true, 60 - 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " held, " << c.minutesAgo << " minutes away");
        StoreReloading(c.held, c.minutesAgo);
        auto item = f.Make({Price(5, true, 3, 60)});
        const Pricing& p = item->Pricings[0];
        EXPECT_EQ(p.CurrentStack(), c.stacks);
        EXPECT_EQ(p.Available(), c.available);
        // The comparison allows a thousandth of a minute, since the times pass through
        // floating-point minutes.
        EXPECT_NEAR((p.NextStackTime - f.clock.now).TotalMinutes(), c.nextStackInMinutes, 1e-3);
    }
}

TEST_F(ShopItemTest, TheTickCountsDownAndAddsOneStackWhenDue) {
    StoreReloading(0, 30);
    auto item = f.Make({Price(5, true, 3, 60)});
    int changes = 0;
    auto relay = item->PricingsChanged().Subscribe([&] { ++changes; });
    item->Tick();
    // The countdown is in seconds: bought 30 minutes ago with a period of 60 leaves 30 minutes, or
    // 1800.
    EXPECT_FLOAT_EQ(item->Pricings[0].NextStackAvailableAt, 1800.0f);
    // A tick that merely moves the countdown raises no change event.
    EXPECT_EQ(changes, 0);
    // The purchase is now 125 minutes old. Loading an item at this point would give back two
    // stacks, but a tick on a running item gives one and starts the next period from now, not from
    // the time the stack was due.
    f.clock.Advance(TimeSpan::FromMinutes(95));  // past two periods: still one stack per tick
    item->Tick();
    EXPECT_EQ(item->Pricings[0].CurrentStack(), 1);
    EXPECT_TRUE(item->Pricings[0].Available());
    EXPECT_EQ(changes, 2) << "availability, then the stack";
    EXPECT_EQ(item->Pricings[0].NextStackTime, f.clock.now + TimeSpan::FromMinutes(60));
}

TEST_F(ShopItemTest, BuyingTheLastStackReloadsFromThePurchaseAndIsStored) {
    StoreReloading(1, 0);
    auto item = f.Make({Price(5, true, 3, 60)});
    int succeeded = 0;
    auto heard = item->ItemBoughtSucceeded().Subscribe([&] { ++succeeded; });
    item->OnItemBoughtSucceeded(&item->Pricings[0]);
    EXPECT_EQ(item->granted, 1);
    EXPECT_EQ(item->BoughtCount(), 1);
    EXPECT_EQ(succeeded, 1);
    EXPECT_FALSE(item->Pricings[0].Available());
    EXPECT_EQ(item->Pricings[0].NextStackTime, f.clock.now + TimeSpan::FromMinutes(60));
    // A second report for the same pricing arrives with no stack left, as when two purchases were
    // started before either finished.
    item->OnItemBoughtSucceeded(&item->Pricings[0]);
    EXPECT_EQ(item->Pricings[0].CurrentStack(), 0) << "an overlapping purchase never goes below 0";

    // `item` keeps a raw pointer to the replaced preferences object, so the test goes on with
    // `again` alone.
    f.Reopen();  // the purchase is on disk, not only in memory
    // One minute short of the 60-minute period, so a reload counted from the purchase is not due
    // yet.
    f.clock.Advance(TimeSpan::FromMinutes(59));
    auto again = f.Make({Price(5, true, 3, 60)});
    EXPECT_FALSE(again->Pricings[0].Available());
    // Both reports raised the count, although just the first had a stack to take.
    EXPECT_EQ(again->BoughtCount(), 2);
}

TEST_F(ShopItemTest, TheAssetDecidesPricesAndAStoredListShorterOrLongerOnlyLendsItsState) {
    // Stored state is paired with the asset's pricings by position: one stored entry serves
    // Pricings[0], and Pricings[1] has no partner, so it starts full at its own maximum of 2.
    StoreReloading(0, 30, 1);
    auto item = f.Make({Price(7, true, 3, 60), Price(9, true, 2, 10)});
    EXPECT_EQ(item->Pricings[0].Price, 7.0f) << "the stored price 5 is not taken";
    EXPECT_FALSE(item->Pricings[0].Available());
    EXPECT_EQ(item->Pricings[1].CurrentStack(), 2) << "the added pricing starts from the asset";
    StoreReloading(0, 30, 3);
    auto fewer = f.Make({Price(7, true, 3, 60)});
    EXPECT_EQ(fewer->Pricings.size(), 1u);
    EXPECT_FALSE(fewer->Pricings[0].Available());
}

TEST_F(ShopItemTest, UnreadableStoredStateIsLoggedAndNeverSellsAOneTimeItemTwice) {
    Engine::LogCapture capture;
    f.prefs->SetString("gems_pack", "[{\"CurrentStack\":\"many\"}]");
    f.prefs->SetString("local:gems_packBoughtCount", "1x");
    // Initialisation is held back so that the limit can be set first: Initialize needs it to
    // decide what an unreadable count means.
    auto item = f.Make({}, false);
    item->Pricings = {Price(5, true, 3, 60)};
    item->LimitedBoughtCount = true;
    item->MaxBoughtCount = 1;
    item->Initialize();
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error,
                                         "[ShopItem] The stored pricings of item 'gems_pack' "
                                         "do not read"));
    // The rewritten entry again holds the asset's state without the refill, while the item in
    // memory has its 3 stacks.
    EXPECT_EQ(f.prefs->GetString("gems_pack"), PricingStateText::Write({Price(5, true, 3, 60)}))
        << "rebuilt from the asset";
    EXPECT_EQ(item->Pricings[0].CurrentStack(), 3);
    // With a limit, an unreadable count blocks the sale, since a count of 0 would offer the item
    // again to a player who may own it.
    EXPECT_TRUE(item->BoughtLimitExhausted());
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error,
                                         "item 'gems_pack' does not read; the item counts "
                                         "as sold out"));

    f.prefs->SetString("local:gems_packBoughtCount", "oops");
    auto unlimited = f.Make({Price(5)});
    EXPECT_EQ(unlimited->BoughtCount(), 0) << "an item without a limit starts its count again";
}

TEST_F(ShopItemTest, ALimitedPriceWithoutAPositiveReloadNeverRefillsAndWarns) {
    Engine::LogCapture capture;
    for (float minutes : {0.0f, -5.0f}) {
        // The stored entry carries a 60-minute period and a purchase about 694 days old, so stacks
        // would return if the stored period were used. The asset's 0 or -5 decides instead.
        StoreReloading(0, 1e6);
        auto item = f.Make({Price(5, true, 3, minutes)});
        f.clock.Advance(TimeSpan::FromDays(30));
        item->Tick();
        EXPECT_EQ(item->Pricings[0].CurrentStack(), 0);
        EXPECT_FALSE(item->Pricings[0].Available());
    }
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Warning, "its stacks never come back"));
}

TEST_F(ShopItemTest, BoughtLimitsResolutionAndPurchaseAttempts) {
    auto gems = std::make_shared<ShopTesting::Gems>();
    auto item = f.Make({Price(5, true, 1, 60, gems), Price(0)});
    item->LimitedBoughtCount = true;
    item->MaxBoughtCount = 1;
    EXPECT_FALSE(item->BoughtLimitExhausted());
    // Without a resolver the result points into the item's own Pricings vector, so resizing that
    // vector would leave it dangling.
    EXPECT_EQ(item->CurrentPricing().get(), &item->Pricings[0]) << "the item's own pricing";
    // This one purchase does two things: it uses up the only stack of the first price and brings
    // the bought count to its limit of 1.
    item->OnItemBoughtSucceeded(&item->Pricings[0]);
    EXPECT_TRUE(item->BoughtLimitExhausted());
    EXPECT_EQ(item->ReloadingPricing(), &item->Pricings[0]);
    // The exhausted bought limit does not influence this choice, which goes by the availability of
    // the prices.
    EXPECT_EQ(item->CurrentPricing().get(), &item->Pricings[1]) << "the next available one";
    EXPECT_EQ(item->TryGetPricingFor(*gems), &item->Pricings[0]);
    EXPECT_EQ(item->TryGetPricingFor<ShopTesting::Gems>(), &item->Pricings[0]);
    EXPECT_EQ(item->TryGetPricingByIndex(2), nullptr);
    EXPECT_EQ(item->TryGetPricingByIndex(-1), nullptr);

    // A resolver that changes the price yields a new snapshot at each call.
    class HalfPrice final : public IShopPricingResolver {
    public:
        std::optional<ResolvedPricing> Resolve(ShopItem& i) const override {
            // The last argument keeps the link to the item's own pricing, so a purchase at the
            // changed price is still booked on the right stacks.
            return ResolvedPricing(&i, i.Pricings[0].Currency, i.Pricings[0].Price / 2, &i.Pricings[0]);
        }
    };
    item->SetPricingResolver(std::make_shared<HalfPrice>());
    const auto first = item->CurrentPricing();
    // `first` stays alive during the comparison, so its address cannot be reused by the second
    // snapshot.
    EXPECT_NE(first.get(), item->CurrentPricing().get());
    EXPECT_EQ(first->Price, 2.5f);

    const ResolvedPurchase purchase(*item->ResolvePricing(), nullptr);
    // A purchase carries two pricings: the item's own, whose stacks it takes, and the resolved
    // one, whose price is charged, here 5 / 2 = 2.5.
    EXPECT_EQ(purchase.FulfillmentPricing(), &item->Pricings[0]);
    EXPECT_EQ(purchase.Pricing()->Price, 2.5f);
    ASSERT_EQ(purchase.AttemptId().size(), 32u);
    // The cast matters because isxdigit is undefined for a negative char.
    for (char c : purchase.AttemptId())
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c));
    EXPECT_NE(purchase.AttemptId(), ResolvedPurchase(*item->ResolvePricing(), nullptr).AttemptId());
}

}  // namespace
