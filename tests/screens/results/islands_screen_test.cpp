// The islands map's screen from its shipped template: the attack button answers once it has popped
// in, pulses, and a second tap never starts a second departure; the exit button shows the loading
// overlay and asks for the battle once.
#include "screens/results/islands_screen.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "screens/screens_registration.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using Bowfolk::IslandsScreen;

// The screen without the map's services: each departure it starts is one error line naming the
// missing service, which lets the test count them.
struct IslandsRig {
    IslandsRig() {
        Bowfolk::RegisterScreensComponents(Engine::ComponentRegistry::Of(w.world));
        ui = &w.Open();
        auto opening = ui->AddScreenAsync<IslandsScreen>();
        if (w.Await(opening, 60)) screen = opening.Result();
    }
    Engine::Button* Button(const char* path) const {
        Engine::Transform* t = screen->transform().Find(path);
        return t ? t->gameObject().GetComponent<Engine::Button>() : nullptr;
    }

    ScreenTest::ScreenWorld w;
    Thornvale::UI::UIController* ui = nullptr;
    IslandsScreen* screen = nullptr;
};

TEST(IslandsScreen, TheAttackButtonAnswersOnceItHasPoppedInAndASecondTapStartsNoSecondDeparture) {
    IslandsRig rig;
    ASSERT_NE(rig.screen, nullptr);
    Engine::LogCapture log;
    rig.screen->AttackMode();
    rig.ui->ShowScreen(rig.screen);
    Engine::Button* attack = rig.Button("AttackButton");
    ASSERT_NE(attack, nullptr);
    EXPECT_FALSE(rig.Button("UnlockNewLandButton")->gameObject().activeSelf());

    attack->Press();  // still popping in: not wired yet
    rig.w.world.Step(30);
    EXPECT_TRUE(rig.screen->pulsing());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);

    attack->Press();
    attack->Press();
    EXPECT_FALSE(attack->interactable());
    EXPECT_FALSE(rig.screen->pulsing());
    rig.w.world.Step(60);  // the shrink, then the departure
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "one departure";
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[IslandsScreen] No land switching service"));
    EXPECT_NEAR(attack->transform().localScale().x, 0.0f, 1e-4f);
}

TEST(IslandsScreen, TheExitButtonShowsTheLoadingOverlayAndAsksForTheBattleOnce) {
    IslandsRig rig;
    ASSERT_NE(rig.screen, nullptr);
    Engine::LogCapture log;
    rig.screen->DragMode();
    rig.ui->ShowScreen(rig.screen);
    rig.w.world.Step(30);
    EXPECT_FALSE(rig.Button("AttackButton")->gameObject().activeSelf());
    ASSERT_NE(rig.screen->loading(), nullptr);
    EXPECT_FALSE(rig.screen->loading()->activeSelf());
    rig.Button("ExitButton")->Press();
    rig.Button("ExitButton")->Press();
    EXPECT_TRUE(rig.screen->loading()->activeSelf());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "one load asked for";
}

}  // namespace
