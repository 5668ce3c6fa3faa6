// The skins shop: currency prices paid at once, ads prices paid one rewarded action per attempt,
// refusals that touch neither the wallet nor the ads, and one attempt per skin at a time.
#include "collection/skins/skins_shop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/collection/skins/skins_test_support.h"

namespace {

using namespace SkinsTesting;

// Counts what the shop raises.
struct ShopEvents {
    // The handlers capture this, so the recorder must stay where it was built while it is
    // subscribed. It hears only what is raised after its construction, which is why the tests
    // build it once their setup is done.
    explicit ShopEvents(ISkinsShop& shop) {
        connections += shop.UpdatedEvent().Subscribe([this] { order.push_back("updated"); });
        connections += shop.AvailabilityUpdatedEvent().Subscribe([this] { order.push_back("availability"); });
        // The ID goes into the text so that the order list tells which skin was bought. The source
        // is kept apart, so sources holds one entry per purchase and none for the other two
        // events.
        connections += shop.BoughtEvent().Subscribe([this](ISkin* skin, SkinBuySource source) {
            order.push_back("bought " + skin->ID());
            sources.push_back(source);
        });
    }
    // Matches whole entries: "bought GreenSkin" is counted, while "bought" alone would give 0.
    int Count(const std::string& what) const {
        int n = 0;
        for (const std::string& entry : order) n += entry == what ? 1 : 0;
        return n;
    }
    // One list for all three events, so a test can check how they interleave and not only how
    // often each came.
    std::vector<std::string> order;
    std::vector<SkinBuySource> sources;
    Engine::ConnectionSet connections;
};

// Expects the attempt to have ended already. A pending or faulted task records a failure and gives
// false without reading its result, so EXPECT_FALSE(Bought(...)) passes cleanly only for a real
// refusal.
bool Bought(const Engine::Task<bool>& task) {
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.IsCompletedSuccessfully() && task.Result();
}

TEST(SkinsShop, AnAdsPriceOfThreeBuysOnTheThirdRewardedAction) {
    struct Case {
        const char* name;
        Result paidWith;
    };
    // Both outcomes must count as one paid action, so the whole sequence runs once for each.
    for (const Case& c : {Case{"watched ads", Result::Watched}, Case{"Davizer", Result::UseDavizer}}) {
        SCOPED_TRACE(c.name);
        SkinsRig rig;
        rig.Color({.id = "GreenSkin", .priceType = SkinPriceType::Ads, .price = 3});
        rig.Start();
        rig.rewards->result = c.paidWith;
        ShopEvents events(*rig.shop);
        const auto skin = rig.Shared("GreenSkin");

        // False here means "not bought yet", not "nothing happened": the paid action still moves
        // the count from 0 to 1.
        EXPECT_FALSE(Bought(rig.shop->TryBuy(skin, SkinBuySource::Screen)));
        EXPECT_EQ(skin->AdsWatchCount(), 1);
        EXPECT_FALSE(Bought(rig.shop->TryBuy(skin, SkinBuySource::Screen)));
        EXPECT_EQ(skin->AdsWatchCount(), 2);
        // The collection saves the progress it was told about.
        EXPECT_EQ(rig.service->Serialize()->Skins[0].AdsWatchCount, 2);
        EXPECT_TRUE(Bought(rig.shop->TryBuy(skin, SkinBuySource::Screen)));
        EXPECT_TRUE(skin->Bought());
        // The two attempts that only add progress raise "updated"; the third raises the purchase
        // alone. A currency purchase differs, as it is followed by "updated".
        EXPECT_EQ(events.order, (std::vector<std::string>{"updated", "updated", "bought GreenSkin"}));
        EXPECT_EQ(rig.rewards->placements,
                  (std::vector<std::string>{"skins_shop", "skins_shop", "skins_shop"}));
        // 200 is what the rig's wallet holds when SetGold is not called, so an ads price has cost
        // no gold.
        EXPECT_EQ(rig.Gold(), 200);
    }
}

TEST(SkinsShop, AClosedRewardedActionCountsNothing) {
    SkinsRig rig;
    rig.Color({.id = "GreenSkin", .priceType = SkinPriceType::Ads, .price = 2});
    rig.Start();
    rig.rewards->result = Result::Closed;
    ShopEvents events(*rig.shop);
    // A closed action is an ordinary outcome: the task completes with false and does not fault, as
    // Bought checks.
    EXPECT_FALSE(Bought(rig.shop->TryBuy(rig.Shared("GreenSkin"), SkinBuySource::Screen)));
    EXPECT_EQ(rig.Skin("GreenSkin")->AdsWatchCount(), 0);
    EXPECT_TRUE(events.order.empty());
    // The player may try again at once.
    rig.rewards->result = Result::Watched;
    // The price is 2, so this paid action brings the count to 1 and the skin is still not bought.
    EXPECT_FALSE(Bought(rig.shop->TryBuy(rig.Shared("GreenSkin"), SkinBuySource::Screen)));
    EXPECT_EQ(rig.Skin("GreenSkin")->AdsWatchCount(), 1);
}

TEST(SkinsShop, ACurrencyPriceIsPaidOnlyInFull) {
    struct Case {
        int gold;
        bool bought;
        int goldAfter;
    };
    // The cases sit around the price of 500: one short is refused with nothing taken, the exact
    // sum leaves 0, and 620 leaves 120.
    for (const Case& c : {Case{499, false, 499}, Case{500, true, 0}, Case{620, true, 120}}) {
        SCOPED_TRACE(c.gold);
        SkinsRig rig;
        rig.Armament({.id = "Death", .price = 500});
        rig.Start();
        // SetGold empties the wallet before adding, so the balance is exactly the case's amount.
        // It runs before the recorder exists, which keeps the setup out of the expected events.
        rig.SetGold(c.gold);
        ShopEvents events(*rig.shop);
        // Asked before the attempt, because a bought skin can't be bought again and the answer
        // would then be false in every case.
        EXPECT_EQ(rig.shop->CanBuy(*rig.Skin("Death")), c.bought);
        EXPECT_EQ(Bought(rig.shop->TryBuy(rig.Shared("Death"), SkinBuySource::Screen)), c.bought);
        EXPECT_EQ(rig.Skin("Death")->Bought(), c.bought);
        EXPECT_EQ(rig.Gold(), c.goldAfter);
        const std::vector<std::string> expected =
            c.bought ? std::vector<std::string>{"bought Death", "updated"} : std::vector<std::string>{};
        // The purchase is announced before the general update, and a refused attempt announces
        // nothing at all.
        EXPECT_EQ(events.order, expected);
        EXPECT_TRUE(rig.rewards->placements.empty());
    }
}

TEST(SkinsShop, LockedAndOwnedSkinsAreRefusedWithoutTouchingTheWalletOrTheAds) {
    // The 200 gold covers the price of 10 and rewarded actions are available by default, so each
    // refusal below comes from the skin's own state: default, locked behind target 7 with either
    // kind of price, or already bought.
    SkinsRig rig;
    rig.Color({.id = "BlueSkin", .isDefault = true});
    rig.Color({.id = "GreenSkin", .target = 7, .price = 10});
    rig.Color({.id = "MintSkin", .target = 7, .priceType = SkinPriceType::Ads, .price = 1});
    rig.Color({.id = "PinkSkin", .priceType = SkinPriceType::Ads, .price = 1});
    rig.Start();
    rig.Skin("PinkSkin")->SetBought(true);
    ShopEvents events(*rig.shop);
    for (const char* id : {"BlueSkin", "GreenSkin", "MintSkin", "PinkSkin"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(rig.shop->CanBuy(*rig.Skin(id)));
        EXPECT_FALSE(Bought(rig.shop->TryBuy(rig.Shared(id), SkinBuySource::Screen)));
    }
    EXPECT_EQ(rig.Gold(), 200);
    EXPECT_TRUE(rig.rewards->placements.empty());
    EXPECT_TRUE(events.order.empty());
}

TEST(SkinsShop, AnAdsPriceCanBeBoughtWhenARewardedActionIsAvailable) {
    SkinsRig rig;
    rig.Color({.id = "GreenSkin", .priceType = SkinPriceType::Ads, .price = 2});
    rig.Start();
    // The flag is flipped under the same shop and skin, so CanBuy has to ask the rewards on each
    // call and not keep an earlier answer.
    rig.rewards->available = false;
    EXPECT_FALSE(rig.shop->CanBuy(*rig.Skin("GreenSkin")));
    rig.rewards->available = true;
    EXPECT_TRUE(rig.shop->CanBuy(*rig.Skin("GreenSkin")));
}

TEST(SkinsShop, AnAdsPriceAlreadyReachedBuysWithoutAnotherAd) {
    struct Case {
        const char* name;
        int price;
        int watched;
    };
    // The price counts as reached when the watched count is equal to it or above it: 2 of 2, 3 of
    // 2 and 0 of 0 all pass.
    for (const Case& c : {Case{"price lowered to the count", 2, 2}, Case{"price lowered below it", 2, 3},
                          Case{"price 0", 0, 0}}) {
        SCOPED_TRACE(c.name);
        SkinsRig rig;
        rig.Color({.id = "GreenSkin", .priceType = SkinPriceType::Ads, .price = c.price});
        rig.Start();
        rig.Skin("GreenSkin")->SetAdsWatchCount(c.watched);
        // No ad can be shown now, and none is needed.
        rig.rewards->available = false;
        ShopEvents events(*rig.shop);
        EXPECT_TRUE(rig.shop->CanBuy(*rig.Skin("GreenSkin")));
        EXPECT_TRUE(Bought(rig.shop->TryBuy(rig.Shared("GreenSkin"), SkinBuySource::Offer)));
        EXPECT_TRUE(rig.Skin("GreenSkin")->Bought());
        // Buying neither adds to the count nor trims it to the price; 3 watched at price 2 stays
        // 3.
        EXPECT_EQ(rig.Skin("GreenSkin")->AdsWatchCount(), c.watched);
        EXPECT_EQ(events.order, std::vector<std::string>{"bought GreenSkin"});
        EXPECT_EQ(events.sources, std::vector<SkinBuySource>{SkinBuySource::Offer});
        EXPECT_TRUE(rig.rewards->placements.empty());
        // Buying also equips the skin, checked by comparing the very same object.
        EXPECT_EQ(rig.service->ActiveColorSkin(), rig.Skin("GreenSkin"));
    }
}

TEST(SkinsShop, ASecondPressWhileTheFirstAttemptRunsIsRefusedAtOnce) {
    SkinsRig rig;
    rig.Color({.id = "GreenSkin", .priceType = SkinPriceType::Ads, .price = 1});
    rig.Color({.id = "MintSkin", .priceType = SkinPriceType::Ads, .price = 1});
    rig.Start();
    // Must be set before the first attempt, since the rewards read it when they are asked. From
    // here each action stays open until Finish.
    rig.rewards->hold = true;
    rig.rewards->result = Result::UseDavizer;
    ShopEvents events(*rig.shop);

    Engine::Task<bool> first = rig.shop->TryBuy(rig.Shared("GreenSkin"), SkinBuySource::Offer);
    EXPECT_FALSE(first.IsCompleted());
    // An action is available and the skin is unlocked, so only the running attempt makes this
    // false.
    EXPECT_FALSE(rig.shop->CanBuy(*rig.Skin("GreenSkin")));
    Engine::Task<bool> second = rig.shop->TryBuy(rig.Shared("GreenSkin"), SkinBuySource::Offer);
    // The second press gets its own finished task with false and doesn't wait on the first. The
    // ASSERT stops the test before a result is read from an unfinished task.
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(second.Result());
    // Another skin is a separate attempt.
    Engine::Task<bool> other = rig.shop->TryBuy(rig.Shared("MintSkin"), SkinBuySource::Screen);
    EXPECT_FALSE(other.IsCompleted());
    // One request for GreenSkin and one for MintSkin; the refused second press asked for none.
    EXPECT_EQ(rig.rewards->placements.size(), 2u);

    // Finish ends the oldest open action, so this one is GreenSkin's and the next is MintSkin's.
    // The attempt completes inside the call, with nothing to pump in between.
    rig.rewards->Finish(Result::UseDavizer);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(first.Result());
    EXPECT_EQ(rig.Skin("GreenSkin")->AdsWatchCount(), 1);
    EXPECT_EQ(events.Count("bought GreenSkin"), 1);
    rig.rewards->Finish(Result::Closed);
    ASSERT_TRUE(other.IsCompletedSuccessfully());
    EXPECT_FALSE(other.Result());

    // Once an attempt has ended, the skin may be tried again.
    EXPECT_TRUE(rig.shop->CanBuy(*rig.Skin("MintSkin")));
    Engine::Task<bool> again = rig.shop->TryBuy(rig.Shared("MintSkin"), SkinBuySource::Screen);
    rig.rewards->Finish(Result::Watched);
    EXPECT_TRUE(Bought(again));
}

TEST(SkinsShop, AFailedRewardedActionEndsTheAttemptWithItsErrorAndLeavesTheSkin) {
    SkinsRig rig;
    rig.Color({.id = "GreenSkin", .priceType = SkinPriceType::Ads, .price = 2});
    rig.Start();
    rig.rewards->hold = true;
    Engine::Task<bool> attempt = rig.shop->TryBuy(rig.Shared("GreenSkin"), SkinBuySource::Screen);
    // Finish can only deliver a result, so the error is set directly on the open action.
    rig.rewards->open.front().TrySetException(std::make_exception_ptr(std::runtime_error("no ads")));
    // The error reaches the caller as a faulted task and is not turned into false, so the Bought
    // helper can't be used here.
    EXPECT_TRUE(attempt.IsFaulted());
    EXPECT_NE(attempt.Exception(), nullptr);
    EXPECT_EQ(rig.Skin("GreenSkin")->AdsWatchCount(), 0);
    // The pending mark has to be cleared on failure too, or the skin would be refused from then
    // on.
    EXPECT_FALSE(rig.shop->IsPending(*rig.Skin("GreenSkin")));
}

TEST(SkinsShop, RewardedAvailabilityChangesAreAnnouncedTwice) {
    // Start is not called: the rig's constructor has already initialized the shop, and this event
    // needs no collection.
    SkinsRig rig;
    ShopEvents events(*rig.shop);
    rig.rewards->updated.Invoke();
    EXPECT_EQ(events.order, (std::vector<std::string>{"availability", "updated"}));
}

TEST(SkinsShop, SkinsAuthoredWrongAreListedButNotSold) {
    // The capture comes before the rig so that errors logged while the collection starts are in
    // it.
    Engine::LogCapture log;
    SkinsRig rig;
    rig.Color({.id = "PlaidSkin", .price = 10});
    rig.Armament({.id = "Death", .price = 10, .currency = "Pebbles"});
    rig.Trail({.id = "Sparkles", .price = 10, .currency = "Pebbles"});
    // A default skin's currency is never read.
    rig.Color({.id = "BlueSkin", .isDefault = true, .currency = ""});
    rig.Start();
    const auto lines = log.Lines(Engine::LogLevel::Error);
    // One error for each of the three wrong setups and none for BlueSkin, whose empty currency is
    // passed over.
    ASSERT_EQ(lines.size(), 3u);
    for (const char* id : {"PlaidSkin", "Death", "Sparkles"}) {
        SCOPED_TRACE(id);
        int naming = 0;
        // The quotes are part of the search, so an ID matches only where it is named whole.
        for (const std::string& line : lines)
            naming += line.find("'" + std::string(id) + "'") != std::string::npos;
        EXPECT_EQ(naming, 1);
        ASSERT_NE(rig.Skin(id), nullptr);
        // Being unlocked rules out the level target as the reason for the refusals that follow.
        EXPECT_TRUE(rig.Skin(id)->Unlocked());
        EXPECT_FALSE(rig.shop->CanBuy(*rig.Skin(id)));
        EXPECT_FALSE(Bought(rig.shop->TryBuy(rig.Shared(id), SkinBuySource::Screen)));
    }
    EXPECT_EQ(rig.Gold(), 200);
    // PlaidSkin and BlueSkin: a wrong setup is still listed.
    EXPECT_EQ(rig.service->ColorSkins().size(), 2u);
}

}  // namespace
