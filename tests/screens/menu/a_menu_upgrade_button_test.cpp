// What every upgrade button shares: the look of each state, the input block of a tap, and the
// rewarded path (a closed advertisement grants nothing, a Davizer held shows on the coin, no
// reward at all puts up the network problem popup).
#include "screens/menu/a_menu_upgrade_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/contracts/currencies.h"
#include "engine/ui/image.h"
#include "framework/ui/network_problem_popup.h"
#include "tests/screens/menu/menu_upgrade_rig.h"

namespace {

using MenuUpgradeTest::Result;
using MenuUpgradeTest::Rig;
using MenuUpgradeTest::State;

// One row of the look test: the wallet and advertiser settings that go in, then the state, label
// texts, sprite names and tint expected out. At a price of 110, holding exactly 110 already counts
// as enough, while 100 does not.
struct LookCase {
    const char* name;
    int gold;
    bool loaded;
    int davizer;
    State state;
    std::string cost;
    std::string coin;
    std::string background;
    bool redCost;
};

TEST(AMenuUpgradeButtonTest, EachStateHasItsPriceCoinBackgroundAndColour) {
    const LookCase cases[] = {
        {"enough gold", 110, false, 0, State::EnoughMoney, "110", "coin", "face", false},
        {"too little gold", 100, false, 0, State::NotEnoughMoney, "110", "coin", "face_grey", true},
        {"an offer for an advertisement", 0, true, 0, State::Ads, "FREE", "ad", "face", false},
        {"an offer paid with a Davizer", 0, true, 1, State::Ads, "FREE", "davizer", "face", false},
    };
    for (const LookCase& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh rig for each row, so no balance, saved level or built button carries over from
        // the row before.
        Rig rig;
        // Everything is set before Build, because Build does the only refresh in this test and
        // setting these fields raises no event.
        rig.wallet->SetGold(k.gold);
        rig.wallet->balances["Davizer"] = k.davizer;
        rig.advertiser->loaded = k.loaded;
        rig.Build();
        EXPECT_EQ(rig.gear->CurrentState(), k.state);
        EXPECT_EQ(rig.Text("Panel/GearButton/Cost"), k.cost);
        // The label counts from one while the save counts from zero, so level 0 reads LVL 1.
        EXPECT_EQ(rig.Text("Panel/GearButton/Level"), "LVL 1") << "a saved level of 0";
        Engine::GameObject* button = rig.w.driver.Find("UpgradeTest/Panel/GearButton");
        EXPECT_EQ(button->GetComponent<Engine::Image>()->spriteName(), k.background);
        EXPECT_EQ(rig.w.driver.Find("UpgradeTest/Panel/GearButton/Coin")
                      ->GetComponent<Engine::Image>()
                      ->spriteName(),
                  k.coin);
        // The tint is judged by its green channel: a white label has green at 1, a red one falls
        // below half.
        const Engine::Color cost = rig.gear->CostLabel()->color();
        EXPECT_EQ(cost.g < 0.5f, k.redCost);
        const Engine::Color icon =
            rig.w.driver.Find("UpgradeTest/Panel/GearButton/Icon")->GetComponent<Engine::Image>()->color();
        EXPECT_EQ(icon.r < 1.0f, k.state == State::NotEnoughMoney) << "grey only when it cannot buy";
    }
}

// One row of the rewarded path: what the reward service answers and whether the network is up,
// then the gear level and popup that must follow.
struct RewardCase {
    const char* name;
    bool available;
    Result result;
    bool online;
    int gearLevel;
    bool networkPopup;
};

TEST(AMenuUpgradeButtonTest, ATapOnAnOfferUpgradesOnlyForAWatchedOrDavizerPaidAction) {
    const RewardCase cases[] = {
        {"watched", true, Result::Watched, true, 1, false},
        {"paid with a Davizer", true, Result::UseDavizer, true, 1, false},
        {"closed early", true, Result::Closed, true, 0, false},
        {"nothing to show, online", false, Result::Watched, true, 0, true},
        // Offline the no-internet popup is up instead, and nothing more.
        {"nothing to show, offline", false, Result::Watched, false, 0, false},
    };
    for (const RewardCase& k : cases) {
        SCOPED_TRACE(k.name);
        Rig rig;
        rig.wallet->SetGold(0);
        rig.Build();
        // No gold and an advertiser loaded by default give the offer; without that state the tap
        // below would test another path.
        ASSERT_EQ(rig.gear->CurrentState(), State::Ads);
        rig.rewards->available = k.available;
        rig.rewards->result = k.result;
        rig.w.internet->online = k.online;
        rig.gear->TryUpgrade();
        // The reward's answer is ready at once, but the steps leave frames for what follows it and
        // for a popup to come up.
        rig.w.world.Step(30);
        EXPECT_EQ(rig.economy->GearLevel(), k.gearLevel);
        // The upgrade must not touch the wallet, whichever way the offer ends.
        EXPECT_EQ(rig.wallet->Gold(), 0);
        // The service may be asked only when it has something to give, since the fake would hand
        // out its result even when unavailable.
        EXPECT_EQ(rig.rewards->asked.size(), k.available ? 1u : 0u);
        Thornvale::UI::NetworkProblemPopup* popup = nullptr;
        // The type of the out pointer chooses which screen is looked for, so another popup on top
        // does not count as this one.
        EXPECT_EQ(rig.w.controller->TryGetActiveScreen(popup), k.networkPopup);
        if (k.gearLevel == 0) {
            EXPECT_EQ(rig.gear->CurrentState(), State::Ads) << "the offer stays";
        }
    }
}

}  // namespace
