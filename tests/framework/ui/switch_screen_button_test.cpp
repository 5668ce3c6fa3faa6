// The switch-screen button: a press closes every open screen and opens the screen of its key
// alone and shown; without a key it warns once per press and leaves the screens as they are.
#include "framework/ui/switch_screen_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/ui/screen_test_world.h"

namespace {

// A plain screen with one full-width button switching to `key`.
std::string SwitcherTemplate(const std::string& key) {
    return R"({ "name": "Switcher", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                               "sizeDelta": {"x": 0, "y": 0} } },
        { "type": "PlainScreen", "fields": {} } ],
      "children": [ { "name": "Go", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": {"x": 600, "y": 200} } },
        { "type": "Image", "fields": {} },
        { "type": "Button", "fields": { "targetGraphic": "Go" } },
        { "type": "SwitchScreenButton", "fields": { "screenKey": ")" +
           key + R"(" } } ] } ] })";
}

TEST(SwitchScreenButton, APressOpensTheScreenOfItsKeyAloneAndAnEmptyKeyOnlyWarns) {
    struct Case {
        std::string key;
        std::vector<std::string> stack;
        size_t warnings;
    };
    for (const Case& c :
         {Case{"OtherScreen", {"OtherScreen"}, 0}, Case{"", {"ClosablePopup", "Switcher"}, 1}}) {
        SCOPED_TRACE(c.key);
        ScreenTest::ScreenWorld w;
        w.Write("Switcher", SwitcherTemplate(c.key));
        Thornvale::UI::UIController& ui = w.Open();
        for (const char* key : {"ClosablePopup", "Switcher"}) {
            auto opened = ui.AddScreenAsync<Thornvale::UI::UIScreen>(key);
            ASSERT_TRUE(w.Await(opened)) << key;
            ui.ShowScreen(opened.Result());
        }
        w.world.Step(2);
        Engine::LogCapture log;
        ASSERT_TRUE(w.driver.Click("Switcher/Go"));
        w.world.Step(10);
        EXPECT_EQ(w.ScreenStack(), c.stack);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
        if (c.key.empty()) continue;
        Thornvale::UI::UIScreen* shown = nullptr;
        ASSERT_TRUE(ui.TryGetActiveScreen(shown));
        EXPECT_EQ(shown->gameObject().name(), "OtherScreen");
    }
}

}  // namespace
