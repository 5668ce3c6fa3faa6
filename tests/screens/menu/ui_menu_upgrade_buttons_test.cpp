// The upgrade panel: which unaffordable buttons get a free offer for a rewarded action (the
// config's limit and three a visit), a freed slot offered again, no offers below the level for
// ads or without a loaded advertisement, and the new player's bounce with its two stops.
#include "screens/menu/ui_menu_upgrade_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "tests/screens/menu/menu_upgrade_rig.h"

namespace {

using MenuUpgradeTest::Rig;
using MenuUpgradeTest::State;

struct Offers {
    State army, gear, castle;
};

void ExpectStates(const Rig& rig, const Offers& o) {
    EXPECT_EQ(rig.army->CurrentState(), o.army);
    EXPECT_EQ(rig.gear->CurrentState(), o.gear);
    EXPECT_EQ(rig.castle->CurrentState(), o.castle);
}

TEST(UIMenuUpgradeButtonsTest, TheConfigsLimitAndThreeAVisitDecideWhichUnaffordableButtonsGetAnOffer) {
    Rig rig;
    rig.balance->MaxAdsUpgradeForTime = 2;
    rig.scene->placesAtStep = {20, 22};
    rig.wallet->SetGold(0);
    rig.Build();
    // Army and gear take the two offers; the castle stays unaffordable.
    ExpectStates(rig, {State::Ads, State::Ads, State::NotEnoughMoney});

    // One advertisement upgrade on the army: still unaffordable, it takes its freed slot again.
    rig.army->TryUpgrade();
    rig.w.world.Step(1);
    EXPECT_EQ(rig.panel->countWatchedAds(), 1);
    ExpectStates(rig, {State::Ads, State::Ads, State::NotEnoughMoney});

    // A second offer taken on the army leaves it affordable: it gives up its slot, and with
    // 3 - 2 = 1 offer left, which the gear holds, the castle gets none.
    rig.wallet->SetGold(35);
    rig.army->TryUpgrade();
    rig.w.world.Step(1);
    EXPECT_EQ(rig.panel->countWatchedAds(), 2);
    ExpectStates(rig, {State::EnoughMoney, State::Ads, State::NotEnoughMoney});
    EXPECT_EQ(rig.panel->buttonsWithAds().size(), 1u) << "the gear holds the one slot left";

    // A third taken offer: no more this visit.
    rig.gear->TryUpgrade();
    rig.w.world.Step(1);
    EXPECT_EQ(rig.panel->countWatchedAds(), 3);
    rig.wallet->SetGold(0);
    rig.panel->UpdateButtonsView();
    ExpectStates(rig, {State::NotEnoughMoney, State::NotEnoughMoney, State::NotEnoughMoney});
    EXPECT_TRUE(rig.panel->buttonsWithAds().empty());
}

struct NoOfferCase {
    const char* name;
    int levelId;
    bool loaded;
    int maxAds;
};

TEST(UIMenuUpgradeButtonsTest, NoOfferBelowTheAdsLevelWithoutAnAdvertisementOrWithALimitBelowOne) {
    const NoOfferCase cases[] = {
        {"below the level for ads", 2, true, 2},
        {"no advertisement loaded", 5, false, 2},
        {"a limit of 0", 5, true, 0},
        {"a negative limit counts as 0", 5, true, -3},
    };
    for (const NoOfferCase& k : cases) {
        SCOPED_TRACE(k.name);
        Rig rig;
        rig.scene->levelId = k.levelId;
        rig.advertiser->loaded = k.loaded;
        rig.balance->MaxAdsUpgradeForTime = k.maxAds;
        rig.wallet->SetGold(0);
        Engine::LogCapture log;
        rig.Build();
        ExpectStates(rig, {State::NotEnoughMoney, State::NotEnoughMoney, State::NotEnoughMoney});
        EXPECT_EQ(log.ContainsFragment(Engine::LogLevel::Warning,
                                       "[UIMenuUpgradeButtons] MaxAdsUpgradeForTime is -3"),
                  k.maxAds < 0);
    }
}

TEST(UIMenuUpgradeButtonsTest, AnAdvertisementThatLoadsLaterBringsTheOffersAndOneThatGoesRefreshesTheButton) {
    Rig rig;
    rig.advertiser->loaded = false;
    rig.wallet->SetGold(0);
    rig.Build();
    ExpectStates(rig, {State::NotEnoughMoney, State::NotEnoughMoney, State::NotEnoughMoney});
    rig.advertiser->loaded = true;
    rig.advertiser->changed.Invoke(true);
    ExpectStates(rig, {State::Ads, State::Ads, State::NotEnoughMoney});
    // The reward service reports a change: the offered buttons look again at once.
    rig.advertiser->loaded = false;
    rig.rewards->updated.Invoke();
    EXPECT_EQ(rig.army->CurrentState(), State::NotEnoughMoney);
    EXPECT_EQ(rig.gear->CurrentState(), State::NotEnoughMoney);
}

struct BounceCase {
    const char* name;
    int levelInPack;
    int packId;
    int armyLevel;
    bool bounces;
};

TEST(UIMenuUpgradeButtonsTest, ANewPlayerSeesTheBounceOnTheSecondLevelOfTheFirstLandOrTheFirstOfALaterOne) {
    const BounceCase cases[] = {
        {"second level of the first land", 1, 0, 0, true},
        {"first level of the second land", 0, 1, 0, true},
        {"first level of the first land", 0, 0, 0, false},
        {"third level of the first land", 2, 0, 0, false},
        {"something upgraded", 1, 0, 1, false},
    };
    for (const BounceCase& k : cases) {
        SCOPED_TRACE(k.name);
        Rig rig;
        rig.scene->levelInPack = k.levelInPack;
        rig.scene->packId = k.packId;
        rig.economy->SetArmyLevel(k.armyLevel);
        rig.Build();
        rig.panel->TryBounceUpgradeButtons();
        EXPECT_EQ(rig.panel->bouncing(), k.bounces);
    }
}

TEST(UIMenuUpgradeButtonsTest, TheFirstUpgradeStopsTheBounceAtTheLoopsEndAndAFullCastleTapStopsItAtOnce) {
    Rig rig;
    rig.scene->levelInPack = 1;
    rig.scene->placesAtStep = {6, 8};
    rig.advertiser->loaded = false;
    rig.wallet->SetGold(60);
    rig.Build();
    rig.panel->TryBounceUpgradeButtons();
    ASSERT_TRUE(rig.panel->bouncing());
    // 1 s into the 3 s loop the army has bounced; the gear is next.
    rig.w.world.Step(60);
    rig.army->TryUpgrade();
    rig.w.world.Step(20);
    EXPECT_GT(rig.gear->transform().localScale().x, 1.0f) << "the loop plays out";
    rig.w.world.Step(88);
    EXPECT_TRUE(rig.panel->bouncing()) << "the castle's bounce ends the loop";
    rig.w.world.Step(16);
    EXPECT_FALSE(rig.panel->bouncing());
    for (Bowfolk::AMenuUpgradeButton* b : {static_cast<Bowfolk::AMenuUpgradeButton*>(rig.army),
                                           static_cast<Bowfolk::AMenuUpgradeButton*>(rig.gear),
                                           static_cast<Bowfolk::AMenuUpgradeButton*>(rig.castle)})
        EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);

    // A full castle: a tap on the army stops a new bounce at once.
    rig.scene->archers = 6;
    rig.economy->SetArmyLevel(0);
    rig.panel->UpdateButtonsView();
    ASSERT_EQ(rig.army->CurrentState(), State::Unavailable);
    rig.panel->TryBounceUpgradeButtons();
    rig.w.world.Step(40);
    ASSERT_TRUE(rig.panel->bouncing());
    rig.army->TryUpgrade();
    EXPECT_FALSE(rig.panel->bouncing());
    EXPECT_FLOAT_EQ(rig.army->transform().localScale().x, 1.0f);
}

}  // namespace
