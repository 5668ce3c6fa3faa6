#include "battle/units/projectiles/heavy_projectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/units/projectiles/heavy_projectile_trigger.h"
#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::HeavyProjectile;
using Bowfolk::ProjectileHitInfo;
using Bowfolk::ProjectilePath;

// A load of `count` with a body, a collider and a crushing volume, made from its own template,
// which it also splits from.
std::string LoadTemplate(int count) {
    return R"({"name": "Load", "layer": 9, "components": [
        {"type": "Rigidbody", "fields": {"mass": 20, "isKinematic": true}},
        {"type": "SphereCollider", "fields": {"radius": 0.5}},
        {"type": "HeavyProjectile", "fields": {"poolable": false, "count": )" +
           std::to_string(count) + R"(, "copyTemplate": "Projectiles/TestLoad"}}],
      "children": [{"name": "Crush", "layer": 9, "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.8, "isTrigger": true}},
        {"type": "HeavyProjectileTrigger"}]}, {"name": "Mesh"}]})";
}

struct LoadField : UnitTestSupport::Battlefield {
    explicit LoadField(int count = 1) { dir.Write("Projectiles/TestLoad.json", LoadTemplate(count)); }
    // A load at `at` that looks ahead against `hitMask`.
    HeavyProjectile* Load(Engine::Vector3 at, int hitMask = 0) {
        Engine::InstantiateOptions options;
        options.position = at;
        Engine::GameObject* root = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
            "Projectiles/TestLoad", options);
        HeavyProjectile* load = root ? root->GetComponent<HeavyProjectile>() : nullptr;
        if (load) {
            auto settings = ProjectileTestSupport::Settings();
            settings->hitMask = hitMask;
            load->SetSettings(settings);
        }
        return load;
    }
};

// The volley's step is clamped to 55 units per path second; the path time then advances only by
// the share of the step travelled.
TEST(HeavyProjectile, ALongStepIsClampedAndItsPathTimeAdvancesByTheShareTravelled) {
    struct Case {
        float speed, moved, pathTime;
    };
    for (const Case& c : {Case{20.0f, 2.0f, 0.1f}, Case{100.0f, 5.5f, 0.055f}, Case{200.0f, 5.5f, 0.0275f}}) {
        SCOPED_TRACE(c.speed);
        LoadField f;
        HeavyProjectile* load = f.Load({0, 30, 0});
        ASSERT_NE(load, nullptr);
        const ProjectilePath flat(0.0f, c.speed, {0, 30, 0}, 0.0f);
        load->MoveThroughPath(flat, 0.1f, flat.FlightTime());
        EXPECT_NEAR(load->pathTime(), c.pathTime, 1e-5f);
        EXPECT_NEAR((load->body()->position() - Engine::Vector3(0, 30, 0)).magnitude(), c.moved, 1e-3f);
        EXPECT_TRUE(load->Dropped());
        EXPECT_TRUE(load->body()->isKinematic()) << "nothing ahead";
    }
}

// With count 3 the load splits once past 40 % of its flight into two copies aimed 0.05 right and
// left of its target at 0.05 degrees more and less, starting where it is, at its path time.
TEST(HeavyProjectile, ASplitFansTwoCopiesAroundTheTarget) {
    LoadField f(3);
    HeavyProjectile* load = f.Load({0, 5, 0});
    ASSERT_NE(load, nullptr);
    const ProjectilePath path({0, 5, 0}, {30, 0, 0}, 45.0f);
    for (int i = 0; i < 400 && load->ControlledProjectiles().empty(); ++i)
        load->MoveThroughPath(path, 0.02f, path.FlightTime());
    const std::vector<HeavyProjectile*> copies = load->ControlledProjectiles();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_GT(load->pathTime(), path.FlightTime() * 0.4f);
    EXPECT_LE(load->pathTime(), path.FlightTime() * 0.4f + 0.02f + 1e-5f);
    const float signs[] = {1.0f, -1.0f};
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(copies[i]->separate());
        EXPECT_EQ(copies[i]->Parent(), load);
        EXPECT_NEAR(copies[i]->path().Target().x, 30.0f + 0.05f * signs[i], 1e-5f);
        EXPECT_NEAR(copies[i]->path().Angle(), 45.0f + 0.05f * signs[i], 1e-5f);
        EXPECT_EQ(copies[i]->path().StartPoint(), Engine::Vector3(0, 5, 0));
        EXPECT_FLOAT_EQ(copies[i]->pathTime(), load->pathTime());
        EXPECT_TRUE(copies[i]->ControlledProjectiles().empty()) << "a copy never splits again";
    }
    // The parent moves its copies along their own paths.
    const float copyTime = copies[0]->pathTime();
    load->MoveThroughPath(path, 0.02f, path.FlightTime());
    EXPECT_NEAR(copies[0]->pathTime(), copyTime + 0.02f, 1e-5f);
    EXPECT_EQ(load->ControlledProjectiles().size(), 2u) << "it splits once";
}

