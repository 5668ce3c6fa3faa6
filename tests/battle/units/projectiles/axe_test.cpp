/*
 * Flies single axes along straight paths in a small physics world and checks how a flight can end:
 * stuck in a surface, attached to an object, bounced off, destroyed or returned to a pool. MakeAxe
 * builds the object with its four models and readies it as a pool would. A test then puts walls or
 * units in the way and makes a MoveThroughPath step, which resolves the hit inside the call.
 * Effects that go through the engine, such as following a holder or destruction, are read after
 * stepping the world.
 */
#include "battle/units/projectiles/axe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/units/projectiles/projectile_path.h"
#include "battle/units/projectiles/projectile_pool.h"
#include "battle/units/ragdoll_contoller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::ArrowInteractions;
using Bowfolk::Axe;
using Bowfolk::ProjectileHitInfo;
using Bowfolk::ProjectilePath;
using ProjectileTestSupport::FakeDamagable;
using ProjectileTestSupport::Range;
using ProjectileTestSupport::Settings;

// A flat throw along +x from (0, 5, 0) at 20 units per path second.
const ProjectilePath kFlat(0.0f, 20.0f, {0, 5, 0}, 0.0f);

// The four models an axe template carries, under the axe.
struct Models {
    // MakeAxe fills this struct by position, so the fields must keep the order in which it creates
    // the models; reordering them would silently swap models in the tests.
    Engine::GameObject* spin;
    Engine::GameObject* hand;
    Engine::GameObject* stuck;
    Engine::GameObject* ground;
};

// A thrown axe the way the pool hands one out, made in `world`.
Axe* MakeAxe(Engine::World& world, std::shared_ptr<const Bowfolk::ArrowSettings> settings,
             Models* models = nullptr, Engine::Vector3 at = {0, 5, 0}) {
    // The hand model alone is left active, which is how an axe looks before its first step.
    // OnGetFromPool comes last, once the settings, damage and models are in place. The object
    // belongs to the world, so tests that expect the axe to die keep a Ref beside the returned
    // pointer.
    Engine::GameObject* go = world.CreateGameObject("Axe");
    Models m{world.CreateGameObject("Spin", &go->transform()),
             world.CreateGameObject("Hand", &go->transform()),
             world.CreateGameObject("Stuck", &go->transform()),
             world.CreateGameObject("Ground", &go->transform())};
    m.stuck->SetActive(false);
    m.ground->SetActive(false);
    m.spin->SetActive(false);
    auto* axe = go->AddComponent<Axe>();
    axe->SetSettings(std::move(settings));
    axe->SetDamage(4.0f);
    axe->SetModels(m.spin, m.hand, m.stuck, m.ground);
    axe->OnGetFromPool(at, Engine::Quaternion::identity());
    if (models) *models = m;
    return axe;
}

// Tests give the same shared material to the rule and to the wall, which ties the interaction to
// that wall.
Bowfolk::ArrowInteractionSetting Rule(ArrowInteractions interaction,
                                      const std::shared_ptr<Engine::PhysicsMaterial>& material) {
    Bowfolk::ArrowInteractionSetting rule;
    rule.arrowInteractions = interaction;
    rule.material = material;
    return rule;
}

TEST(Axe, NeverStepsMoreThanFiveAndAHalfUnitsAtATenthOfAPathSecond) {
    Range range;
    Axe* axe = MakeAxe(range.world, Settings());
    const ProjectilePath fast(0.0f, 100.0f, {0, 5, 0}, 0.0f);
    // At 100 units per path second a step of 0.1 asks for 10 units, but the axe moves 5.5. Path
    // time still advances by the full 0.1, so the cap shortens the distance and not the clock.
    axe->MoveThroughPath(fast, 0.1f, fast.FlightTime());
    EXPECT_NEAR((axe->TargetPosition() - Engine::Vector3(0, 5, 0)).magnitude(), 5.5f, 1e-4f);
    EXPECT_NEAR(axe->transform().position().x, 5.5f, 1e-4f);
    EXPECT_FLOAT_EQ(axe->pathTime(), 0.1f);
}

