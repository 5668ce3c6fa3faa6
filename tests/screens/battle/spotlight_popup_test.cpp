// The hero balloon's spotlight from its shipped template over a balloon in the world: the button
// and the hand follow the balloon's screen point, the hand comes after a moment and pulses, only
// the first tap counts (the popup closes once the hand has shrunk, then the balloon is called
// back), and the battle screen's restart button is borrowed while the popup is open and put back,
// or destroyed when its screen went first.
#include "screens/battle/spotlight_popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "screens/battle/ui_game_screen.h"
#include "tests/screens/game_screen_test_world.h"

namespace {

using Bowfolk::SpotlightPopup;

constexpr float kTolerance = 0.01f;

struct SpotlightTest : testing::Test {
    SpotlightTest() {
        w.Open();
        Engine::GameObject* cameraObject = w.world.CreateGameObject("Main Camera");
        cameraObject->SetTag(Engine::Camera::kMainCameraTag);
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<Engine::Camera>();
        balloon = w.world.CreateGameObject("Balloon");
        balloon->transform().SetPosition({1.0f, 2.0f, 0.0f});
    }

    // The battle screen from its shipped template, as a level shows it.
    Bowfolk::UIGameScreen* OpenBattleScreen() {
        auto task = w.controller->SwitchScreenToAsync<Bowfolk::UIGameScreen>();
        EXPECT_TRUE(w.Await(task, 60));
        Bowfolk::UIGameScreen* battle = task.IsCompletedSuccessfully() ? task.Result() : nullptr;
        EXPECT_NE(battle, nullptr);
        if (battle) w.controller->ShowScreen(battle);
        w.world.Step(2);
        return battle;
    }
    // Opened by its key and prepared as the balloon does it.
    SpotlightPopup* OpenSpotlight() {
        auto task =
            w.controller->AddScreenAsync<Thornvale::UI::UIScreen>(std::string(Bowfolk::kSpotlightPopupKey));
        EXPECT_TRUE(w.Await(task, 60));
        auto* popup = dynamic_cast<SpotlightPopup*>(task.IsCompletedSuccessfully() ? task.Result() : nullptr);
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->Setup(balloon->transform(), [this] { ++calls; });
        w.controller->ShowScreen(popup);
        return popup;
    }
    Engine::Transform& Part(const char* path) const { return w.driver.Find(path)->transform(); }
    void Seconds(float seconds) { w.world.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    GameScreenTest::GameScreenWorld w;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* balloon = nullptr;
    int calls = 0;
};

TEST_F(SpotlightTest, TheHandComesAfterAMomentAndPulsesOnGameTime) {
    SpotlightPopup* popup = OpenSpotlight();
    ASSERT_NE(popup, nullptr);
    Seconds(0.2f);
    EXPECT_FALSE(popup->fingerShown()) << "not before 0.25 s";
    Seconds(0.1f);
    EXPECT_TRUE(popup->fingerShown());
    // The pop-in takes 0.5 s and the wait after it another 0.5 s; then the pulse runs.
    Seconds(1.2f);
    for (int frame = 0; frame < 40; frame += 7) {
        w.world.Step(7);
        const float t = w.world.time().time();
        const float expected = 1.0f + 0.1f * std::sin(std::numbers::pi_v<float> * t);
        EXPECT_NEAR(Part("SpotlightPopup/Finger").localScale().x, expected, 0.02f) << "at " << t << " s";
    }
}

// Only the first tap counts; the popup closes when the hand has shrunk (0.3 s), and only then is
// the balloon called back, once. A tap before the hand came counts the same.
TEST_F(SpotlightTest, OnlyTheFirstTapCountsAndTheBalloonIsCalledBackOnceThePopupCloses) {
    struct Case {
        const char* name;
        float before;
    };
    for (const Case& c : {Case{"hand up", 1.5f}, Case{"hand not yet up", 0.05f}}) {
        SCOPED_TRACE(c.name);
        calls = 0;
        SpotlightPopup* popup = OpenSpotlight();
        ASSERT_NE(popup, nullptr);
        const Engine::Ref<SpotlightPopup> open(popup);
        Seconds(c.before);
        ASSERT_TRUE(w.driver.Click("SpotlightPopup/TapArea"));
        EXPECT_TRUE(popup->clicked());
        w.driver.Click("SpotlightPopup/TapArea");
        EXPECT_FALSE(popup->TryCloseFromBackButton()) << "the back key is a tap too, and taps are over";
        EXPECT_EQ(calls, 0) << "the hand shrinks first";
        EXPECT_FALSE(popup->IsClosing());
        Seconds(0.4f);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(open) << "the popup is gone";
        EXPECT_FALSE(w.controller->HasActiveScreen<SpotlightPopup>());
    }
}

TEST_F(SpotlightTest, TheBackKeyCountsAsTheTap) {
    SpotlightPopup* popup = OpenSpotlight();
    ASSERT_NE(popup, nullptr);
    Seconds(0.5f);
    EXPECT_TRUE(popup->TryCloseFromBackButton());
    Seconds(0.4f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SpotlightTest, TheButtonAndTheHandFollowAMovingBalloonEveryFrame) {
    SpotlightPopup* popup = OpenSpotlight();
    ASSERT_NE(popup, nullptr);
    Seconds(0.5f);
    const Engine::Vector3 offset(1.1f, -1.3f, 0.0f);  // the template's fingerOffset
    for (const Engine::Vector3 at : {Engine::Vector3(1.0f, 2.0f, 0.0f), Engine::Vector3(-3.0f, 0.5f, 0.0f),
                                     Engine::Vector3(2.5f, -1.0f, 4.0f)}) {
        balloon->transform().SetPosition(at);
        w.world.Step(1);
        const Engine::Vector3 button = camera->WorldToScreenPoint(at);
        const Engine::Vector3 hand = camera->WorldToScreenPoint(at + offset);
        const Engine::Vector3 buttonAt = Part("SpotlightPopup/TapArea").position();
        const Engine::Vector3 handAt = Part("SpotlightPopup/Finger").position();
        EXPECT_NEAR(buttonAt.x, button.x, kTolerance);
        EXPECT_NEAR(buttonAt.y, button.y, kTolerance);
        EXPECT_NEAR(buttonAt.z, 0.0f, kTolerance);
        EXPECT_NEAR(handAt.x, hand.x, kTolerance);
        EXPECT_NEAR(handAt.y, hand.y, kTolerance);
        EXPECT_NEAR(handAt.z, 0.0f, kTolerance);
    }
}

// The restart button is lifted into the popup only from an open battle screen, and the close
// puts it back where it came from; when the battle screen went first, the button goes too rather
// than stay behind under no screen.
TEST_F(SpotlightTest, TheRestartButtonIsBorrowedFromAnOpenBattleScreenAndReturnedOrDestroyedOnClose) {
    struct Case {
        const char* name;
        bool battleScreen;
        bool battleScreenGoesFirst;
    };
    for (const Case& c : {Case{"no battle screen", false, false}, Case{"battle screen open", true, false},
                          Case{"battle screen closed first", true, true}}) {
        SCOPED_TRACE(c.name);
        Bowfolk::UIGameScreen* battle = c.battleScreen ? OpenBattleScreen() : nullptr;
        if (c.battleScreen) {
            ASSERT_NE(battle, nullptr);
        }
        const Engine::Ref<Engine::Transform> restart(battle ? battle->RestartButton() : nullptr);
        if (c.battleScreen) {
            ASSERT_TRUE(restart);
        }
        Engine::Transform* home = restart ? restart->parent() : nullptr;

        SpotlightPopup* popup = OpenSpotlight();
        ASSERT_NE(popup, nullptr);
        w.world.Step(2);
        if (!c.battleScreen) {
            EXPECT_EQ(popup->restartButton(), nullptr);
        } else {
            EXPECT_EQ(popup->restartButton(), restart.Get());
            EXPECT_EQ(restart->parent(), &popup->transform());
            EXPECT_EQ(restart->GetSiblingIndex(), popup->transform().childCount() - 1)
                << "drawn above the popup's background";
        }
        if (c.battleScreenGoesFirst) {
            battle->Close(true);
            w.world.Step(1);
            EXPECT_TRUE(restart) << "the popup holds it meanwhile";
        }
        ASSERT_TRUE(w.driver.Click("SpotlightPopup/TapArea"));
        Seconds(0.5f);
        EXPECT_FALSE(w.controller->HasActiveScreen<SpotlightPopup>());
        if (c.battleScreen && !c.battleScreenGoesFirst) {
            ASSERT_TRUE(restart);
            EXPECT_EQ(restart->parent(), home);
        }
        if (c.battleScreenGoesFirst) {
            EXPECT_FALSE(restart) << "destroyed, not orphaned";
        }
        EXPECT_EQ(calls, 1);
        calls = 0;
        if (battle && !c.battleScreenGoesFirst) {
            battle->Close(true);
            w.world.Step(1);
        }
    }
}

}  // namespace
