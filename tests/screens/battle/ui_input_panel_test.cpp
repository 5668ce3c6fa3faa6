#include "screens/battle/ui_input_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/sides/player_shoot_service.h"
#include "battle/sides/shoot_trajectory.h"
#include "battle/units/projectiles/barrage.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

// A drag on the battle screen reaches the aim the way a player's does: through the UI event
// system to the full-screen panel, the shoot service and the aim, in screen pixels with y up.
TEST(UIInputPanel, APlayersDragOnThePanelAimsAndItsReleaseFiresTheVolley) {
    Engine::Log::SetConsoleEnabled(false);
    UiTest::UiWorld w;
    w.world.GetOrCreateSystem<Engine::PhysicsWorld>();
    w.events();
    auto& panel = w.Rect("InputPanel", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel.gameObject().AddComponent<Engine::Image>();
    auto* input = panel.gameObject().AddComponent<Bowfolk::UIInputPanel>();
    w.Layout();

    auto* aim = w.world.CreateGameObject("Aim")->AddComponent<Bowfolk::ShootTrajectory>();
    aim->SetupController();
    auto service = std::make_shared<Bowfolk::PlayerShootService>();
    service->Use(w.world, nullptr, nullptr, nullptr, nullptr);
    input->Use(service);
    ProjectileTestSupport::FakeShooter shooter(w.world, {0, 5, 0});
    service->StartTurn(aim, {&shooter}, {10, 10});

    int starts = 0;
    auto started = aim->OnStartAim.Subscribe([&] { ++starts; });
    w.input().QueuePointerDown({540, 960});
    w.world.Step(1);
    w.input().QueuePointerMove({690, 1110});
    w.world.Step(1);
    w.input().QueuePointerMove({840, 1260});
    w.world.Step(1);
    EXPECT_EQ(starts, 1);
    // The drag begins past the event system's threshold, at the first move: its height is the
    // drag's reference, so the aim is 150 up over 300 across.
    EXPECT_EQ(aim->startMousePos(), Engine::Vector2(540, 1110));
    const float expected = std::atan2(150.0f, 300.0f) * 57.29578f;
    EXPECT_NEAR(aim->Angle, expected, 0.01f);
    EXPECT_FALSE(service->Shooted);
    w.input().QueuePointerUp({840, 1260});
    w.world.Step(1);
    EXPECT_TRUE(service->Shooted);
    EXPECT_TRUE(service->BlockShooting);
    ASSERT_NE(service->CurrentBarrage(), nullptr);
    EXPECT_NEAR(service->CurrentBarrage()->referencePath().Angle(), expected, 0.01f);

    // Once the service is gone the panel calls nothing.
    service.reset();
    w.input().QueuePointerDown({540, 960});
    w.input().QueuePointerMove({840, 1260});
    w.input().QueuePointerUp({840, 1260});
    w.world.Step(1);
    Engine::Log::SetConsoleEnabled(true);
}

}  // namespace
