/*
 * Drives the two connection popups through the real controller and templates: the fixture opens a
 * popup, a test presses its button or the back button, and stepping the world plays the
 * animations. The fake internet switch decides whether a required popup may close. Closing ends
 * with the popup destroyed, which the tests see as their reference turning empty.
 */
#include "framework/ui/no_internet_popup.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "framework/ui/network_problem_popup.h"
#include "tests/framework/ui/screen_test_world.h"

namespace NoInternetPopupTest {

using Thornvale::UI::NetworkProblemPopup;
using Thornvale::UI::NoInternetPopup;

struct ConnectionPopupFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    // Initialised by calling w.Open(), so it must stay declared after w.
    Thornvale::UI::UIController* c = &w.Open();

    template <typename T>
    Engine::Ref<T> Shown(bool required = false) {
        // Await gives the task ten frames by default. On failure the caller gets an empty
        // reference, which its ASSERT_TRUE turns into the end of the test.
        Engine::Task<T*> task = c->AddScreenAsync<T>();
        EXPECT_TRUE(w.Await(task));
        T* popup = task.IsCompletedSuccessfully() ? task.Result() : nullptr;
        if (!popup) return {};
        // The flag exists only on NoInternetPopup, hence the compile-time branch; it is set before
        // Show.
        if constexpr (std::is_same_v<T, NoInternetPopup>) popup->SetInternetIsRequiredToContinue(required);
        popup->Show();
        w.world.Step(40);  // the show animation has played
        // A Ref and not a raw pointer, because the tests look at it again after the popup is
        // destroyed.
        return Engine::Ref<T>(popup);
    }
};

TEST_F(ConnectionPopupFixture, ARequiredPopupStaysWhileOfflineAndClosesOnTheNextPressOnceOnline) {
    w.internet->online = false;
    Engine::Ref<NoInternetPopup> popup = Shown<NoInternetPopup>(true);
    ASSERT_TRUE(popup);
    EXPECT_EQ(w.driver.ReadText("Popup_NoInternet/Panel/Title"), "No internet");
    ASSERT_TRUE(w.driver.Click("Popup_NoInternet/OkButton"));
    EXPECT_FALSE(popup->Hiding());
    EXPECT_TRUE(popup->TryCloseFromBackButton()) << "the press is used up even though it stays";
    EXPECT_FALSE(popup->IsClosing());
    w.internet->online = true;
    ASSERT_TRUE(w.driver.Click("Popup_NoInternet/OkButton"));
    EXPECT_TRUE(popup->Hiding());
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_FALSE(popup->TryCloseFromBackButton()) << "already closing";
    w.world.Step(40);
    EXPECT_FALSE(popup);
}

TEST_F(ConnectionPopupFixture, AnOrdinaryPopupClosesOnTheFirstPressOnlineOrNot) {
    // The second round also shows that the same popup can be opened again after it was closed and
    // destroyed.
    for (bool online : {false, true}) {
        w.internet->online = online;
        Engine::Ref<NoInternetPopup> popup = Shown<NoInternetPopup>();
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->TryCloseFromBackButton());
        EXPECT_TRUE(popup->Hiding()) << "online " << online;
        w.world.Step(40);
        EXPECT_FALSE(popup);
    }
}

TEST_F(ConnectionPopupFixture, ShowingDimsTheBackgroundToItsTemplateColourAndClosingClearsIt) {
    Engine::Ref<NetworkProblemPopup> popup = Shown<NetworkProblemPopup>();
    ASSERT_TRUE(popup);
    auto* background = w.driver.Find("Popup_NetworkProblem/Background")->GetComponent<Engine::Image>();
    EXPECT_NEAR(background->color().a, 0.7f, 1e-4f);
    EXPECT_NEAR(w.driver.Find("Popup_NetworkProblem/Panel")->transform().localScale().x, 1.0f, 1e-4f);
    ASSERT_TRUE(w.driver.Click("Popup_NetworkProblem/OkButton"));
    w.world.Step(30);  // 0.5 s: the panel is gone, the background still fading
    EXPECT_NEAR(w.driver.Find("Popup_NetworkProblem/Panel")->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_GT(background->color().a, 0.0f);
    // Now 40 frames since the press, about 0.67 s, and the fade is over too.
    w.world.Step(10);
    EXPECT_FALSE(popup);
}

}  // namespace NoInternetPopupTest
