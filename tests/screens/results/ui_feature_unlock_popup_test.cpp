// The feature announcement from its shipped template, as the player meets it over the menu: the
// feature's name in its highlight colour on the panel, the padlock's shake, and the close that
// comes by itself, even with the game's time stopped.
#include "screens/results/ui_feature_unlock_popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/text/font_library.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "screens/screens_registration.h"
#include "tests/engine/ui/screen_legibility.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Bowfolk::UIFeatureUnlockPopup;

// Plays the feature popup in a test world and checks what stands on the panel, how the padlock
// moves and when the popup leaves. The rig registers the screen components before it opens the
// world. Its Open method waits for the screen, calls Setup and then shows it, so the entrance
// begins with icon and name in place. It returns null if the screen does not arrive, so the tests
// assert the pointer before they step the world.
struct PopupRig {
    PopupRig() {
        Bowfolk::RegisterScreensComponents(Engine::ComponentRegistry::Of(w.world));
        ui = &w.Open();
    }
    UIFeatureUnlockPopup* Open(const std::string& icon, const std::string& name) {
        auto opening = ui->AddScreenAsync<UIFeatureUnlockPopup>();
        if (!w.Await(opening, 60)) return nullptr;
        UIFeatureUnlockPopup* popup = opening.Result();
        if (!popup) return nullptr;
        popup->Setup(icon, name);
        ui->ShowScreen(popup);
        return popup;
    }
    Engine::Transform* Find(UIFeatureUnlockPopup& popup, const char* path) const {
        return popup.transform().Find(path);
    }

    ScreenTest::ScreenWorld w;
    Thornvale::UI::UIController* ui = nullptr;
};

TEST(UIFeatureUnlockPopup, TheFeaturesNameAndTheHeaderReadOnThePanelOnceTheLockHasOpened) {
    PopupRig rig;
    UIFeatureUnlockPopup* popup = rig.Open("feature_shop", "Shop");
    ASSERT_NE(popup, nullptr);
    rig.w.world.Step(100);  // the dimming, the shake and the pop-in

    Engine::FontLibrary fonts(TestSupport::DataSource());
    ScreenLegibility::SpritePixels sprites(TestSupport::DataSource());
    // Inspects the world as it stands now, so the entrance must have been stepped through first;
    // its paths start at the screen's name, while those of the rig's Find start below the popup.
    const ScreenLegibility::Inspection read = ScreenLegibility::Inspect(rig.w.world, fonts, sprites);
    EXPECT_TRUE(read.overlaps.empty()) << ScreenLegibility::Describe(read.overlaps);
    const ScreenLegibility::Reading* title = read.Find("Popup_FeatureUnlock/Panel/Title");
    ASSERT_NE(title, nullptr);
    // The reading holds the visible words without the colour tags, which the Text component itself
    // keeps, as the test with the empty name shows.
    EXPECT_EQ(title->text, "Shop unlocked!");
    const ScreenLegibility::Reading* header = read.Find("Popup_FeatureUnlock/Panel/Header");
    ASSERT_NE(header, nullptr);
    for (const ScreenLegibility::Reading* text : {title, header})
        EXPECT_GE(text->contrast, ScreenLegibility::kMinimumContrast) << ScreenLegibility::Describe({*text});
    auto* lock =
        rig.Find(*popup, "Panel/IconContainer/Lock")->gameObject().GetComponent<Engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(lock->alpha(), 0.0f) << "the padlock has faded";
    EXPECT_TRUE(rig.Find(*popup, "Panel/IconContainer/Sparks")->gameObject().activeSelf());
}

