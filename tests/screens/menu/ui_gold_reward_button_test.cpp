// The gold reward button stands without a panel: after each of its upgrades and each change of
// the wallet it shows the next price and state itself, so repeated taps pay each price once and stop when the
// gold runs out; its signal follows a payment only, with level 0 in both paths.
#include "screens/menu/ui_gold_reward_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/menu/menu_upgrade_rig.h"

namespace {

using MenuUpgradeTest::Rig;
using MenuUpgradeTest::State;

TEST(UIGoldRewardButtonTest, RepeatedTapsPayEachNewPriceAndStopWhenTheGoldIsShort) {
    Rig rig;
    // 75 for the first upgrade, 95 for the second, 125 for the third.
    rig.wallet->SetGold(75 + 95 + 10);
    rig.Build();
    ASSERT_EQ(rig.Text("GoldButton/Cost"), "75");
    for (int tap = 0; tap < 4; ++tap) rig.gold->TryUpgrade();
    EXPECT_EQ(rig.economy->KillRewardLevel(), 2);
    EXPECT_EQ(rig.wallet->Gold(), 10);
    EXPECT_EQ(rig.wallet->spends, 2);
    EXPECT_EQ(rig.signals, (std::vector<std::string>{"GoldReward Coins 0", "GoldReward Coins 0"}));
    EXPECT_EQ(rig.gold->CurrentState(), State::NotEnoughMoney);
    EXPECT_EQ(rig.Text("GoldButton/Cost"), "125");
    EXPECT_EQ(rig.Text("GoldButton/Level"), "LVL 3");
    rig.w.world.Step(1);
    EXPECT_EQ(rig.Letterings(), (std::vector<std::string>{"Not enough money", "Not enough money"}));

    // Gold earned elsewhere: the button looks again by itself.
    rig.wallet->Add(
        Thornvale::Wallet::Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gold>(), 115));
    EXPECT_EQ(rig.gold->CurrentState(), State::EnoughMoney);
    EXPECT_EQ(rig.Text("GoldButton/Cost"), "125");
}

TEST(UIGoldRewardButtonTest, AnAdvertisementUpgradeIsFreeAndReportsLevelZero) {
    Rig rig;
    rig.wallet->SetGold(0);
    rig.Build();
    rig.gold->SetAdsState({});
    rig.gold->TryUpgrade();
    rig.w.world.Step(1);
    EXPECT_EQ(rig.rewards->asked, std::vector<std::string>{"menu_screen_free_gold_reward"});
    EXPECT_EQ(rig.scene->calls, std::vector<std::string>{"kill reward 1"});
    EXPECT_EQ(rig.signals, std::vector<std::string>{"GoldReward Free 0"});
    EXPECT_EQ(rig.gold->CurrentState(), State::NotEnoughMoney) << "it looked again after the upgrade";
}

}  // namespace
