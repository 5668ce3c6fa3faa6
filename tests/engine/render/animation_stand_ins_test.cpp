#include "engine/render/animation_stand_ins.h"

#include <gtest/gtest.h>

#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/world_draw_list.h"

namespace {

using Engine::Color;
using Engine::Vector3;

class AnimationStandInsTest : public ::testing::Test {
protected:
    AnimationStandInsTest() {
        auto* go = world.CreateGameObject("Camera");
        go->transform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Engine::Camera>();
    }
    Engine::CameraDrawList Build() {
        Engine::CameraDrawList list;
        Engine::WorldDrawList::Build(world, *camera, {}, list);
        return list;
    }
    Engine::World world;
    Engine::Camera* camera = nullptr;
};

TEST_F(AnimationStandInsTest, EveryLiveParticleIsASquareInItsColourFadingAtTheEnd) {
    auto* system = world.CreateGameObject("Sparks")->AddComponent<Engine::ParticleSystem>();
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    Engine::ParticleEmitParams params;
    params.position = Vector3(1, 2, 0);
    params.velocity = Vector3::zero();
    params.startSize = 0.5f;
    params.startColor = Color::yellow();
    params.startLifetime = 3.0f;
    system->Emit(params, 2);
    auto list = Build();
    ASSERT_EQ(list.flats.size(), 1u);
    const auto& batch = list.flats[0];
    ASSERT_EQ(batch.vertices.size(), 8u);
    EXPECT_EQ(batch.vertices[0].color, Color::yellow());
    EXPECT_NEAR(batch.vertices[2].position.x - batch.vertices[0].position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(batch.vertices[0].position.y, 1.75f, 1e-5f);
    // Half a second from the end, half faded.
    system->Simulate(2.5f);
    list = Build();
    ASSERT_EQ(list.flats.size(), 1u);
    EXPECT_NEAR(list.flats[0].vertices[0].color.a, 0.5f, 0.02f);
    // On another layer than the camera sees: not drawn.
    system->gameObject().SetLayer(3);
    camera->SetCullingMask(1);
    EXPECT_TRUE(Build().flats.empty());
}

TEST_F(AnimationStandInsTest, ATrailIsAStripFromItsHeadToItsOldestPoint) {
    auto* go = world.CreateGameObject("Arrow");
    auto* trail = go->AddComponent<Engine::TrailRenderer>();
    trail->SetEmitting(false);
    trail->SetTime(1.0f);
    trail->startWidth = 0.4f;
    trail->endWidth = 0.0f;
    trail->startColor = Color::white();
    trail->endColor = Color::clear();
    trail->AddPositions(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    auto list = Build();
    ASSERT_EQ(list.flats.size(), 1u);
    EXPECT_EQ(list.flats[0].vertices.size(), 6u);
    EXPECT_EQ(list.flats[0].indices.size(), 12u);
    // Points dropped just now have the start width.
    EXPECT_NEAR(std::fabs(list.flats[0].vertices[0].position.y - list.flats[0].vertices[1].position.y), 0.4f,
                1e-4f);
    trail->Clear();
    EXPECT_TRUE(Build().flats.empty());
}

}  // namespace
