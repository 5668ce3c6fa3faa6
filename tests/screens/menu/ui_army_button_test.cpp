// The army button: its state over a castle's places and the castle button's state, what a tap
// does in each, two taps with gold for one, and the advertisement upgrade's one or two archers.
#include "screens/menu/ui_army_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/menu/menu_upgrade_rig.h"

namespace {

using MenuUpgradeTest::Rig;
using MenuUpgradeTest::State;

// Gold, archers and castle level are the values before the tap, and both states are read before it
// too. tapReason also picks the branch of checks: empty means the tap must buy, any other text
// means it must be refused with that lettering.
struct StateCase {
    const char* name;
    // Indexed by castle level: {4, 6} at level 0 gives 4 places with one step left. A level at the
    // last index, such as 1 in {8, 10}, leaves the castle nothing to build.
    std::vector<int> placesAtStep;
    int castleLevel;
    int archers;
    int gold;
    State army;
    State castle;
    // The tap's lettering; empty for a tap that buys.
    std::string tapReason;
    int archersAfterTap;
};

TEST(UIArmyButtonTest, TheStateFollowsThePlacesTheWalletAndTheCastleAndATapDoesWhatItSays) {
    // The first two rows pin the price from both sides: 30 gold buys, 29 does not. The two full
    // rows share State::Unavailable but not the lettering, because a tap names missing gold before
    // missing places: 10 gold gives "Not enough money", 30 gives the castle hint.
    const StateCase cases[] = {
        {"a free place, gold for it", {4, 6}, 0, 3, 30, State::EnoughMoney, State::NotEnoughMoney, "", 4},
        {"a free place, too little gold",
         {4, 6},
         0,
         3,
         29,
         State::NotEnoughMoney,
         State::NotEnoughMoney,
         "Not enough money",
         3},
        // 10 places, 10 archers, the castle can still grow.
        {"castle full, gold for an archer",
         {10, 12},
         0,
         10,
         30,
         State::Unavailable,
         State::NotEnoughMoney,
         "No places for units. Upgrade castle",
         10},
        {"castle full, too little gold",
         {10, 12},
         0,
         10,
         10,
         State::Unavailable,
         State::NotEnoughMoney,
         "Not enough money",
         10},
        // The castle's last step is built: the army is at its top too.
        {"castle full at its last step",
         {8, 10},
         1,
         10,
         500,
         State::MaxLevel,
         State::MaxLevel,
         "Max upgrade",
         10},
    };
    for (const StateCase& k : cases) {
        SCOPED_TRACE(k.name);
        Rig rig;
        rig.scene->placesAtStep = k.placesAtStep;
        rig.economy->SetCastleLevel(k.castleLevel);
        rig.scene->archers = k.archers;
        rig.wallet->SetGold(k.gold);
        // With an advertisement ready a button short of gold can stand in State::Ads, as the
        // advertisement test below relies on, and that would hide the gold states wanted here.
        rig.advertiser->loaded = false;
        rig.Build();
        EXPECT_EQ(rig.army->CurrentState(), k.army);
        EXPECT_EQ(rig.castle->CurrentState(), k.castle);
        EXPECT_EQ(rig.Shown("Panel/ArmyButton/MaxLevel"), k.army == State::MaxLevel);
        // The label holds at "LVL 1" while the rows start with 3 or 10 archers, so it does not
        // come from the scene's archer count.
        EXPECT_EQ(rig.Text("Panel/ArmyButton/Level"), "LVL 1");
        rig.army->TryUpgrade();
        rig.w.world.Step(1);
        EXPECT_EQ(rig.scene->archers, k.archersAfterTap);
        if (k.tapReason.empty()) {
            EXPECT_TRUE(rig.Letterings().empty());
            EXPECT_EQ(rig.wallet->Gold(), k.gold - 30);
            // The number is the level reached: the button stood at level 1 and one purchase makes
            // it 2.
            EXPECT_EQ(rig.signals, std::vector<std::string>{"Army Coins 2"});
        } else {
            EXPECT_EQ(rig.Letterings(), std::vector<std::string>{k.tapReason});
            EXPECT_EQ(rig.wallet->Gold(), k.gold) << "a refused tap spends nothing";
            EXPECT_TRUE(rig.signals.empty());
        }
    }
}

TEST(UIArmyButtonTest, TwoTapsInOneFrameWithGoldForOneBuyOnceAndSayWhyTheSecondDoesNot) {
    Rig rig;
    rig.scene->placesAtStep = {6, 8};
    // 45 pays one price of 30 and leaves 15. Six places with one archer still have room, so gold
    // is the only reason left to refuse the second tap.
    rig.wallet->SetGold(45);
    rig.advertiser->loaded = false;
    rig.Build();
    ASSERT_EQ(rig.army->CurrentState(), State::EnoughMoney);
    rig.army->TryUpgrade();
    // No frame runs between the taps, so the second must already see the state and the gold the
    // first one left behind.
    rig.army->TryUpgrade();
    EXPECT_EQ(rig.scene->archers, 1);
    EXPECT_EQ(rig.wallet->Gold(), 15);
    EXPECT_EQ(rig.wallet->spends, 1);
    EXPECT_EQ(rig.signals, std::vector<std::string>{"Army Coins 2"});
    EXPECT_EQ(rig.army->CurrentState(), State::NotEnoughMoney);
    rig.w.world.Step(1);
    EXPECT_EQ(rig.Letterings(), std::vector<std::string>{"Not enough money"});
}

TEST(UIArmyButtonTest, AStaleGoldStateThatTheWalletRefusesChangesNothingAndLooksAgain) {
    Rig rig;
    rig.scene->placesAtStep = {6, 8};
    rig.wallet->SetGold(30);
    rig.Build();
    ASSERT_EQ(rig.army->CurrentState(), State::EnoughMoney);
    // The gold goes elsewhere without the panel refreshing.
    rig.wallet->SetGold(20);
    // The button still believes in EnoughMoney here, so the tap gets as far as paying and the
    // refusal has to come from the wallet. The archer and the signal must therefore wait for a
    // successful payment.
    rig.army->TryUpgrade();
    EXPECT_EQ(rig.scene->archers, 0);
    EXPECT_TRUE(rig.signals.empty()) << "no upgrade is reported without a payment";
    EXPECT_EQ(rig.army->CurrentState(), State::NotEnoughMoney);
    EXPECT_EQ(rig.wallet->Gold(), 20);
}

struct AdCase {
    const char* name;
    int places;
    int archers;
    int archersAfter;
    // Whether the button's "Two" node shows. It must agree with the archers really added: 4 of 5
    // places taken leaves room for one and no badge, 4 of 6 leaves room for two.
    bool badge;
};

TEST(UIArmyButtonTest, AnAdvertisementUpgradeAddsTwoArchersWhenTwoPlacesAreFreeElseOne) {
    const AdCase cases[] = {
        {"one free place", 5, 4, 5, false},
        {"two free places", 6, 4, 6, true},
        {"many free places", 10, 2, 4, true},
    };
    for (const AdCase& k : cases) {
        SCOPED_TRACE(k.name);
        Rig rig;
        // The first entry holds the places in force; the larger second one leaves the castle a
        // step to build.
        rig.scene->placesAtStep = {k.places, k.places + 2};
        rig.scene->archers = k.archers;
        // With no gold the upgrade can only come from the advertisement, and the wallet still at 0
        // in the end shows that nothing was charged.
        rig.wallet->SetGold(0);
        rig.Build();
        ASSERT_EQ(rig.army->CurrentState(), State::Ads);
        EXPECT_EQ(rig.Text("Panel/ArmyButton/Cost"), "FREE");
        EXPECT_EQ(rig.Shown("Panel/ArmyButton/Two"), k.badge);
        rig.army->TryUpgrade();
        rig.w.world.Step(1);
        EXPECT_EQ(rig.rewards->asked, std::vector<std::string>{"menu_screen_free_army"});
        EXPECT_EQ(rig.scene->archers, k.archersAfter);
        EXPECT_EQ(rig.panel->countWatchedAds(), 1);
        // Each archer added counts as one level from level 1: going from 4 to 6 archers gives 6 -
        // 4 + 1 = 3, hence "Army Free 3".
        EXPECT_EQ(rig.signals.back(), "Army Free " + std::to_string(k.archersAfter - k.archers + 1));
        EXPECT_EQ(rig.wallet->Gold(), 0);
    }
}

}  // namespace
