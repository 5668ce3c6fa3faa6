/*
 * Checks how a ParticleSystem emits, ages, stops and saves its particles by stepping a world in
 * 0.1 s frames and comparing counts after a known number of frames. The fixture builds systems in
 * two ways: Make starts them with their settings already in place, and Idle leaves them stopped so
 * that particles come from explicit Emit calls. Most expected numbers follow from rate, lifetime
 * and frame length together, so changing one of these means working the others out again. The last
 * tests send the settings through JSON and through a template file.
 */
#include "engine/animation/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/asset_store.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"
#include "tests/engine/animation/animator_test_data.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::GameObject;
using Engine::ParticleEmitParams;
using Engine::ParticleSystem;
using Engine::ParticleSystemStopBehavior;
using Engine::Vector3;
using Engine::World;

// Each test gets a new fixture, so systems and frame counts do not carry over from one test to the
// next.
class ParticleSystemTest : public ::testing::Test {
protected:
    World world{AnimatorTest::TenthSecondFrames()};

    // A system configured before its object wakes (so play on awake sees the settings).
    template <typename Configure>
    ParticleSystem* Make(Configure configure, const char* name = "fx", Engine::Transform* parent = nullptr) {
        Engine::GameObjectOptions options;
        // Created inactive so that adding the component does not wake it; SetActive(true) below
        // does that once configure has run. Waking first would start playback with the default
        // settings.
        options.active = false;
        options.parent = parent;
        GameObject* go = world.CreateGameObject(name, std::move(options));
        auto* ps = go->AddComponent<ParticleSystem>();
        configure(*ps);
        go->SetActive(true);
        return ps;
    }
    // With play on awake off, stepping the world only ages what a test emits by hand, which keeps
    // the counts exact.
    ParticleSystem* Idle() {
        return Make([](ParticleSystem& ps) { ps.main().playOnAwake = false; });
    }
};

TEST_F(ParticleSystemTest, EmitAndClearCounts) {
    ParticleSystem* ps = Idle();
    EXPECT_FALSE(ps->isPlaying());
    ps->Emit(5);
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // The cap holds back 6 of the next 10 particles. The total counts particles really made and
    // survives Clear: 5 + 3 + 4 = 12.
    ps->main().maxParticles = 4;
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(ps->totalEmitted(), 12);
    EXPECT_FALSE(ps->isPlaying());  // emitting by hand does not play the system
}

TEST_F(ParticleSystemTest, ParticlesDieWhenTheirLifetimeRunsOut) {
    ParticleSystem* ps = Idle();
    ps->main().startLifetime = 0.5f;
    ps->Emit(3);
    // The two batches are 0.2 s apart. After three more frames the first three particles reach 0.5
    // s and die, while the later two have 0.5 - 0.3 = 0.2 s left, so index 0 now belongs to the
    // second batch.
    world.Step(2);
    ps->Emit(2);
    EXPECT_EQ(ps->particleCount(), 5);
    world.Step(3);
    EXPECT_EQ(ps->particleCount(), 2);
    EXPECT_NEAR(ps->particles()[0].remainingLifetime, 0.2f, 1e-5f);
    world.Step(2);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitWithPositionAndVelocity) {
    ParticleSystem* ps = Idle();
    // The object is moved away from the emit position to show that a given position is used as it
    // stands, not offset by the transform.
    ps->transform().SetPosition(Vector3(10, 0, 0));
    ParticleEmitParams params;
    params.position = Vector3(1, 2, 3);
    params.velocity = Vector3(1, 0, 0);
    params.startLifetime = 2.0f;
    ps->Emit(params, 1);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_EQ(ps->particles()[0].position, Vector3(1, 2, 3));
    // Half a second at 1 unit a second takes x from 1 to 1.5 and leaves 1.5 s of the 2 s lifetime.
    world.Step(5);
    EXPECT_NEAR(ps->particles()[0].position.x, 1.5f, 1e-5f);
    EXPECT_NEAR(ps->particles()[0].remainingLifetime, 1.5f, 1e-5f);

    // Gravity bends it down; the shape spreads a given position when asked.
    ps->Clear();
    ps->main().gravityModifier = 1.0f;
    ps->Emit(params, 1);
    // One second of free fall at 9.81 is about 4.9 units; asking for more than 4 leaves room for
    // the error of integrating frame by frame. The 2 s lifetime keeps the particle alive to be
    // read.
    world.Step(10);
    EXPECT_LT(ps->particles()[0].position.y, 2.0f - 4.0f);
    // The fallen particle has to go first, because the loop below measures every particle against
    // the emit position.
    ps->Clear();
    ps->shape().shapeType = Engine::ParticleSystemShapeType::Sphere;
    ps->shape().radius = 0.5f;
    params.applyShapeToPosition = true;
    ps->Emit(params, 20);
    // The upper bound alone would also pass if the shape were ignored and all 20 sat on the given
    // point, so at least one must lie clearly away from it.
    bool spread = false;
    for (const auto& p : ps->particles()) {
        EXPECT_LE(Vector3::Distance(p.position, Vector3(1, 2, 3)), 0.5f + 1e-5f);
        spread = spread || Vector3::Distance(p.position, Vector3(1, 2, 3)) > 0.05f;
    }
    EXPECT_TRUE(spread);
}

