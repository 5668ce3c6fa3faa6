/*
 * Drives the exit dialog through the real input path: the main menu is opened, the back button
 * brings the dialog up, and a click on one of its buttons answers it. No only closes the dialog,
 * with an animation that takes some frames, while Yes raises the quit request at once.
 */
#include "framework/ui/ui_exit_screen.h"

#include <gtest/gtest.h>

#include "framework/ui/ui_menu_screen.h"
#include "tests/framework/ui/screen_test_world.h"

namespace UIExitScreenTest {

using Thornvale::UI::UIExitScreen;

struct ExitDialogFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    // Initialised from w, so it has to stay declared after it.
    Thornvale::UI::UIController* c = &w.Open();

    // The main menu alone, then the back button: the exit dialog as a player meets it.
    void OpenDialog() {
        Engine::Task<Thornvale::UI::UIMenuScreen*> menu =
            c->SwitchScreenToAsync<Thornvale::UI::UIMenuScreen>();
        ASSERT_TRUE(w.Await(menu));
        w.driver.Back();
        ASSERT_TRUE(w.driver.WaitFor("Screens/UIExitScreen"));
        w.world.Step(30);  // the panel has popped in
    }
};

TEST_F(ExitDialogFixture, TheDialogAsksAndNoClosesItWithItsAnimation) {
    OpenDialog();
    EXPECT_EQ(w.driver.ReadText("UIExitScreen/Panel/Title"), "Leave the game?");
    EXPECT_EQ(w.driver.ReadText("UIExitScreen/Panel/YesButton"), "Yes");
    ASSERT_TRUE(w.driver.Click("UIExitScreen/Panel/NoButton"));
    UIExitScreen* dialog = nullptr;
    ASSERT_TRUE(c->TryGetActiveScreen(dialog));
    EXPECT_TRUE(dialog->IsClosing());
    // Clicking No marks the dialog as closing before any frame runs; after 6 frames it still
    // exists, and after 26 in all it is gone.
    w.world.Step(6);
    EXPECT_TRUE(w.driver.Exists("Screens/UIExitScreen")) << "still shrinking away";
    w.world.Step(20);
    EXPECT_FALSE(w.driver.Exists("Screens/UIExitScreen"));
    EXPECT_FALSE(w.world.time().quitRequested());
    EXPECT_FALSE(c->isExitDialogLoading());
}

TEST_F(ExitDialogFixture, YesQuitsTheApplication) {
    OpenDialog();
    ASSERT_TRUE(w.driver.Click("UIExitScreen/Panel/YesButton"));
    EXPECT_TRUE(w.world.time().quitRequested());
}

}  // namespace UIExitScreenTest
