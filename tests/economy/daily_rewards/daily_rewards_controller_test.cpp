/*
 * Checks how the daily rewards row orders its items, announces claims and reports what is
 * available. DailyRig puts the controller on an inactive object, gives it its sources and items,
 * then activates it, which makes the order for the clock's day. Tests move the clock and call
 * Shuffle again, or raise an item's bought event directly. The order depends on the UTC day, so it
 * has to survive repeated calls and a restart.
 */
#include "economy/daily_rewards/daily_rewards_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/datetime/time_span.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/economy/shop/shop_test_support.h"

namespace {

using Bowfolk::DailyRewardsController;
using Engine::DateTime;
using Engine::TimeSpan;

// The controller on a scene object over test items, a clock the test sets and a fresh ads save.
struct DailyRig {
    explicit DailyRig(int items = 3) {
        for (int i = 0; i < items; ++i) {
            auto item = std::make_shared<ShopTesting::CountingItem>();
            // The ids run from "daily_0", and the availability test picks an item by its id.
            item->SetId("daily_" + std::to_string(i));
            item->Pricings = {ShopTesting::Price(1.0f)};
            item->TimeService = &fixture.clock;
            item->Preferences = fixture.prefs.get();
            item->Initialize();
            list.push_back(item);
        }
        ads->PrepareInitial();
        Engine::GameObject* object = world.CreateGameObject("Shop");
        // Kept inactive until sources and items are set, because activation makes the order and
        // would otherwise find neither.
        object->SetActive(false);
        controller = object->AddComponent<DailyRewardsController>();
        // Aliasing an empty shared_ptr gives a pointer that owns nothing. The clock is a member of
        // the fixture and must not be deleted through it.
        controller->UseSources(ads, std::shared_ptr<const Thornvale::Time::ITimeService>(
                                        std::shared_ptr<void>(), &fixture.clock));
        controller->SetDailyRewards({list.begin(), list.end()});
        object->SetActive(true);  // made: the day's order exists
    }
    // Drops the draws and keeps only the item indices, in display order.
    std::vector<int32_t> Order() const {
        std::vector<int32_t> order;
        for (const auto& entry : controller->ShuffleArray()) order.push_back(entry.idx);
        return order;
    }

    // Declared first and so destroyed last, because the items and the controller hold pointers to
    // its clock and the items one to its preferences.
    ShopTesting::ShopFixture fixture;
    Engine::World world;
    std::vector<std::shared_ptr<ShopTesting::CountingItem>> list;
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> ads =
        std::make_shared<Thornvale::Bowfolk::Save::AdsSave>();
    // Not owned: the component lives on the object in the world.
    DailyRewardsController* controller = nullptr;
};

TEST(DailyRewardsController, KeepsOneOrderThroughTheUtcDayAndMakesANewOneAfterMidnight) {
    DailyRig rig(6);
    rig.fixture.clock.now = DateTime(2026, 3, 7, 0, 0, 1, Engine::DateTimeKind::Utc);
    rig.controller->Shuffle();
    // A copy, since the later Shuffle calls may rewrite the controller's own array.
    const auto morning = rig.controller->ShuffleArray();
    ASSERT_EQ(morning.size(), 6u);
    // 31 days of January, 28 of February and 7 of March make day 66.
    EXPECT_EQ(rig.controller->day(), 66);
    // Every item appears once, sorted by its draw.
    std::vector<int32_t> indices = rig.Order();
    std::sort(indices.begin(), indices.end());
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // Two items may draw the same value out of 0 to 99, and equal neighbours still count as
    // sorted.
    EXPECT_TRUE(std::is_sorted(morning.begin(), morning.end(),
                               [](const auto& a, const auto& b) { return a.value < b.value; }));
    for (const auto& entry : morning) EXPECT_TRUE(entry.value >= 0 && entry.value < 100);

    // The last second of the same day. Shuffling again must give the same draws as well as the
    // same order.
    rig.fixture.clock.now = DateTime(2026, 3, 7, 23, 59, 59, Engine::DateTimeKind::Utc);
    rig.controller->Shuffle();
    EXPECT_EQ(rig.controller->ShuffleArray(), morning);

    // Another controller on the same day (a restart) draws the same order.
    DailyRig again(6);
    // The two rigs share no objects, so equal results can only come from what they have in common,
    // the day and the same list of items.
    again.fixture.clock.now = rig.fixture.clock.now;
    again.controller->Shuffle();
    EXPECT_EQ(again.controller->ShuffleArray(), morning);

    // Midnight itself already belongs to the new day.
    rig.fixture.clock.now = DateTime(2026, 3, 8, 0, 0, 0, Engine::DateTimeKind::Utc);
    rig.controller->Shuffle();
    EXPECT_EQ(rig.controller->day(), 67);
    // The entries include the draws, so this holds even if the new day happens to put the items in
    // the same order.
    EXPECT_NE(rig.controller->ShuffleArray(), morning) << "the new day's draws";
}

TEST(DailyRewardsController, AClaimIsAnnouncedAndLeavesTheDaysOrderAlone) {
    DailyRig rig;
    const auto order = rig.controller->ShuffleArray();
    int announced = 0;
    Engine::Connection c = rig.controller->OnDailyRewardBought().Subscribe([&] { ++announced; });
    // Raises the event as a finished purchase would, without going through a payment.
    rig.list[1]->OnItemBoughtSucceeded(&rig.list[1]->Pricings[0]);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(rig.controller->ShuffleArray(), order);

    // Deactivating the object ends its listening to the items, so the second claim leaves the
    // count at 1.
    rig.controller->gameObject().SetActive(false);
    rig.list[1]->OnItemBoughtSucceeded(&rig.list[1]->Pricings[0]);
    EXPECT_EQ(announced, 1) << "a hidden shop row hears no claims";
}

TEST(DailyRewardsController, AvailabilityAndTheOpenedDayFollowTheItemsAndTheSave) {
    DailyRig empty(0);
    EXPECT_TRUE(empty.controller->ShuffleArray().empty());
    EXPECT_FALSE(empty.controller->DailyRewardsAvaliable());

    DailyRig rig(2);
    // Before a check is set, the items count as available.
    EXPECT_TRUE(rig.controller->DailyRewardsAvaliable());
    // Only one of the two items passes this check, and one is enough.
    rig.controller->SetPurchaseCheck(
        [](const Thornvale::Shop::ShopItem& item) { return item.Id() == "daily_1"; });
    EXPECT_TRUE(rig.controller->DailyRewardsAvaliable());
    rig.controller->SetPurchaseCheck([](Thornvale::Shop::ShopItem&) { return false; });
    EXPECT_FALSE(rig.controller->DailyRewardsAvaliable());

    EXPECT_FALSE(rig.controller->IsShopOpenToday());
    // The save holds a day number, and the shop counts as opened today when it equals the
    // controller's day.
    rig.ads->SetShopDayOpened(rig.controller->day());
    EXPECT_TRUE(rig.controller->IsShopOpenToday());
}

}  // namespace