TEST_F(ParticleSystemTest, APlayedCycleEmitsThenFinishes) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        // At 10 a second one particle appears per frame. The one from frame 1 is 0.4 s old at
        // frame 5 and gone, while the one from frame 2 is 0.3 s old and still there. Emission ends
        // with the cycle at frame 10, and the last particle dies at frame 14, between the 0.3 s
        // and 0.4 s marks.
        p.main().duration = 1.0f;
        p.main().loop = false;
        p.main().startLifetime = 0.35f;
        p.main().stopAction = Engine::ParticleSystemStopAction::Disable;
        p.emission().rateOverTime = 10.0f;
    });
    EXPECT_TRUE(ps->isPlaying());
    world.Step(5);
    EXPECT_EQ(ps->totalEmitted(), 5);
    EXPECT_EQ(ps->particleCount(), 4);  // the first one has lived its 0.35 s
    EXPECT_TRUE(ps->isEmitting());
    world.Step(5);
    EXPECT_EQ(ps->totalEmitted(), 10);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // its last particles are still alive
    world.Step(3);
    // Frame 13: the stop action waits for the last particle, not just for the end of emission.
    EXPECT_TRUE(ps->gameObject().activeSelf());
    world.Step(1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->gameObject().activeSelf());  // the stop action
}

TEST_F(ParticleSystemTest, StopWithAndWithoutClear) {
    for (auto behavior :
         {ParticleSystemStopBehavior::StopEmitting, ParticleSystemStopBehavior::StopEmittingAndClear}) {
        ParticleSystem* ps = Make([](ParticleSystem& p) { p.emission().rateOverTime = 20.0f; });
        // 20 a second for 0.5 s gives 10 particles.
        world.Step(5);
        EXPECT_EQ(ps->particleCount(), 10);
        ps->Stop(true, behavior);
        // An explicit Stop ends isPlaying at once even with particles left, unlike a cycle that
        // runs out by itself. IsAlive is what still reports the leftovers.
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_FALSE(ps->isEmitting());
        EXPECT_TRUE(ps->isStopped());
        EXPECT_EQ(ps->particleCount(), behavior == ParticleSystemStopBehavior::StopEmitting ? 10 : 0);
        world.Step(5);
        EXPECT_EQ(ps->totalEmitted(), 10);
        EXPECT_EQ(ps->IsAlive(), behavior == ParticleSystemStopBehavior::StopEmitting);
    }
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesEachCycle) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.main().duration = 1.0f;
        p.emission().rateOverTime = 0.0f;
        // Time 0.25, 7 particles, 2 rounds, 0.5 s apart: it fires at 0.25 and 0.75 s of each 1 s
        // cycle. Both times fall between frame ends, so rounding in the clock cannot move a burst
        // to another frame.
        p.emission().bursts.push_back({0.25f, 7, 2, 0.5f});
    });
    // The first number is frames to step since the last sample, the second the running total. The
    // samples land on frames 2, 3, 7, 8, 12 and 13; the last is 1.3 s, just after the first burst
    // of the second cycle.
    const std::pair<int, int> samples[] = {{2, 0}, {1, 7}, {4, 7}, {1, 14}, {4, 14}, {1, 21}};
    for (auto [frames, total] : samples) {
        world.Step(frames);
        EXPECT_EQ(ps->totalEmitted(), total) << "frame " << world.time().frameCount();
    }
}

TEST_F(ParticleSystemTest, RateOverDistanceFollowsTheMoves) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        // Emission by time is switched off so that the total comes from movement alone.
        p.emission().rateOverTime = 0.0f;
        p.emission().rateOverDistance = 2.0f;
    });
    for (int i = 1; i <= 3; ++i) {
        // Each frame sees a move of one unit, which at 2 per unit gives 2 particles, 6 in all. The
        // first move away from the origin counts too.
        ps->transform().SetPosition(Vector3(static_cast<float>(i), 0, 0));
        world.Step(1);
    }
    EXPECT_EQ(ps->totalEmitted(), 6);
}