TEST(Axe, TheFirstStepSwapsTheHandModelForASpinAboutTheModelsOwnX) {
    Range range;
    Models m{};
    Axe* axe = MakeAxe(range.world, Settings(), &m);
    axe->SetRotationSpeed(2.0f);
    EXPECT_TRUE(m.hand->activeSelf());
    EXPECT_FALSE(m.spin->activeSelf());
    axe->MoveThroughPath(kFlat, 0.01f, kFlat.FlightTime());
    EXPECT_FALSE(m.hand->activeSelf());
    EXPECT_TRUE(m.spin->activeSelf());
    ASSERT_TRUE(axe->spinning());
    range.world.Step(3);
    const Engine::Quaternion q = m.spin->transform().localRotation();
    // Turned away from rest, and only about x.
    EXPECT_GT(Engine::Quaternion::Angle(q, Engine::Quaternion::identity()), 1.0f);
    // A rotation about x alone is (sin, 0, 0, cos) of the half angle, so y and z at zero rule out
    // a tilt whatever angle the spin has reached.
    EXPECT_NEAR(q.y, 0.0f, 1e-5f);
    EXPECT_NEAR(q.z, 0.0f, 1e-5f);
}

// Two damageable components sit on one wall object. The axe damages each of them once but raises
// OnHit a single time, so a listener counts strikes and not damaged parts. The parts receive team
// 0 although the axe itself is on team 1.
TEST(Axe, EveryDamageablePartTakesTheAxesDamageAndPushWithTheDefaultTeam) {
    Range range;
    Engine::BoxCollider* wall = range.Wall(1.0f);
    auto* first = wall->gameObject().AddComponent<FakeDamagable>();
    auto* second = wall->gameObject().AddComponent<FakeDamagable>();
    auto settings = Settings();
    settings->hitForce = 3.0f;
    Axe* axe = MakeAxe(range.world, settings);
    axe->SetTeam(1);
    ProjectileHitInfo seen;
    int hits = 0;
    auto c = axe->OnHit().Subscribe([&](const ProjectileHitInfo& info) {
        seen = info;
        ++hits;
    });
    axe->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    EXPECT_EQ(hits, 1);
    for (FakeDamagable* part : {first, second}) {
        ASSERT_EQ(part->hits.size(), 1u);
        EXPECT_FLOAT_EQ(part->hits[0].damage, 4.0f);
        EXPECT_EQ(part->hits[0].team, 0);
        EXPECT_NEAR(part->hits[0].force.x, 3.0f, 1e-2f);
        EXPECT_EQ(part->hits[0].transform.Get(), &wall->transform());
    }
    EXPECT_NEAR(seen.hitPoint.x, 0.99f, 1e-2f);
    EXPECT_EQ(seen.unit, nullptr);
}

// Expected end for one interaction. At most one of ground, attached and body is true, since these
// ends exclude each other. When survives is false the other flags are not read, because the test
// stops once the axe is gone.
struct SurfaceCase {
    const char* name;
    ArrowInteractions interaction;
    bool ground;    // shows the stuck-in-a-surface model
    bool attached;  // follows the wall
    bool body;      // tumbles off as a body of its own
    bool survives;
};

class AxeSurface : public testing::TestWithParam<SurfaceCase> {};

