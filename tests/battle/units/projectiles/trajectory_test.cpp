/*
 * Checks the aim line's dots and its colour change by stepping a world and reading the component
 * and its sprites back.
 */
#include "battle/units/projectiles/trajectory.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace {

TEST(Trajectory, ShowsDrawTimeOverStepDotsAlongThePathAndKeepsTheRestInactive) {
    Engine::World world;
    auto* line = world.CreateGameObject("AimLine")->AddComponent<Bowfolk::Trajectory>();
    ASSERT_EQ(line->sprites().size(), 100u);
    world.Step(1);
    for (const auto& dot : line->sprites()) EXPECT_FALSE(dot->gameObject().activeSelf()) << "no path yet";

    const Bowfolk::ProjectilePath path({0, 5, 0}, {30, 0, 0}, 45.0f);
    line->Draw(path);
    world.Step(1);
    // 15 dots at a step of 0.2 cover 3 units of path time; the other 85 of the 100 stay off.
    EXPECT_EQ(line->VisibleCount(), 15);
    int active = 0;
    for (const auto& dot : line->sprites()) active += dot->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 15);
    // The first dot sits on the path, drawn 5 toward the camera.
    const Engine::Vector3 first = line->sprites()[0]->transform().position();
    EXPECT_NEAR(first.z, -5.0f, 1e-4f);
    // The dots drift forward along the path and jump back after one gap: at time 0.5 the phase is
    // 0.25 mod 0.2 = 0.05, so the first dot is at 0.25.
    const float phase = std::fmod(world.time().time() * 0.5f, 0.2f);
    EXPECT_NEAR(first.x, path.Evaluate(phase + 0.2f).x, 1e-3f);
    // The far end of the line fades out.
    EXPECT_GT(line->sprites()[0]->color().a, line->sprites()[14]->color().a);
}

TEST(Trajectory, AColourChangeRunsOverItsDuration) {
    Engine::World world;
    auto* line = world.CreateGameObject("AimLine")->AddComponent<Bowfolk::Trajectory>();
    line->SetColor(Engine::Color(1, 0, 0, 1));
    // Green fades from 1 to 0; after 15 steps it is partway, and after 45 it has arrived.
    world.Step(15);
    EXPECT_LT(line->color().g, 1.0f);
    EXPECT_GT(line->color().g, 0.0f);
    world.Step(30);
    EXPECT_NEAR(line->color().g, 0.0f, 1e-4f);
}

}  // namespace
