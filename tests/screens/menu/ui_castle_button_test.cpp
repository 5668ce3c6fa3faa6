// The castle button: at its last step (or without a castle) it shows the top level and says so
// on a tap; below it a tap builds the next step for its price, and the info line tells how many
// unit places that step adds.
#include "screens/menu/ui_castle_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/menu/menu_upgrade_rig.h"

namespace {

using MenuUpgradeTest::Rig;
using MenuUpgradeTest::State;

struct CastleCase {
    const char* name;
    bool hasCastle;
    std::vector<int> placesAtStep;
    int castleLevel;
    int gold;
    State state;
    std::string info;  // the info line's highlight
    std::vector<std::string> letterings;
    std::vector<std::string> calls;
};

TEST(UICastleButtonTest, TheNextStepItsPlacesAndATapInEachState) {
    const CastleCase cases[] = {
        {"first step, gold for it", true, {4, 7, 9}, 0, 140, State::EnoughMoney, "+3", {}, {"castle"}},
        {"second step, too little gold",
         true,
         {4, 7, 9},
         1,
         100,
         State::NotEnoughMoney,
         "+2",
         {"Not enough money"},
         {}},
        {"at the last step", true, {4, 7, 9}, 2, 5000, State::MaxLevel, "", {"Max upgrade"}, {}},
        // A castle without modules has no step to build.
        {"no modules", true, {}, 0, 5000, State::MaxLevel, "", {"Max upgrade"}, {}},
        {"no castle", false, {4, 7}, 0, 5000, State::MaxLevel, "", {"Max upgrade"}, {}},
    };
    for (const CastleCase& k : cases) {
        SCOPED_TRACE(k.name);
        Rig rig;
        rig.advertiser->loaded = false;
        rig.scene->hasCastle = k.hasCastle;
        rig.scene->placesAtStep = k.placesAtStep;
        rig.economy->SetCastleLevel(k.castleLevel);
        rig.wallet->SetGold(k.gold);
        rig.Build();
        EXPECT_EQ(rig.castle->CurrentState(), k.state);
        EXPECT_EQ(rig.Text("Panel/CastleButton/Level"), "LVL " + std::to_string(k.castleLevel + 1));
        EXPECT_EQ(rig.Shown("Panel/CastleButton/Info"), !k.info.empty());
        if (!k.info.empty()) {
            EXPECT_EQ(rig.Text("Panel/CastleButton/Info/Label"),
                      "<color=#FFD43B>" + k.info + "</color> more");
        }
        EXPECT_EQ(rig.Shown("Panel/CastleButton/Cost"), k.state != State::MaxLevel);
        rig.castle->TryUpgrade();
        rig.w.world.Step(1);
        EXPECT_EQ(rig.Letterings(), k.letterings);
        EXPECT_EQ(rig.scene->calls, k.calls);
        if (!k.calls.empty()) {
            EXPECT_EQ(rig.wallet->Gold(), k.gold - 140);
            EXPECT_EQ(rig.signals, std::vector<std::string>{"Castle Coins 2"});
            EXPECT_EQ(rig.Text("Panel/CastleButton/Level"), "LVL 2") << "the panel refreshed after the step";
        } else {
            EXPECT_EQ(rig.wallet->Gold(), k.gold);
        }
    }
}

TEST(UICastleButtonTest, TheInfoLineHidesWhenTheConfigTurnsItOff) {
    Rig rig;
    rig.features->UpgradeButtonsInfoEnabled = false;
    rig.scene->placesAtStep = {4, 7};
    rig.Build();
    EXPECT_FALSE(rig.Shown("Panel/CastleButton/Info"));
    EXPECT_FALSE(rig.Shown("Panel/ArmyButton/Info"));
    EXPECT_FALSE(rig.Shown("GoldButton/Info"));
}

}  // namespace
