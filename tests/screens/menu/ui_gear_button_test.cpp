// The gear button's tier bar: each gear upgrade fills it, the last upgrade of a tier empties it,
// raises the tier and opens the tier popup with the archer's power before and after; once the
// popup has closed the archers change skin. The popup's task holds the button weakly, and the
// last tier keeps the bar full.
#include "screens/menu/ui_gear_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "screens/menu/ui_units_level_up_popup.h"
#include "tests/screens/menu/menu_upgrade_rig.h"

namespace {

using MenuUpgradeTest::Rig;
using MenuUpgradeTest::State;

// A missing bar gives -1, which lies outside the 0 to 1 the rows expect, so the comparison fails
// with a readable value instead of a null pointer being followed.
float SliderValue(Rig& rig) {
    Engine::GameObject* bar = rig.w.driver.Find("UpgradeTest/Panel/GearButton/Bar");
    return bar ? bar->GetComponent<Engine::Slider>()->value() : -1.0f;
}

// Waits up to 60 frames for the popup and leaves the pointer null when none becomes active. A row
// that expects no popup therefore runs the whole wait.
Bowfolk::UIUnitsLevelUpPopup* OpenPopup(Rig& rig) {
    Bowfolk::UIUnitsLevelUpPopup* popup = nullptr;
    rig.w.world.RunUntil([&] { return rig.w.controller->TryGetActiveScreen(popup); }, 60);
    return popup;
}

// barLevel and progress are the saved values before the tap, both counted from zero. The label and
// the slider show progress against the need of the tier reached after it, so 1 of 2 reads "1/2"
// and 0.5.
struct BarCase {
    const char* name;
    int barLevel;
    int progress;
    int barLevelAfter;
    int progressAfter;
    std::string label;  // after the upgrade; empty when hidden
    float slider;
    bool maxShown;
    bool popup;
};

TEST(UIGearButtonTest, EachGearUpgradeFillsTheTierBarAndTheLastOfATierRaisesTheTier) {
    // Tiers need 2 and then 3 upgrades; past them the bar is full.
    const BarCase cases[] = {
        {"first upgrade of the first tier", 0, 0, 0, 1, "1/2", 0.5f, false, false},
        {"one short of the first tier", 0, 1, 1, 0, "0/3", 0.0f, false, true},
        {"into the second tier", 1, 1, 1, 2, "2/3", 2.0f / 3.0f, false, false},
        {"the second tier completes: the last", 1, 2, 2, 0, "", 1.0f, true, true},
        {"past the last tier", 2, 0, 2, 0, "", 1.0f, true, false},
    };
    // In the second row progress 1 + 1 meets the need of 2, so the bar level goes to 1, progress
    // returns to 0 and the label already shows the next tier's "0/3". Completing the second tier
    // leaves no next need: the label hides and the slider stays at 1.
    for (const BarCase& k : cases) {
        SCOPED_TRACE(k.name);
        Rig rig;
        rig.advertiser->loaded = false;
        rig.economy->SetGearBarLevel(k.barLevel);
        rig.economy->SetGearBarProgress(k.progress);
        // Exactly the price of the first gear upgrade, which is why the wallet must read 0
        // afterwards.
        rig.wallet->SetGold(110);
        rig.Build();
        ASSERT_EQ(rig.gear->CurrentState(), State::EnoughMoney);
        rig.gear->TryUpgrade();
        // The gear level is kept apart from the bar level. It starts at the same value in each
        // row, whatever the tier, and goes up even when the bar is already full.
        EXPECT_EQ(rig.economy->GearLevel(), 1) << "the gear level rises in every tier";
        EXPECT_EQ(rig.wallet->Gold(), 0);
        EXPECT_EQ(rig.signals.front(), "Gear Coins 2");
        EXPECT_EQ(rig.economy->GearBarLevel(), k.barLevelAfter);
        EXPECT_EQ(rig.economy->GearBarProgress(), k.progressAfter);
        EXPECT_EQ(rig.Shown("Panel/GearButton/Bar/Label"), !k.label.empty());
        if (!k.label.empty()) {
            EXPECT_EQ(rig.Text("Panel/GearButton/Bar/Label"), k.label);
        }
        EXPECT_NEAR(SliderValue(rig), k.slider, 1e-5f);
        EXPECT_EQ(rig.Shown("Panel/GearButton/Bar/Max"), k.maxShown);
        // This comes last because it runs frames; the checks above read what the tap changed at
        // once.
        EXPECT_EQ(OpenPopup(rig) != nullptr, k.popup);
    }
}

TEST(UIGearButtonTest, TheTierPopupShowsTheNewTierAndPowersAndTheSkinChangesAfterItCloses) {
    Rig rig;
    rig.advertiser->loaded = false;
    // One short of the first tier's need of 2, so the single tap below completes the tier.
    rig.economy->SetGearBarProgress(1);
    rig.wallet->SetGold(110);
    rig.Build();
    rig.gear->TryUpgrade();
    Bowfolk::UIUnitsLevelUpPopup* popup = OpenPopup(rig);
    ASSERT_NE(popup, nullptr);
    rig.w.world.Step(40);
    EXPECT_EQ(rig.w.driver.Find("Popup_UnitsLevelUp/Panel/Tier")->GetComponent<Engine::Text>()->text(),
              "Tier 2");
    // 15 at the first template; 21.5 truncated at the second, the skin's last.
    EXPECT_EQ(
        rig.w.driver.Find("Popup_UnitsLevelUp/Panel/Power/Before")->GetComponent<Engine::Text>()->text(),
        "15");
    EXPECT_EQ(rig.w.driver.Find("Popup_UnitsLevelUp/Panel/Power/After")->GetComponent<Engine::Text>()->text(),
              "21");
    EXPECT_EQ(std::count(rig.signals.begin(), rig.signals.end(), "skin leveled up"), 0)
        << "not before it closes";
    // Read while the popup is still open, as its pointer is not used again after the close.
    const float delay = popup->afterCloseDelay();
    ASSERT_TRUE(rig.w.driver.Click("Popup_UnitsLevelUp/Panel/CloseButton"));
    // The close animation, then the popup's delay.
    const int frames = static_cast<int>(60.0f * (delay + 0.2f)) - 2;
    rig.w.world.Step(frames);
    EXPECT_EQ(rig.scene->calls, std::vector<std::string>{"gear"}) << "the delay has not passed yet";
    ASSERT_TRUE(rig.w.world.RunUntil([&] { return rig.gear->levelUp().IsCompleted(); }, 30));
    // The new skin must be in place before the effect plays, so the order of the calls matters as
    // well as their number.
    EXPECT_EQ(rig.scene->calls, (std::vector<std::string>{"gear", "refresh skin", "level up vfx"}));
    EXPECT_EQ(std::count(rig.signals.begin(), rig.signals.end(), "skin leveled up"), 1);
}

TEST(UIGearButtonTest, AMenuGoneBeforeTheTierPopupClosesStillGetsTheNewSkin) {
    Rig rig;
    rig.advertiser->loaded = false;
    rig.economy->SetGearBarProgress(1);
    rig.wallet->SetGold(110);
    rig.Build();
    rig.gear->TryUpgrade();
    ASSERT_NE(OpenPopup(rig), nullptr);
    // The button goes with the menu while the popup stays open. The rest of the work has to reach
    // the scene and the signal bus without it.
    Engine::Destroy(rig.root);
    rig.w.world.Step(2);
    rig.w.world.Step(30);
    ASSERT_TRUE(rig.w.driver.Click("Popup_UnitsLevelUp/Panel/CloseButton"));
    // A fixed run of frames, since the button whose levelUp() task could be awaited no longer
    // exists.
    rig.w.world.Step(120);
    EXPECT_EQ(rig.scene->calls, (std::vector<std::string>{"gear", "refresh skin", "level up vfx"}));
    EXPECT_EQ(std::count(rig.signals.begin(), rig.signals.end(), "skin leveled up"), 1);
}

// strengths holds one value per tier template and tier is a zero-based index into it, which may
// lie past the end.
struct PowerCase {
    const char* name;
    bool hasSkin;
    std::vector<float> strengths;
    int tier;
    int power;
};

TEST(UIGearButtonTest, ThePowerOfATierIsItsTemplatesHealthAndDamagePlusTheIncrementPastTheLast) {
    // A listed tier truncates its strength, 21.5 to 21. Past the end each further tier adds 5 to
    // the last one, so tier 3 after a last index of 1 gives 21 + 2 * 5 = 31. With an empty list
    // the count starts from a base of 0 and tier 2 is three increments up, 15. Without a skin the
    // listed strengths do not matter and the power is 0.
    const PowerCase cases[] = {
        {"a listed tier", true, {15.0f, 21.5f, 30.9f}, 1, 21},
        {"the last listed tier", true, {15.0f, 21.5f}, 1, 21},
        {"two tiers past the last", true, {15.0f, 21.5f}, 3, 21 + 2 * 5},
        {"no tier templates: the base template", true, {}, 2, 0 + 3 * 5},
        {"no skin", false, {15.0f}, 1, 0},
    };
    for (const PowerCase& k : cases) {
        SCOPED_TRACE(k.name);
        Rig rig;
        rig.scene->hasSkin = k.hasSkin;
        rig.scene->tierStrength = k.strengths;
        rig.Build();
        EXPECT_EQ(rig.gear->GetPowerForBarLevel(k.tier), k.power);
    }
}

}  // namespace