TEST_F(ParticleSystemTest, ConeParticlesFlyOutWithinTheAngle) {
    ParticleSystem* ps = Idle();
    // Set before Emit because the directions are fixed at emission. Velocities are compared in
    // world space, so the cone has to open around +x.
    ps->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));  // forward is +x
    ps->main().startSpeed = 3.0f;
    ps->shape().angle = 20.0f;
    ps->Emit(50);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.magnitude(), 3.0f, 1e-4f);
        EXPECT_LE(Vector3::Angle(p.velocity, Vector3::right()), 20.0f + 1e-3f);
    }
}

TEST_F(ParticleSystemTest, PlayStopAndPauseReachTheChildren) {
    ParticleSystem* parent = Idle();
    // The child does not start by itself, so its playing state can only come from the parent's
    // calls.
    ParticleSystem* child =
        Make([](ParticleSystem& p) { p.main().playOnAwake = false; }, "child", &parent->transform());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Lets the child emit before the pause; front() below needs at least one particle.
    world.Step(2);
    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    const int frozen = child->particleCount();
    const float age = child->particles().front().remainingLifetime;
    world.Step(3);
    // A paused system neither emits nor ages, so both the count and the remaining lifetime must
    // hold still for three frames.
    EXPECT_EQ(child->particleCount(), frozen);
    EXPECT_FLOAT_EQ(child->particles().front().remainingLifetime, age);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount(), 0);
    // Passing false limits the call to this system; the child was stopped along with the parent
    // just above and stays that way.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeEveryTimeTheObjectComesBack) {
    // Nothing is configured, so this also checks that play on awake is the default.
    ParticleSystem* ps = Make([](ParticleSystem&) {});
    EXPECT_TRUE(ps->isPlaying());
    world.Step(3);
    EXPECT_GT(ps->particleCount(), 0);
    // Deactivating stops the system and drops its particles, and waking it again starts from time
    // 0 instead of resuming.
    ps->gameObject().SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
}

TEST_F(ParticleSystemTest, FieldsRoundTrip) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.main().duration = 2.0f;
        p.main().loop = false;
        p.main().startColor = Engine::Color(1, 0.5f, 0, 1);
        p.main().stopAction = Engine::ParticleSystemStopAction::Destroy;
        p.emission().rateOverTime = 4.0f;
        p.emission().bursts.push_back({0.5f, 3, 2, 0.25f});
        p.shape().shapeType = Engine::ParticleSystemShapeType::Box;
        p.shape().scale = Vector3(1, 2, 3);
        p.SetRandomSeed(99);
    });
    Engine::JsonWriter first;
    ps->Visit(first);
    // The copy starts with other values, such as play on awake off, so equal dumps mean the reader
    // really replaced them.
    ParticleSystem* copy = Idle();
    Engine::JsonReader reader(first.document());
    copy->Visit(reader);
    Engine::JsonWriter second;
    copy->Visit(second);
    EXPECT_EQ(second.Dump(), first.Dump());
    // A field that Visit left out would be missing from both dumps and go unnoticed, so a few
    // values are also checked directly.
    EXPECT_EQ(copy->randomSeed(), 99u);
    EXPECT_EQ(copy->main().stopAction, Engine::ParticleSystemStopAction::Destroy);
    EXPECT_EQ(copy->emission().bursts.size(), 1u);
}

TEST_F(ParticleSystemTest, TemplatesSetTheModules) {
    Engine::Testing::TempDirectory dir;
    std::filesystem::create_directories(dir / "Templates");
    Engine::Testing::WriteFile(dir / "Templates/Poof.json", R"({
        "name": "Poof",
        "components": [ { "type": "ParticleSystem", "fields": {
            "main": { "duration": 0.5, "loop": false, "startLifetime": 0.2, "playOnAwake": true,
                      "stopAction": "Destroy", "startColor": { "r": 1, "g": 0, "b": 0, "a": 1 } },
            "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "count": 12 } ] },
            "shape": { "shapeType": "Sphere", "radius": 0.25 } } } ] })");
    // The component types and the asset root have to be in place before Instantiate, which finds
    // the file by a path relative to that root and without its extension.
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
    GameObject* poof = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Templates/Poof");
    ASSERT_TRUE(poof);
    // The Ref turns false once the object is destroyed; the raw pointers must not be used after
    // that.
    Engine::Ref<GameObject> alive(poof);
    auto* ps = poof->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    // The burst at time 0 appears in frame 1, its particles die in frame 3, and the object is
    // destroyed in frame 5, when the 0.5 s cycle ends.
    world.Step(1);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_EQ(ps->particles()[0].startColor, Engine::Color(1, 0, 0, 1));
    world.Step(2);
    EXPECT_EQ(ps->particleCount(), 0);  // the burst lived its 0.2 s
    world.Step(1);
    EXPECT_TRUE(alive);  // the cycle runs 0.5 s
    world.Step(1);
    EXPECT_FALSE(alive);
}

}  // namespace
