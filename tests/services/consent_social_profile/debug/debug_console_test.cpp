#include "services/consent_social_profile/debug/debug_console.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/services/consent_social_profile/debug/debug_panel_world.h"

namespace {

using namespace DebugPanelTesting;

// A bottom inset over 40 pixels is cut to 40, the top edge staying where the safe area has it.
TEST(DebugSafeAreaFit, CutsADeepBottomInsetToFortyPixels) {
    struct Case {
        Engine::Rect safeArea;
        Engine::Vector2 min, max;
    };
    const float w = 1000.0f, h = 2000.0f;
    const Case cases[] = {
        {{0, 100, 1000, 1800}, {0, 40 / h}, {1, 1900 / h}},  // 60 pixels taller than the safe area
        {{0, 20, 1000, 1900}, {0, 20 / h}, {1, 1920 / h}},   // the safe area itself
        {{50, 0, 900, 2000}, {50 / w, 0}, {950 / w, 1}},     // side insets only
    };
    for (const Case& c : cases) {
        const SafeAreaAnchors a = FitToSafeArea(c.safeArea, w, h);
        EXPECT_FLOAT_EQ(a.min.x, c.min.x);
        EXPECT_FLOAT_EQ(a.min.y, c.min.y);
        EXPECT_FLOAT_EQ(a.max.x, c.max.x);
        EXPECT_FLOAT_EQ(a.max.y, c.max.y);
    }
}

TEST(DebugConsole, ThePopUpShowsTheWindowWithTheNewestLinesFittedToTheSafeArea) {
    DebugPanelWorld d;
    d.container.Bind<DebugConsoleLog>().FromInstance(std::make_shared<DebugConsoleLog>(3));
    d.w.input().SetSafeArea({0, 100, 1080, 1720});
    d.PlaceTools();
    EXPECT_FALSE(d.ui.Find("DebugTools/ConsoleWindow", false)->activeSelf());
    Engine::Log::Info("[Test] one");
    Engine::Log::Warning("[Test] two");
    Engine::Log::Error("[Test] three");
    Engine::Log::Info("[Test] four");
    ASSERT_TRUE(d.ui.Click("DebugTools/ConsolePopUp"));
    EXPECT_EQ(d.ui.ReadText("DebugTools/ConsoleWindow/Lines"),
              "[W] [Test] two\n[E] [Test] three\n[I] [Test] four");
    auto* rect = d.ui.Find("DebugTools/ConsoleWindow")->GetComponent<Engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 40.0f / 1920.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 1820.0f / 1920.0f);
    ASSERT_TRUE(d.ui.Click("DebugTools/ConsolePopUp"));
    EXPECT_FALSE(d.ui.Find("DebugTools/ConsoleWindow", false)->activeSelf());
}

// What a release build does with the tools a scene carries: the button and the console remove
// themselves before anything can open them, and no option is kept.
TEST(DebugConsole, AReleaseRegistryLeavesNoButtonNoConsoleAndNoOption) {
    DebugPanelWorld d({"Game"}, false);
    std::vector<float> reported;
    auto scale = std::make_shared<FloatOption>();
    scale->Name = "Time Scale";
    scale->OnValueChanged = [&](float v) { reported.push_back(v); };
    d.router->AddOption(scale);
    d.PlaceTools();
    EXPECT_FALSE(d.ui.Exists("DebugTools"));
    EXPECT_FALSE(d.ui.Exists("DebugButton"));
    EXPECT_TRUE(d.world.FindObjectsOfType<DebugButton>(true).empty());
    EXPECT_TRUE(d.floats->Options.empty());
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(d.prefs->HasKey("local:Time Scale"));
}

}  // namespace