TEST_P(AxeSurface, TheStruckMaterialDecidesHowTheAxeEnds) {
    const SurfaceCase& c = GetParam();
    Range range;
    auto material = std::make_shared<Engine::PhysicsMaterial>("Surface");
    Engine::BoxCollider* wall = range.Wall(1.0f, 0, material);
    auto settings = Settings();
    settings->interactions.push_back(Rule(c.interaction, material));
    Models m{};
    Axe* axe = MakeAxe(range.world, settings, &m);
    const Engine::Ref<Axe> ref(axe);
    axe->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    // Destruction shows only after a world frame. The Ref is then asked whether the axe is alive,
    // because the raw pointer cannot tell.
    range.world.Step(1);
    ASSERT_EQ(static_cast<bool>(ref), c.survives);
    // Past this point the axe and its child models are dereferenced, which would be invalid in the
    // Destroy case.
    if (!c.survives) return;
    EXPECT_EQ(m.ground->activeSelf(), c.ground);
    EXPECT_EQ(m.stuck->activeSelf(), c.attached);
    EXPECT_EQ(axe->attachedTransform() == &wall->transform(), c.attached);
    EXPECT_EQ(axe->gameObject().GetComponent<Engine::Rigidbody>() != nullptr, c.body);
    if (c.ground || c.attached) {
        EXPECT_FALSE(axe->spinning());
        EXPECT_FALSE(m.spin->activeSelf());
        // A stuck axe has lost its flight heading, so its sink runs along the world's forward (z):
        // in a surface it stays sunk that way; stuck in an object it keeps where it struck.
        const Engine::Vector3 at = axe->transform().position();
        // Stuck in a surface, the axe stands at the hit point near x = 0.99 and is sunk 0.5 to 1
        // along z. Attached to an object, it stays at the end of its step instead, 20 * 0.1 = 2 on
        // x, with z untouched.
        if (c.ground) {
            EXPECT_NEAR(at.x, 0.99f, 0.02f);
            EXPECT_GE(at.z, 0.5f - 1e-4f);
            EXPECT_LE(at.z, 1.0f + 1e-4f);
        } else {
            EXPECT_NEAR(at.x, 2.0f, 1e-3f);
            EXPECT_NEAR(at.z, 0.0f, 1e-3f);
        }
        Engine::GameObject* shown = c.ground ? m.ground : m.stuck;
        const Engine::Vector3 tilt = shown->transform().localEulerAngles();
        // A tilt of -10 degrees may be reported as 350; taking off 360 makes it -10 again, so a
        // single bound of 20 covers both directions.
        const float z = tilt.z > 180.0f ? tilt.z - 360.0f : tilt.z;
        EXPECT_LE(std::fabs(z), 20.0f + 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AxeSurface,
    testing::Values(SurfaceCase{"Pierce", ArrowInteractions::Pierce, true, false, false, true},
                    SurfaceCase{"PierceAndAttach", ArrowInteractions::PierceAndAttach, false, true, false,
                                true},
                    SurfaceCase{"Bounce", ArrowInteractions::Bounce, false, false, true, true},
                    SurfaceCase{"Destroy", ArrowInteractions::Destroy, false, false, false, false}),
    [](const testing::TestParamInfo<SurfaceCase>& p) { return p.param.name; });

// Without a material the axe ends like the Pierce case, with the ground model shown and nothing
// held. The axe's own rotation is identity afterwards.
TEST(Axe, ASurfaceWithoutAMaterialTakesItAsInASurface) {
    Range range;
    range.Wall(1.0f);
    Models m{};
    Axe* axe = MakeAxe(range.world, Settings(), &m);
    axe->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    EXPECT_TRUE(m.ground->activeSelf());
    EXPECT_EQ(axe->attachedTransform(), nullptr);
    EXPECT_EQ(axe->transform().rotation(), Engine::Quaternion::identity());
}

// The mask of 1 covers layer 0 alone, so the axe strikes the wall at x = 1, yet it is parented to
// the shield at x = 0.5. The interaction comes from the wall's material, while the holder is the
// defence standing in front of it.
TEST(Axe, ADefenceInTheWayTakesTheAxeAsItsChild) {
    Range range;
    auto material = std::make_shared<Engine::PhysicsMaterial>("Wood");
    range.Wall(1.0f, 0, material);
    Engine::BoxCollider* shield = range.Wall(0.5f, ProjectileTestSupport::kDefence, nullptr, "Shield");
    auto settings = Settings();
    settings->hitMask = 1;  // the wall only; the defence is found by the sticking ray
    settings->interactions.push_back(Rule(ArrowInteractions::PierceAndAttach, material));
    Axe* axe = MakeAxe(range.world, settings);
    axe->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    EXPECT_EQ(axe->attachedTransform(), &shield->transform());
    EXPECT_EQ(axe->transform().parent(), &shield->transform());
}

// Says whether the holder is destroyed or merely deactivated. The first takes the axe with it; the
// second leaves the axe alive but inactive.
struct HolderCase {
    const char* name;
    bool destroy;
};

class AxeHolder : public testing::TestWithParam<HolderCase> {};

TEST_P(AxeHolder, AStuckAxeFollowsItsHolderAndGoesWhenTheHolderGoes) {
    Range range;
    auto material = std::make_shared<Engine::PhysicsMaterial>("Wood");
    Engine::BoxCollider* wall = range.Wall(1.0f, 0, material);
    auto settings = Settings();
    settings->interactions.push_back(Rule(ArrowInteractions::PierceAndAttach, material));
    Axe* axe = MakeAxe(range.world, settings);
    const Engine::Ref<Axe> ref(axe);
    axe->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    ASSERT_EQ(axe->attachedTransform(), &wall->transform());
    range.world.Step(1);
    // Taken before the wall is moved or turned, so it serves as the axe's place in the wall's own
    // frame and can be rotated with the wall below.
    const Engine::Vector3 offset = axe->transform().position() - wall->transform().position();
    EXPECT_LT((axe->transform().position() - axe->TargetPosition()).magnitude(), 1e-3f)
        << "kept where it struck";
    wall->transform().SetPosition({1, 3, 2});
    wall->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    range.world.Step(1);
    const Engine::Vector3 expected =
        wall->transform().position() + Engine::Quaternion::Euler(0, 90, 0) * offset;
    EXPECT_LT((axe->transform().position() - expected).magnitude(), 1e-3f);

    if (GetParam().destroy) {
        Engine::Destroy(&wall->gameObject());
        // Two frames leave room for the wall's destruction and then for the axe's own, which
        // follows from it.
        range.world.Step(2);
        EXPECT_FALSE(ref);
    } else {
        wall->gameObject().SetActive(false);
        range.world.Step(1);
        ASSERT_TRUE(ref);
        EXPECT_FALSE(axe->gameObject().activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AxeHolder,
                         testing::Values(HolderCase{"Destroyed", true}, HolderCase{"Hidden", false}),
                         [](const testing::TestParamInfo<HolderCase>& p) { return p.param.name; });

TEST(Axe, AFrozenUnitIsHurtAndShattersTheAxe) {
    UnitTestSupport::Battlefield field;
    Bowfolk::Unit* unit = field.Make("Units/Figure", 1, {2.0f, 4.1f, 0.0f});
    ASSERT_NE(unit, nullptr);
    unit->SetFreezeMoves(1);
    Axe* axe = MakeAxe(field.world, Settings());
    const Engine::Ref<Axe> ref(axe);
    ProjectileHitInfo seen;
    auto c = axe->OnHit().Subscribe([&](const ProjectileHitInfo& info) { seen = info; });
    axe->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    EXPECT_EQ(seen.unit, unit);
    EXPECT_LT(unit->Health(), 10.0f);
    field.world.Step(1);
    EXPECT_FALSE(ref);
}

// The axe rides the animated bone, then the physics twin once the body goes limp, and is put away
// when the ragdoll is cleared; destroying it drops its hold on the ragdoll's switch.
TEST(Axe, AnAxeInARagdollMovesToThePhysicsBoneAndLetsGoOfTheRagdoll) {
    UnitTestSupport::Battlefield field;
    Bowfolk::Unit* unit = field.Make("Units/Figure", 1, {2.0f, 4.1f, 0.0f});
    ASSERT_NE(unit, nullptr);
    auto* ragdoll = unit->gameObject().GetComponent<Bowfolk::RagdollContoller>();
    ASSERT_NE(ragdoll, nullptr);
    // A dying figure's limbs take projectiles.
    ragdoll->EnableColliders(true);
    auto settings = Settings();
    settings->hitMask = 1 << ProjectileTestSupport::kUnits;
    Axe* axe = MakeAxe(field.world, settings, nullptr, {0, 5.4f, 0});
    const ProjectilePath path(0.0f, 20.0f, {0, 5.4f, 0}, 0.0f);
    axe->MoveThroughPath(path, 0.1f, path.FlightTime());
    ASSERT_TRUE(axe->attachedToRagdoll());
    EXPECT_EQ(axe->attachedRagdoll(), ragdoll);
    Engine::Transform* animated = axe->attachedTransform();
    ASSERT_NE(animated, nullptr);
    EXPECT_TRUE(axe->listensToRagdoll());
    // Raising the signal by hand plays the part of the ragdoll switching on. The axe has to change
    // bones within this call, as no frame runs before the check.
    ragdoll->Enabled().Invoke();
    Engine::Transform* physical = axe->attachedTransform();
    EXPECT_EQ(physical, ragdoll->GetRagdollBone(animated));
    const Engine::Ref<Axe> ref(axe);
    Engine::Destroy(&axe->gameObject());
    field.world.Step(1);
    EXPECT_FALSE(ref);
    ragdoll->Enabled().Invoke();  // must not reach the destroyed axe
}

TEST(Axe, CleanUpLeavesOnlyTheHandModelNoBodyNoHoldAndANewSpinNextTime) {
    Range range;
    auto bus = std::make_shared<Engine::SignalBus>();
    auto pool = std::make_shared<Bowfolk::ProjectilePool>();
    pool->Use(range.world, bus, nullptr);
    pool->Initialize();
    auto material = std::make_shared<Engine::PhysicsMaterial>("Rubber");
    range.Wall(1.0f, 0, material);
    auto settings = Settings();
    settings->interactions.push_back(Rule(ArrowInteractions::Bounce, material));
    Models m{};
    Axe* axe = MakeAxe(range.world, settings, &m);
    Engine::GameObject* prefab = range.world.CreateGameObject("Template");
    auto* prefabAxe = prefab->AddComponent<Axe>();
    prefab->SetActive(false);
    // This axe was not made by the pool, so its links are set by hand: the pool and the template
    // it belongs to, then TrackActive. ReturnToPool files it as idle under that template, which is
    // what idleCount and Get are asked about below.
    axe->SetPool(pool, prefabAxe);
    pool->TrackActive(axe);
    axe->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    // Proves the bounce did add a body; otherwise the later check that it is gone would pass for
    // nothing.
    ASSERT_NE(axe->gameObject().GetComponent<Engine::Rigidbody>(), nullptr);
    const Engine::Ref<Axe> ref(axe);

    axe->ReturnToPool();
    range.world.Step(1);
    ASSERT_TRUE(ref);
    EXPECT_EQ(pool->idleCount(prefabAxe), 1u);
    EXPECT_EQ(axe->gameObject().GetComponent<Engine::Rigidbody>(), nullptr);
    EXPECT_EQ(axe->attachedTransform(), nullptr);
    EXPECT_FALSE(axe->spinning());
    EXPECT_TRUE(m.hand->activeSelf());
    EXPECT_FALSE(m.spin->activeSelf());
    EXPECT_FALSE(m.stuck->activeSelf());
    EXPECT_FALSE(m.ground->activeSelf());
    EXPECT_EQ(m.spin->transform().localRotation(), Engine::Quaternion::identity());
    EXPECT_FLOAT_EQ(axe->pathTime(), 0.0f);

    // The only idle axe under this template is the one just returned, so Get hands back the same
    // object and the next flight tests reuse, not a fresh axe.
    ASSERT_EQ(pool->Get(prefabAxe), axe);
    // Placed 50 units behind the path's start, well clear of the wall at x = 1, so the second
    // flight begins without another hit.
    axe->OnGetFromPool({-50, 5, 0}, Engine::Quaternion::identity());
    axe->MoveThroughPath(kFlat, 0.01f, kFlat.FlightTime());
    EXPECT_TRUE(axe->spinning());
}

TEST(Axe, ATemplateWithoutItsModelsLogsOnceAndStillFlies) {
    UnitTestSupport::Battlefield field;
    field.dir.Write("Projectiles/BareAxe.json",
                    R"({"name": "BareAxe", "components": [{"type": "Axe", "fields": {"damage": 3}}]})");
    // Capturing starts after the battlefield is built, so the one error counted comes from
    // instantiating the template.
    Engine::LogCapture log;
    Engine::GameObject* go = field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
        "Projectiles/BareAxe", Engine::InstantiateOptions{});
    ASSERT_NE(go, nullptr);
    auto* axe = go->GetComponent<Axe>();
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[Axe]"));
    axe->OnGetFromPool({0, 5, 0}, Engine::Quaternion::identity());
    axe->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    // Missing models leave the flight unchanged at 20 * 0.1 = 2 units along x; there is just
    // nothing to spin.
    EXPECT_NEAR(axe->TargetPosition().x, 2.0f, 1e-4f);
    EXPECT_FALSE(axe->spinning());
}

}  // namespace
