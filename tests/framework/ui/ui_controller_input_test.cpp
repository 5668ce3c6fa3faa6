// The screen controller's back button, exit dialog and input block, driven through the real UI
// tree the way a player presses keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_exit_screen.h"
#include "framework/ui/ui_menu_screen.h"
#include "tests/framework/ui/screen_test_world.h"

namespace UIControllerInputTest {

using ScreenTest::ClosablePopup;
using ScreenTest::PlainScreen;
using ScreenTest::RefusingPopup;
using Thornvale::UI::UIExitScreen;
using Thornvale::UI::UIMenuScreen;
using Thornvale::UI::UIScreen;

// Opens screens through the controller and sends it the back key. BackDown steps a single frame,
// for tests that look at the state right after the press; the others use the driver's Back.
struct BackButtonFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    // Stays null until Open is called, so a test can change the asset files before the controller
    // exists.
    Thornvale::UI::UIController* c = nullptr;

    void Open() { c = &w.Open(); }
    template <typename T>
    T* Add() {
        Engine::Task<T*> task = c->AddScreenAsync<T>();
        EXPECT_TRUE(w.Await(task));
        // A failed opening gives null here, so the calling test reports it and Result is not asked
        // for a value it does not have.
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }
    UIMenuScreen* Menu() {
        Engine::Task<UIMenuScreen*> task = c->SwitchScreenToAsync<UIMenuScreen>();
        EXPECT_TRUE(w.Await(task));
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }
    // The back key goes down in this frame (and up in the next).
    void BackDown() {
        w.world.GetOrCreateSystem<Engine::Input>().QueueKeyDown(Engine::KeyCode::Escape);
        w.world.Step(1);
        // The release stays queued until the next step, so a second BackDown starts its step with
        // a release followed by a press.
        w.world.GetOrCreateSystem<Engine::Input>().QueueKeyUp(Engine::KeyCode::Escape);
    }
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> names;
        for (UIScreen* s : c->ActiveScreens()) names.push_back(s->gameObject().name());
        return names;
    }
};

TEST_F(BackButtonFixture, OnTheLoneMainMenuBackOpensOneExitDialogAndBackAgainClosesIt) {
    Open();
    ASSERT_NE(Menu(), nullptr);
    BackDown();
    EXPECT_TRUE(c->isExitDialogLoading());
    BackDown();  // while the dialog loads
    w.world.Step(2);
    // Two presses reached the controller, yet the list holds one dialog.
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"UIMenuScreen", "UIExitScreen"}));
    EXPECT_TRUE(w.driver.WaitFor("Screens/UIExitScreen/Panel/NoButton"));

    w.driver.Back();  // the dialog is a popup: back closes it
    UIExitScreen* dialog = nullptr;
    // A closing screen stays in the open list until its close has ended, so the dialog can still
    // be found here; 30 frames (0.5 s) later it is gone.
    ASSERT_TRUE(c->TryGetActiveScreen(dialog));
    EXPECT_TRUE(dialog->IsClosing());
    w.world.Step(30);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"UIMenuScreen"}));
    EXPECT_FALSE(c->isExitDialogLoading());

    w.driver.Back();
    w.world.Step(2);
    EXPECT_TRUE(c->HasActiveScreen<UIExitScreen>()) << "it opens again once closed";
}

TEST_F(BackButtonFixture, WithMoreThanTheMenuOpenBackTriesOnlyTheTopScreen) {
    Open();
    ASSERT_NE(Menu(), nullptr);
    // The Ref reads as empty once the popup is destroyed, which lets the test ask about it after
    // the close.
    Engine::Ref<ClosablePopup> popup(Add<ClosablePopup>());
    w.driver.Back();
    w.world.Step(2);
    EXPECT_FALSE(popup) << "the popup closed";
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"UIMenuScreen"}));
    EXPECT_FALSE(c->isExitDialogLoading());

    PlainScreen* plain = Add<PlainScreen>();
    w.driver.Back();
    w.world.Step(2);
    EXPECT_FALSE(plain->IsClosing()) << "a plain screen does not close on back";
    // The press is used up by the top screen: it neither reaches the menu below nor opens the exit
    // dialog.
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"UIMenuScreen", "PlainScreen"}));
}

TEST_F(BackButtonFixture, AnUpperScreenThatRefusesOrIsHiddenPassesBackToTheTopScreen) {
    Open();
    Engine::Task<RefusingPopup*> upper = c->AddUpperScreenAsync<RefusingPopup>();
    ASSERT_TRUE(w.Await(upper));
    Engine::Ref<ClosablePopup> first(Add<ClosablePopup>());
    Engine::Ref<ClosablePopup> second(Add<ClosablePopup>());
    w.driver.Back();
    // The refusing popup is asked once, and then the press moves on to the top of the ordinary
    // list.
    EXPECT_EQ(upper.Result()->backPresses, 1);
    // The popup may already be destroyed or still be closing, and both count; the null check has
    // to come first.
    EXPECT_TRUE(!second || second->IsClosing());
    ASSERT_TRUE(first);
    // One press closes one screen, so the popup below the top stays open.
    EXPECT_FALSE(first->IsClosing());

    // An upper screen that gives in takes the press itself.
    w.world.Step(2);
    // This takes the upper place from the refusing popup, which is why no refusal is counted from
    // here on.
    Engine::Task<ClosablePopup*> yielding = c->AddUpperScreenAsync<ClosablePopup>();
    ASSERT_TRUE(w.Await(yielding));
    Engine::Ref<ClosablePopup> hidden(yielding.Result());
    hidden->gameObject().SetActive(false);
    w.driver.Back();
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->IsClosing()) << "an inactive upper screen is passed over";
    // The press skipped the hidden upper screen and went to the remaining popup in the list.
    EXPECT_TRUE(!first || first->IsClosing());
    hidden->gameObject().SetActive(true);
    BackDown();
    EXPECT_TRUE(!hidden || hidden->IsClosing());
    w.world.Step(2);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(c->upperScreen(), nullptr) << "the upper screen it replaced is not remembered";
}

TEST_F(BackButtonFixture, AnExitDialogThatCannotLoadIsReportedAndBackWorksAgain) {
    // Moving the dialog's file away before the controller opens makes its load fail; moving it
    // back later lets the same controller try again.
    const auto dialogFile = w.assets.path() / "UI/Screens/UIExitScreen.json";
    const auto kept = w.assets.path() / "kept.json";
    std::filesystem::rename(dialogFile, kept);
    Open();
    ASSERT_NE(Menu(), nullptr);
    Engine::LogCapture log;
    w.driver.Back();
    w.world.Step(2);
    // The loading state has to end on failure too, or the controller would go on reporting a
    // dialog that never comes.
    EXPECT_FALSE(c->isExitDialogLoading());
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error, "[UIController] The exit dialog could not be opened:"));
    std::filesystem::rename(kept, dialogFile);
    w.driver.Back();
    w.world.Step(2);
    // The earlier failure is not remembered: the next press loads the restored file.
    EXPECT_TRUE(c->HasActiveScreen<UIExitScreen>());
}

}  // namespace UIControllerInputTest