// A copy whose parent is gone is moved by nobody: it falls on its own and, like every load,
// goes 10 s after its first step.
TEST(HeavyProjectile, ACopyWhoseParentIsGoneFallsFreelyAndTimesOut) {
    LoadField f(2);
    HeavyProjectile* load = f.Load({0, 20, 0});
    const ProjectilePath path({0, 20, 0}, {30, 15, 0}, 45.0f);
    for (int i = 0; i < 400 && load->ControlledProjectiles().empty(); ++i)
        load->MoveThroughPath(path, 0.02f, path.FlightTime());
    ASSERT_EQ(load->ControlledProjectiles().size(), 1u);
    Engine::Ref<HeavyProjectile> copy(load->ControlledProjectiles()[0]);
    const float startY = copy->transform().position().y;
    Engine::Destroy(&load->gameObject());
    f.world.Step(30);
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_FALSE(copy->body()->isKinematic());
    EXPECT_LT(copy->transform().position().y, startY - 1.0f);
    const float frame = f.world.time().deltaTime();
    ASSERT_TRUE(f.world.RunUntil([&] { return copy.Get() == nullptr; }, static_cast<int>(10.5f / frame)));
}

TEST(HeavyProjectile, ALoadThatTouchesNothingIsDestroyedTenSecondsAfterItsFirstStep) {
    LoadField f;
    Engine::Ref<HeavyProjectile> load(f.Load({0, 200, 0}));
    f.world.Step(1);
    const float frame = f.world.time().deltaTime();
    load->MoveThroughPath(ProjectilePath(0.0f, 1.0f, {0, 200, 0}, 0.0f), 0.01f, 1.0f);
    const int frames = static_cast<int>(std::floor(10.0f / frame));
    f.world.Step(frames - 2);
    EXPECT_NE(load.Get(), nullptr);
    f.world.Step(4);
    EXPECT_EQ(load.Get(), nullptr);
}

// A unit ahead: the look-ahead hands the load to physics at the flight's velocity, the physical
// contact reports one hit, and the crushing volume kills the unit.
TEST(HeavyProjectile, AHeavyProjectileHandsOverToPhysicsAndCrushesWhatItsTriggerTouches) {
    LoadField f;
    Bowfolk::Unit* unit = f.Make("Units/NoRagdoll", 1, {8, 0, 0});
    ASSERT_NE(unit, nullptr);
    HeavyProjectile* load = f.Load({0, 1.2f, 0}, 1 << ProjectileTestSupport::kUnits);
    ASSERT_NE(load, nullptr);
    std::vector<ProjectileHitInfo> hits;
    auto c = load->OnHit().Subscribe([&](const ProjectileHitInfo& info) { hits.push_back(info); });
    const ProjectilePath flat(0.0f, 20.0f, {0, 1.2f, 0}, 0.0f);
    const float dt = f.world.time().fixedDeltaTime();
    for (int i = 0; i < 30 && load->body()->isKinematic(); ++i) {
        load->MoveThroughPath(flat, dt, flat.FlightTime());
        f.world.Step(1);
    }
    ASSERT_FALSE(load->body()->isKinematic()) << "the unit ahead handed it to physics";
    EXPECT_GT(load->body()->velocity().x, 15.0f);
    EXPECT_LE(load->body()->velocity().magnitude(), 55.0f + 1e-3f);
    EXPECT_TRUE(hits.empty()) << "the hit waits for the contact";
    // The volley keeps calling it; physics owns it now.
    const Engine::Vector3 at = load->body()->position();
    Engine::Log::SetConsoleEnabled(false);
    load->MoveThroughPath(flat, dt, flat.FlightTime());
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(load->body()->position(), at);

    ASSERT_TRUE(f.world.RunUntil([&] { return unit->IsDead(); }, 120));
    f.world.Step(30);
    ASSERT_EQ(hits.size(), 1u) << "one hit, on the first contact";
    EXPECT_TRUE(load->hitted());
}

}  // namespace
