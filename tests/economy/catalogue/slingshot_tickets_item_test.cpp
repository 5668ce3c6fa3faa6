// The slingshot tickets' free claim refills on network time only: a claim starts a day's wait
// stored as UTC ticks, moving the device clock does not refill it, and offline it can not be used.
#include <gtest/gtest.h>

#include "economy/catalogue/slingshot_tickets_item.h"
#include "tests/economy/catalogue/catalogue_rig.h"

namespace {

using Bowfolk::SlingshotTicketsItem;
using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;

// These tests follow the free claim of the slingshot tickets through a stored refill time in UTC
// ticks. The rig sells the item for a free price of one claim per 1440 minutes and for 20 gems,
// and its start must come after the item is added. A purchase writes the refill time, and each
// refresh then compares it with the rig's clock to set the stack and the time remaining. A refresh
// that fails leaves the free price unusable.
struct TicketsRig {
    TicketsRig() {
        item = rig.Add<SlingshotTicketsItem>(
            "tickets", {Price(rig.freeCurrency, 0, true, 1, 1440), Price(rig.gemsCurrency, 20)});
        rig.Start();
    }
    CatalogueRig rig;
    std::shared_ptr<SlingshotTicketsItem> item;
};

TEST(SlingshotTicketsItem, AClaimWaitsADayOfNetworkTime) {
    TicketsRig t;
    Thornvale::Shop::Pricing* free = t.item->TrustedFreePricing();
    ASSERT_NE(free, nullptr);
    Engine::TimeSpan remaining;
    ASSERT_TRUE(t.item->TryRefreshTrustedFreePricing(remaining));
    EXPECT_TRUE(free->Available());
    EXPECT_EQ(remaining, Engine::TimeSpan::Zero);
    ASSERT_TRUE(t.item->CanBePurchased());

    const Engine::DateTime claimed = t.rig.clock.now;
    t.rig.Buy(*t.item);
    EXPECT_EQ(t.rig.Balance("SlingshotTicket"), 1);
    EXPECT_EQ(t.rig.Balance("Gem"), 1000) << "the free price paid";
    // The wait runs from the moment of the claim: 1440 minutes after it, kept in the preferences
    // as a decimal string of ticks.
    EXPECT_EQ(t.item->StoredNextRefillTicks(), claimed.AddMinutes(1440).Ticks());
    EXPECT_EQ(t.rig.prefs->GetString("local:ticketsTrustedNextAvailableAtUtcTicks"),
              std::to_string(claimed.AddMinutes(1440).Ticks()));

    t.rig.clock.Advance(Engine::TimeSpan::FromHours(1));
    ASSERT_TRUE(t.item->TryRefreshTrustedFreePricing(remaining));
    EXPECT_EQ(free->CurrentStack(), 0);
    EXPECT_FALSE(free->Available());
    // One hour of the 24 has passed, so 23 remain and the stack stays empty.
    EXPECT_EQ(remaining, Engine::TimeSpan::FromHours(23));
    EXPECT_EQ(free->NextStackTime, Engine::DateTime::MaxValue) << "the device clock can not refill it";

    t.rig.clock.Advance(Engine::TimeSpan::FromHours(23));
    ASSERT_TRUE(t.item->TryRefreshTrustedFreePricing(remaining));
    EXPECT_EQ(free->CurrentStack(), free->MaxStack);
    EXPECT_TRUE(free->Available());
    EXPECT_EQ(remaining, Engine::TimeSpan::Zero);
}

TEST(SlingshotTicketsItem, OfflineTheFreeClaimIsUnusableAndDoesNotRefillByDeviceTime) {
    TicketsRig t;
    Thornvale::Shop::Pricing* free = t.item->TrustedFreePricing();
    t.rig.Buy(*t.item);
    ASSERT_GT(t.item->StoredNextRefillTicks(), 0);
    // Each round takes away one condition and keeps the other: first the clock is offline on a
    // reachable network, then it is online with no network. Both must hold for a refresh to
    // succeed.
    for (const bool serverTime : {false, true}) {
        SCOPED_TRACE(serverTime);
        t.rig.clock.online = serverTime;
        t.rig.reachability->value = serverTime
                                        ? Platform::NetworkReachability::NotReachable
                                        : Platform::NetworkReachability::ReachableViaCarrierDataNetwork;
        Engine::TimeSpan remaining;
        EXPECT_FALSE(t.item->TryRefreshTrustedFreePricing(remaining));
        EXPECT_FALSE(free->Available());
        EXPECT_EQ(free->NextStackTime, Engine::DateTime::MaxValue);
        EXPECT_FALSE(t.item->CanBePurchased());
    }
}

}  // namespace