// Four there-and-back pairs: eight turning points, alternating sides, before the padlock settles
// straight; the name stays hidden (scale 0) while it shakes.
TEST(UIFeatureUnlockPopup, ThePadlockShakesEightTimesBeforeItSettles) {
    PopupRig rig;
    UIFeatureUnlockPopup* popup = rig.Open("feature_shop", "Shop");
    ASSERT_NE(popup, nullptr);
    Engine::Transform* lock = rig.Find(*popup, "Panel/IconContainer/Lock");
    Engine::Transform* name = rig.Find(*popup, "Panel/Title");
    // Folds angles above 180 to the negative side, so 350 reads as -10. A swing through the
    // upright then changes sign smoothly instead of jumping by 360.
    auto angle = [&] {
        float z = lock->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    int turns = 0, lastSign = 0;
    float previous = angle();
    int direction = 0;
    bool nameHiddenWhileShaking = true;
    // The frame limit, four seconds at 60 a second, ends the loop even if the automatic close
    // never starts.
    for (int frame = 0; frame < 240 && !popup->autoCloseStarted(); ++frame) {
        rig.w.world.Step(1);
        const float now = angle();
        // Changes within a thousandth count as standing still, so rounding noise cannot pass for a
        // reversal.
        const int moving = now > previous + 1e-3f ? 1 : now < previous - 1e-3f ? -1 : 0;
        if (moving != 0 && direction != 0 && moving != direction) {
            ++turns;
            // A reversal shows one frame late, so the peak is the previous angle. For 0, 6, 12, 8
            // the turn is noticed at 8 and its side is taken from 12.
            const int side = previous > 0 ? 1 : -1;
            // Passes at the first turn, because lastSign starts at 0 and a side is 1 or -1.
            EXPECT_NE(side, lastSign) << "the turns alternate sides";
            lastSign = side;
            if (name->localScale().x > 1e-3f) nameHiddenWhileShaking = false;
        }
        // A pause leaves the last direction in place, so a reversal after a short rest is still
        // counted.
        if (moving != 0) direction = moving;
        previous = now;
    }
    EXPECT_EQ(turns, 8);
    EXPECT_NEAR(angle(), 0.0f, 1e-3f);
    EXPECT_TRUE(nameHiddenWhileShaking);
    EXPECT_TRUE(popup->autoCloseStarted());
}

TEST(UIFeatureUnlockPopup, AFeatureWithoutDataShowsNoIconAndAnEmptyName) {
    PopupRig rig;
    UIFeatureUnlockPopup* popup = rig.Open("", "");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(rig.Find(*popup, "Panel/IconContainer/Icon")->gameObject().activeSelf());
    // Reads the raw text with its markup: an empty name leaves an empty pair of tags, and the rest
    // of the sentence stays.
    EXPECT_EQ(rig.Find(*popup, "Panel/Title")->gameObject().GetComponent<Engine::Text>()->text(),
              "<color=yellow></color> unlocked!");
}

// The notice must never hang over a paused game: its timer runs on unscaled time.
TEST(UIFeatureUnlockPopup, TheAutoCloseComesWithTheGamesTimeStopped) {
    PopupRig rig;
    UIFeatureUnlockPopup* popup = rig.Open("feature_shop", "Shop");
    ASSERT_NE(popup, nullptr);
    // Reads null once the popup is destroyed, while the raw pointer would dangle, so the last
    // check goes through this handle.
    const Engine::Ref<UIFeatureUnlockPopup> held(popup);
    int closed = 0;
    Engine::Connection c = popup->OnClosed().Subscribe([&] { ++closed; });
    // Time still runs at normal speed here, so the entrance can play up to the start of the timer;
    // time is stopped only after that.
    rig.w.world.RunUntil([&] { return popup->autoCloseStarted(); }, 240);
    ASSERT_TRUE(popup->autoCloseStarted());
    rig.w.world.time().SetTimeScale(0.0f);
    // The delay is rounded up to whole frames with half a second to spare: 1.5 s would give 90 +
    // 30 = 120 steps.
    rig.w.world.Step(static_cast<int>(std::ceil(popup->autoCloseDelay() * 60.0f)) + 30);
    rig.w.world.time().SetTimeScale(1.0f);
    rig.w.world.Step(30);  // the close animation runs on game time
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(held.Get()) << "the popup is gone after its close animation";
}

}  // namespace
