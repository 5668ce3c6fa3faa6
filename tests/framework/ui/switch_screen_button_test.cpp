/*
 * Presses a button that opens a screen by its string key, first over a running main menu and then
 * with no key set. The fixture opens the menu through the controller, and the tests check which
 * screens are active or what was logged.
 */
#include "framework/ui/switch_screen_button.h"

#include <gtest/gtest.h>

#include "engine/scene/template_instantiator.h"
#include "framework/ui/ui_menu_screen.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

struct SwitchScreenButtonFixture : testing::Test {
    ScreenTest::ScreenWorld w;

    // The real main menu, opened alone as the level opens it.
    Thornvale::UI::UIController& OpenMenu() {
        Thornvale::UI::UIController& c = w.Open();
        Engine::Task<Thornvale::UI::UIMenuScreen*> menu =
            c.SwitchScreenToAsync<Thornvale::UI::UIMenuScreen>();
        EXPECT_TRUE(w.Await(menu));
        c.ShowScreen(menu.Result());
        // At 60 steps a second this is about 0.67 s for the menu to settle before a test goes on.
        w.world.Step(40);
        return c;
    }
};

TEST_F(SwitchScreenButtonFixture, AButtonOverTheMenuClosesItAndShowsTheScreenUnderItsKey) {
    // The gods screen's own classes live above this layer: a plain screen stands in under its key.
    w.Write("UI/Screens/UIGodsScreen", ScreenTest::ScreenTemplate("UIGodsScreen", "PlainScreen"));
    w.Write("Tests/GodsButton", R"({ "name": "OpenGodsButton", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": {"x": 200, "y": 120} } },
        { "type": "Image" }, { "type": "Button", "fields": { "targetGraphic": "." } },
        { "type": "SwitchScreenButton", "fields": { "button": ".", "screen": "UIGodsScreen" } } ] })");
    Thornvale::UI::UIController& c = OpenMenu();
    Engine::InstantiateOptions options;
    options.parent = &w.canvas->transform();
    // The test makes this button itself and not through the controller, so the container has to be
    // handed in by this hook.
    options.inject = [this](Engine::GameObject& root) { w.container.InjectGameObject(root); };
    ASSERT_NE(w.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Tests/GodsButton", options),
              nullptr);
    w.world.Step(1);
    ASSERT_TRUE(w.driver.Click("OpenGodsButton"));
    w.world.Step(40);
    ScreenTest::PlainScreen* gods = nullptr;
    EXPECT_TRUE(c.TryGetActiveScreen<ScreenTest::PlainScreen>(gods));
    Thornvale::UI::UIMenuScreen* menu = nullptr;
    // The menu must be gone from the active screens, not merely covered.
    EXPECT_FALSE(c.TryGetActiveScreen<Thornvale::UI::UIMenuScreen>(menu));
}

TEST_F(SwitchScreenButtonFixture, AButtonWithoutAKeyIsOneErrorAndOpensNothing) {
    OpenMenu();
    Engine::GameObject* holder = w.world.CreateGameObject("Bare");
    auto* button = holder->AddComponent<Thornvale::UI::SwitchScreenButton>();
    w.container.InjectGameObject(*holder);
    // The capture starts after the menu has opened, so the exact comparison below sees just what
    // Open logs.
    Engine::LogCapture log;
    button->Open();
    // Comparing the whole list proves a single error line; a second one would fail the test.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{"[SwitchScreenButton] 'Bare' cannot open screen '': no screen key"});
}

}  // namespace
