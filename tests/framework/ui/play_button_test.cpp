/*
 * Presses play in the real main menu and watches both ends: how often the level was started and
 * whether the screen's blocking panel is active. The level reaches the menu through a provider in
 * the container, which can be left empty to test the case without a level.
 */
#include "framework/ui/play_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/commands/provider.h"
#include "framework/ui/i_level_starter.h"
#include "framework/ui/ui_menu_screen.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

// The battle scene's level as the menu sees it: a scene object that starts when asked.
struct CountingLevel final : Engine::Component, Thornvale::UI::ILevelStarter {
    // Counted, not flagged, so that a second start would show.
    int starts = 0;
    void StartLevel() override { ++starts; }
};

struct PlayButtonFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    CountingLevel& level = *w.world.CreateGameObject("Level")->AddComponent<CountingLevel>();

    // The real main menu, opened alone as the level opens it.
    void OpenMenu(bool withLevel) {
        // Bound before Open, which injects the canvas from this container. The provider is bound
        // in both cases; withLevel only decides whether it holds a level.
        Thornvale::Core::BindProviderAndSelf<Thornvale::UI::ILevelStarter>(w.container);
        if (withLevel)
            w.container.Resolve<Thornvale::Core::Provider<Thornvale::UI::ILevelStarter>>()->Registry(&level);

        Thornvale::UI::UIController& c = w.Open();
        Engine::Task<Thornvale::UI::UIMenuScreen*> menu =
            c.SwitchScreenToAsync<Thornvale::UI::UIMenuScreen>();
        ASSERT_TRUE(w.Await(menu));
        c.ShowScreen(menu.Result());
        w.world.Step(40);  // the menu is shown
    }
};

TEST_F(PlayButtonFixture, PlayStartsTheLevelOnceAndBlocksTheScreenForHalfASecond) {
    OpenMenu(true);
    Engine::GameObject* block = w.controller->blockScreenPanel();
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(w.driver.Click("UIMenuScreen/PlayButton"));
    EXPECT_EQ(level.starts, 1);
    EXPECT_TRUE(block->activeSelf()) << "input is blocked right after the press";
    EXPECT_FALSE(w.driver.Click("UIMenuScreen/PlayButton")) << "a second press inside the block";
    // Seconds become frames at 60 per second, with two to spare: half a second gives 0.5 * 60 + 2
    // = 32 steps.
    w.world.Step(static_cast<int>(Thornvale::UI::UIMenuScreen::kPlayInputBlockSeconds * 60) + 2);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(level.starts, 1);
}

TEST_F(PlayButtonFixture, WithoutALevelToStartPlayIsOneErrorLine) {
    OpenMenu(false);
    // Capturing starts after the menu is open, so the comparison concerns the press alone. The
    // whole list is compared, so a second error line would fail it too.
    Engine::LogCapture log;
    ASSERT_TRUE(w.driver.Click("UIMenuScreen/PlayButton"));
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{"[UIMenuScreen] There is no level to start; play does nothing"});
}

}  // namespace
