// The feature announcement from its shipped template, as the player meets it over the menu: the
// feature's name in its highlight colour and the rest of the line read on the popup's panel.
#include "meta/features/ui/ui_feature_unlock_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/text/font_library.h"
#include "engine/scene/component_registry.h"
#include "meta/meta_registration.h"
#include "tests/engine/ui/screen_legibility.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Bowfolk::UIFeatureUnlockPopup;

TEST(UIFeatureUnlockPopup, TheFeaturesNameAndTheHeaderReadOnThePanel) {
    ScreenTest::ScreenWorld w;
    Bowfolk::RegisterMetaComponents(Engine::ComponentRegistry::Of(w.world));
    Thornvale::UI::UIController& ui = w.Open();
    auto opening = ui.AddScreenAsync<UIFeatureUnlockPopup>();
    ASSERT_TRUE(w.Await(opening, 60));
    UIFeatureUnlockPopup* popup = opening.Result();
    ASSERT_NE(popup, nullptr);
    popup->Setup("feature_shop", "Shop");
    ui.ShowScreen(popup);
    w.world.Step(30);  // the panel's pop-in

    Engine::FontLibrary fonts(TestSupport::DataSource());
    ScreenLegibility::SpritePixels sprites(TestSupport::DataSource());
    const ScreenLegibility::Inspection read = ScreenLegibility::Inspect(w.world, fonts, sprites);
    EXPECT_TRUE(read.overlaps.empty()) << ScreenLegibility::Describe(read.overlaps);
    const ScreenLegibility::Reading* title = read.Find("Popup_FeatureUnlock/Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Shop unlocked!");
    const ScreenLegibility::Reading* header = read.Find("Popup_FeatureUnlock/Panel/Header");
    ASSERT_NE(header, nullptr);
    for (const ScreenLegibility::Reading* text : {title, header})
        EXPECT_GE(text->contrast, ScreenLegibility::kMinimumContrast) << ScreenLegibility::Describe({*text});
}

}  // namespace
