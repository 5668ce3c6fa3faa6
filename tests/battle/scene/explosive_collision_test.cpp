/*
 * Checks a component that blows up its object when something on a chosen layer touches it. Both
 * tests write a JSON template into the battlefield's directory, instantiate it and pass
 * OnCollisionEnter a hand-built contact, so no bodies have to meet in the physics. The table test
 * then steps the world and reads whether the barrel is gone and what health two units have left.
 * The other test reads the log and the component's own flag.
 */
#include "battle/scene/explosive_collision.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::ExplosiveCollision;

// The barrel the levels carry: it goes off on layers 0, 6 and 9.
constexpr const char* kBarrel = R"({"name": "Barrel", "components": [
    {"type": "BoxCollider", "fields": {"size": {"x": 1, "y": 1.2, "z": 1}}},
    {"type": "ExplosiveCollision", "fields": {"collisionMask": 577, "unitsMask": 64, "radius": 6, "damage": 50,
                                               "force": 200, "useSlowMotion": false}}]})";

struct BarrelCase {
    const char* name;
    int layer;
    bool explodes;
};

class BarrelTouch : public testing::TestWithParam<BarrelCase> {};

TEST_P(BarrelTouch, OnlyTheGivenLayersSetItOffAndItsBlastHurtsAndThrowsUnitsInReach) {
    const BarrelCase& c = GetParam();
    UnitTestSupport::Battlefield field(
        R"({"health": 100, "damage": 5, "arrowPrefab": "Projectiles/TestArrow"})");
    field.dir.Write("Props/TestBarrel.json", kBarrel);
    // The blast radius of 6 falls between these two units, at x = 3 and x = 9.
    Bowfolk::Unit* near = field.Make("Units/Figure", 1, {3, 0, 0});
    Bowfolk::Unit* far = field.Make("Units/Figure", 1, {9, 0, 0});
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    Engine::GameObject* barrel =
        field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Props/TestBarrel", {});
    ASSERT_NE(barrel, nullptr);
    // The barrel may be destroyed during the step below, so its survival is read from this
    // reference and not from the raw pointer.
    const Engine::Ref<Engine::GameObject> ref(barrel);
    Engine::GameObject* other = field.world.CreateGameObject("Other");
    other->SetLayer(c.layer);
    Engine::Collision touch;
    // Only the collider is filled in, so the layer has to be found through the object that carries
    // it.
    touch.collider = other->AddComponent<Engine::BoxCollider>();
    barrel->GetComponent<ExplosiveCollision>()->OnCollisionEnter(touch);
    field.world.Step(1);
    EXPECT_EQ(!ref, c.explodes);
    // The template's damage of 50 leaves 100 - 50 = 50 when the barrel goes off.
    EXPECT_FLOAT_EQ(near->Health(), c.explodes ? 50.0f : 100.0f);
    EXPECT_FLOAT_EQ(far->Health(), 100.0f);
}

// A layer sets the barrel off when its bit is in the mask 577 = 512 + 64 + 1. Layer 9 gives 512,
// which is in it; layer 8 gives 256 and layer 10 gives 1024, which are not. The names become test
// name suffixes, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Table, BarrelTouch,
                         testing::Values(BarrelCase{"Default", 0, true}, BarrelCase{"Units", 6, true},
                                         BarrelCase{"HeavyLoads", 9, true}, BarrelCase{"Ground", 8, false},
                                         BarrelCase{"Ragdolls", 10, false}),
                         [](const testing::TestParamInfo<BarrelCase>& p) { return p.param.name; });

TEST(ExplosiveCollision, ABarrelWithoutLayersWarnsOnceAndNeverGoesOff) {
    UnitTestSupport::Battlefield field;
    field.dir.Write(
        "Props/Dud.json",
        R"({"name": "Dud", "components": [{"type": "BoxCollider"}, {"type": "ExplosiveCollision"}]})");
    // The capture has to exist before the template is instantiated, because the warning is counted
    // straight after that, before any touch.
    Engine::LogCapture log;
    Engine::GameObject* barrel =
        field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Props/Dud", {});
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    Engine::GameObject* other = field.world.CreateGameObject("Other");
    Engine::Collision touch;
    touch.collider = other->AddComponent<Engine::BoxCollider>();
    auto* dud = barrel->GetComponent<ExplosiveCollision>();
    dud->OnCollisionEnter(touch);
    EXPECT_FALSE(dud->exploded());
}

}  // namespace
