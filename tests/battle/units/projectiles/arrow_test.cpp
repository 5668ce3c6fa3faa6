/*
 * Flies arrows by hand, one MoveThroughPath call per step, and checks what they strike, what they
 * do to it and what becomes of them afterwards. In most tests a thin wall stands across a flat
 * path, and a single step of 0.1 brings it within the arrow's ray. The hit is reported during that
 * call, while sticking and destruction are read after the world has been stepped. Tests of reuse
 * also give the arrow a pool and an inactive template, which is the key its idle arrows are kept
 * under.
 */
#include "battle/units/projectiles/arrow.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/units/projectiles/projectile_path.h"
#include "battle/units/projectiles/projectile_pool.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/signal_bus.h"
#include "engine/physics/rigidbody.h"
#include "framework/game/level_signals.h"
#include "framework/game/progression_signals.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::Arrow;
using Bowfolk::ArrowInteractions;
using Bowfolk::ProjectileHitInfo;
using Bowfolk::ProjectilePath;
using ProjectileTestSupport::FakeDamagable;
using ProjectileTestSupport::Range;
using ProjectileTestSupport::Settings;

// A flat throw along +x from (0, 5, 0): 20 units per path second, so a step of 0.1 is 2 units.
const ProjectilePath kFlat(0.0f, 20.0f, {0, 5, 0}, 0.0f);

// A thin wall at `wallX` on the given layer, and whether one step must strike it.
struct RayCase {
    const char* name;
    float wallX;
    int layer;
    bool struck;
};

class ArrowRay : public testing::TestWithParam<RayCase> {};

// With length 1 and a step of 2 the ray starts 1 behind the last position and reaches 2.7.
TEST_P(ArrowRay, LooksFromOneLengthBehindToSevenTenthsOfALengthBeyondTheStep) {
    Range range;
    range.Wall(GetParam().wallX, GetParam().layer);
    Arrow* arrow = range.MakeArrow(Settings(), {0, 5, 0});
    int hits = 0;
    auto c = arrow->OnHit().Subscribe([&](const ProjectileHitInfo&) { ++hits; });
    arrow->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    EXPECT_EQ(hits, GetParam().struck ? 1 : 0);
    // The arrow's target moves the full 2 units whether or not the wall was struck.
    EXPECT_NEAR(arrow->TargetPosition().x, 2.0f, 1e-4f);
}

// The ray starts at x = -1 and is 1.7 + 1 = 2.7 long, so it ends at 1.7: walls at -0.9 and 1.6 are
// struck, those at -1.1 and 1.8 are not. The last three walls stand well within the ray, so only
// their layer decides.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrowRay,
    testing::Values(RayCase{"BehindTheRay", -1.1f, 0, false}, RayCase{"JustInsideItsStart", -0.9f, 0, true},
                    RayCase{"JustInsideItsReach", 1.6f, 0, true}, RayCase{"BeyondItsReach", 1.8f, 0, false},
                    RayCase{"OnTheGround", 1.0f, ProjectileTestSupport::kGround, true},
                    RayCase{"OnIgnoreRaycast", 1.0f, 2, false},
                    RayCase{"OnTheRagdollLayer", 1.0f, ProjectileTestSupport::kRagdoll, false}),
    [](const testing::TestParamInfo<RayCase>& p) { return p.param.name; });

// At 100 units per second a step of 0.1 asks for 10 units, but the cap allows 55 * 0.1 = 5.5. Path
// time still advances by the full 0.1, so the arrow falls behind the path's own point.
TEST(Arrow, NeverMovesFasterThanFiftyFiveUnitsPerPathSecondButKeepsThePathTime) {
    Range range;
    Arrow* arrow = range.MakeArrow(Settings(), {0, 5, 0});
    const ProjectilePath fast(0.0f, 100.0f, {0, 5, 0}, 0.0f);
    arrow->MoveThroughPath(fast, 0.1f, fast.FlightTime());
    EXPECT_NEAR((arrow->TargetPosition() - Engine::Vector3(0, 5, 0)).magnitude(), 5.5f, 1e-4f);
    EXPECT_FLOAT_EQ(arrow->pathTime(), 0.1f);
    EXPECT_NEAR(arrow->transform().forward().x, 1.0f, 1e-3f);
    // The path slows no further, so it keeps catching up at the capped speed.
    arrow->MoveThroughPath(fast, 0.1f, fast.FlightTime());
    // After two steps the path is 20 units along while the arrow has covered 2 * 5.5 = 11.
    EXPECT_NEAR(arrow->TargetPosition().x, 11.0f, 1e-2f);
}

// A target that is not a number makes every point of the path unusable. The step must then leave
// the arrow where it is, or the bad value would spread into its transform.
TEST(Arrow, ABrokenPathMovesItNowhere) {
    Range range;
    Arrow* arrow = range.MakeArrow(Settings(), {1, 2, 3});
    const ProjectilePath broken({0, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}, 45.0f);
    arrow->MoveThroughPath(broken, 0.1f, 1.0f);
    EXPECT_EQ(arrow->transform().position(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(arrow->TargetPosition(), Engine::Vector3(1, 2, 3));
}

// Two damageable parts sit on one object, and each must get its own full hit of 7, not a share of
// it.
TEST(Arrow, ACollidersEveryDamageablePartTakesTheArrowsDamageAndPush) {
    Range range;
    Engine::BoxCollider* wall = range.Wall(1.0f);
    auto* first = wall->gameObject().AddComponent<FakeDamagable>();
    auto* second = wall->gameObject().AddComponent<FakeDamagable>();
    auto settings = Settings();
    settings->hitForce = 3.0f;
    Arrow* arrow = range.MakeArrow(settings, {0, 5, 0}, 7.0f);
    arrow->SetTeam(1);
    ProjectileHitInfo seen;
    auto c = arrow->OnHit().Subscribe([&](const ProjectileHitInfo& info) { seen = info; });
    arrow->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    for (FakeDamagable* part : {first, second}) {
        ASSERT_EQ(part->hits.size(), 1u);
        EXPECT_FLOAT_EQ(part->hits[0].damage, 7.0f);
        EXPECT_EQ(part->hits[0].team, 1);
        // The flight is almost level, so nearly all of the hit force of 3 lies along x.
        EXPECT_NEAR(part->hits[0].force.x, 3.0f, 1e-2f);
        EXPECT_EQ(part->hits[0].transform.Get(), &wall->transform());
    }
    // The wall's centre is at 1 and it is 0.02 thick, so the arrow meets its face at 0.99.
    EXPECT_NEAR(seen.hitPoint.x, 0.99f, 1e-2f);
    EXPECT_EQ(seen.layer, 0);
    EXPECT_EQ(seen.unit, nullptr);
}

// Both walls are within the ray. The farther one is made first, so the order of creation cannot
// pass for the order of distance.
TEST(Arrow, TheNearestOfTheRaysHitsIsStruck) {
    Range range;
    auto* far = range.Wall(1.5f)->gameObject().AddComponent<FakeDamagable>();
    auto* near = range.Wall(0.5f)->gameObject().AddComponent<FakeDamagable>();
    Arrow* arrow = range.MakeArrow(Settings(), {0, 5, 0});
    arrow->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    EXPECT_EQ(near->hits.size(), 1u);
    EXPECT_TRUE(far->hits.empty());
}

// What the rule for the struck material must lead to: whether the arrow hangs on the wall, and
// whether the pool keeps it when it is returned.
struct SurfaceCase {
    const char* name;
    ArrowInteractions interaction;
    bool sticks;
    bool pooled;
};

class ArrowSurface : public testing::TestWithParam<SurfaceCase> {};

TEST_P(ArrowSurface, TheStruckMaterialDecidesWhetherItSticksAndWhetherThePoolTakesItBack) {
    Range range;
    auto bus = std::make_shared<Engine::SignalBus>();
    auto pool = std::make_shared<Bowfolk::ProjectilePool>();
    pool->Use(range.world, bus, nullptr);
    pool->Initialize();
    auto material = std::make_shared<Engine::PhysicsMaterial>("Surface");
    Engine::BoxCollider* wall = range.Wall(1.0f, 0, material);
    auto settings = Settings();
    Bowfolk::ArrowInteractionSetting rule;
    rule.arrowInteractions = GetParam().interaction;
    rule.material = material;
    settings->interactions.push_back(rule);
    Arrow* arrow = range.MakeArrow(settings, {0, 5, 0});
    // The pool files idle arrows under this template's arrow. The template is switched off so that
    // it takes no part in the scene.
    Engine::GameObject* prefab = range.world.CreateGameObject("Template");
    auto* prefabArrow = prefab->AddComponent<Arrow>();
    prefab->SetActive(false);
    arrow->SetPool(pool, prefabArrow);
    // The arrow was made by the test and not handed out by the pool, so the pool has to be told
    // that it is in use.
    pool->TrackActive(arrow);
    // The reference turns false once the arrow is destroyed, which a plain pointer could not show.
    const Engine::Ref<Arrow> ref(arrow);
    EXPECT_EQ(arrow->InteractionFor(material.get()), GetParam().interaction);

    arrow->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    range.world.Step(3);
    ASSERT_TRUE(ref);
    EXPECT_EQ(arrow->attachedTransform() == &wall->transform(), GetParam().sticks);
    arrow->ReturnToPool();
    // A refused arrow is destroyed instead of kept, and that takes effect only when the world
    // steps.
    range.world.Step(1);
    EXPECT_EQ(static_cast<bool>(ref), GetParam().pooled);
    EXPECT_EQ(pool->idleCount(prefabArrow), GetParam().pooled ? 1u : 0u);
}

// Only PierceAndAttach leaves the arrow on the wall. Pierce does not stick but can be used again,
// while a bounced arrow is destroyed on its return and leaves no idle arrow in the pool.
INSTANTIATE_TEST_SUITE_P(Table, ArrowSurface,
                         testing::Values(SurfaceCase{"Pierce", ArrowInteractions::Pierce, false, true},
                                         SurfaceCase{"PierceAndAttach", ArrowInteractions::PierceAndAttach,
                                                     true, true},
                                         SurfaceCase{"Bounce", ArrowInteractions::Bounce, false, false}),
                         [](const testing::TestParamInfo<SurfaceCase>& p) { return p.param.name; });

// The arrow must still report its hit before it goes: the count is 1 right after the move, and the
// object disappears only with the next step.
TEST(Arrow, ADestroyMaterialMakesTheArrowVanishAtTheEndOfTheFrame) {
    Range range;
    auto material = std::make_shared<Engine::PhysicsMaterial>("Glass");
    range.Wall(1.0f, 0, material);
    auto settings = Settings();
    Bowfolk::ArrowInteractionSetting rule;
    rule.arrowInteractions = ArrowInteractions::Destroy;
    rule.material = material;
    settings->interactions.push_back(rule);
    Arrow* arrow = range.MakeArrow(settings, {0, 5, 0});
    const Engine::Ref<Arrow> ref(arrow);
    int hits = 0;
    auto c = arrow->OnHit().Subscribe([&](const ProjectileHitInfo&) { ++hits; });
    arrow->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    EXPECT_EQ(hits, 1);
    range.world.Step(1);
    EXPECT_FALSE(ref);
}

// An arrow stuck in something that dies from a later hit tries again to stick into a bone.
TEST(Arrow, ADeathOfWhatItSticksInMovesItIntoARagdollBoneOnItsPath) {
    Range range;
    auto material = std::make_shared<Engine::PhysicsMaterial>("Wood");
    Engine::BoxCollider* wall = range.Wall(1.0f, 0, material);
    auto* body = wall->gameObject().AddComponent<FakeDamagable>();
    auto settings = Settings();
    settings->interactions.push_back({ArrowInteractions::PierceAndAttach, "", material});
    Arrow* arrow = range.MakeArrow(settings, {0, 5, 0});
    arrow->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    range.world.Step(3);
    ASSERT_EQ(arrow->attachedTransform(), &wall->transform());
    // Sticking in something damageable is what makes the arrow listen for a death.
    EXPECT_TRUE(arrow->listensForDeath());

    // The bone is added once the arrow is already stuck. An arrow's flight ray passes over the
    // ragdoll layer, so only the new search after the death can find it.
    Engine::BoxCollider* bone = range.Wall(0.5f, ProjectileTestSupport::kRagdoll, nullptr, "Bone");
    // One point of health against one of damage makes this hit the fatal one.
    body->health = 1.0f;
    Bowfolk::DamageInfo wound;
    wound.damage = 1.0f;
    body->Damage(wound);
    // No step comes in between: the arrow moves to the bone during the Damage call itself.
    EXPECT_EQ(arrow->attachedTransform(), &bone->transform());
}

// A reissued arrow must not be pulled back into the ragdoll of what it once stuck in.
TEST(Arrow, ReturningToThePoolStopsListeningForTheDeathOfWhatItStuckIn) {
    Range range;
    auto material = std::make_shared<Engine::PhysicsMaterial>("Wood");
    Engine::BoxCollider* wall = range.Wall(1.0f, 0, material);
    auto* body = wall->gameObject().AddComponent<FakeDamagable>();
    auto settings = Settings();
    settings->interactions.push_back({ArrowInteractions::PierceAndAttach, "", material});
    auto bus = std::make_shared<Engine::SignalBus>();
    auto pool = std::make_shared<Bowfolk::ProjectilePool>();
    pool->Use(range.world, bus, nullptr);
    pool->Initialize();
    Engine::GameObject* prefab = range.world.CreateGameObject("Template");
    auto* prefabArrow = prefab->AddComponent<Arrow>();
    prefab->SetActive(false);
    Arrow* arrow = range.MakeArrow(settings, {0, 5, 0});
    arrow->SetPool(pool, prefabArrow);
    pool->TrackActive(arrow);
    arrow->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    range.world.Step(3);
    ASSERT_TRUE(arrow->listensForDeath());

    arrow->ReturnToPool();
    // Listening ends with the return itself, not later when the arrow is handed out again.
    EXPECT_FALSE(arrow->listensForDeath());
    // The only idle arrow comes back, so the checks below are about the very arrow that was stuck
    // in the wall.
    ASSERT_EQ(pool->Get(prefabArrow), arrow);
    // The new position is far from the wall and the bone, so being pulled back to either would
    // show at once.
    arrow->OnGetFromPool({50, 5, 0}, Engine::Quaternion::identity());
    range.Wall(0.5f, ProjectileTestSupport::kRagdoll, nullptr, "Bone");
    body->health = 0.0f;
    // The death is announced by hand, with the health already at zero, as it would reach an arrow
    // that was still listening.
    body->reserved.Invoke(Bowfolk::DamageReserved{});
    EXPECT_EQ(arrow->attachedTransform(), nullptr);
    EXPECT_EQ(arrow->transform().position(), Engine::Vector3(50, 5, 0));
    // Destroying what it stuck in later touches nothing of the reissued arrow either.
    Engine::Destroy(&wall->gameObject());
    range.world.Step(1);
    // An arrow that was still tied to the wall would have been destroyed along with it.
    EXPECT_TRUE(arrow->gameObject().activeSelf());
}

// First shows that the arrow is carried by the wall it hangs on, then that it does not outlive it.
TEST(Arrow, AnArrowStuckInSomethingDestroyedDestroysItself) {
    Range range;
    auto material = std::make_shared<Engine::PhysicsMaterial>("Wood");
    Engine::BoxCollider* wall = range.Wall(1.0f, 0, material);
    auto settings = Settings();
    settings->interactions.push_back({ArrowInteractions::PierceAndAttach, "", material});
    Arrow* arrow = range.MakeArrow(settings, {0, 5, 0});
    const Engine::Ref<Arrow> ref(arrow);
    arrow->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    range.world.Step(3);
    ASSERT_EQ(arrow->attachedTransform(), &wall->transform());
    wall->transform().SetPosition({1, 2, 0});
    range.world.Step(1);
    // The wall has just been moved, so an unchanged height of about 4.95 above it means that the
    // arrow moved with it.
    EXPECT_NEAR(arrow->transform().position().y - wall->transform().position().y, 4.95f, 0.3f);
    Engine::Destroy(&wall->gameObject());
    // The arrow's own end follows from the wall's, so the world is stepped twice before the
    // reference is read.
    range.world.Step(2);
    EXPECT_FALSE(ref);
}

// `unitStruck` decides all three checks: when it is true the unit is hurt and the shield
// untouched, and when it is false the other way round.
struct GuaranteedCase {
    const char* name;
    bool guaranteed;
    bool unitStruck;
};

class ArrowGuaranteed : public testing::TestWithParam<GuaranteedCase> {};

// A shield stands in front of the unit on the flight line.
TEST_P(ArrowGuaranteed, AGuaranteedArrowPassesThroughShieldsAndStrikesOnlyItsUnit) {
    UnitTestSupport::Battlefield field;
    // The arrow flies at y = 5 and the middle of a figure's capsule is 0.9 above its position, so
    // 4.1 puts the body right on the flight line.
    Bowfolk::Unit* unit = field.Make("Units/Figure", 1, {2.0f, 4.1f, 0.0f});
    ASSERT_NE(unit, nullptr);
    Engine::GameObject* shield = field.world.CreateGameObject("Shield");
    shield->SetLayer(ProjectileTestSupport::kDefence);
    // At x = 1 the shield is met before the unit at x = 2, so a plain arrow is stopped by it.
    shield->transform().SetPosition({1, 5, 0});
    shield->AddComponent<Engine::BoxCollider>()->SetSize({0.02f, 4, 4});
    auto* shieldHealth = shield->AddComponent<FakeDamagable>();

    Engine::GameObject* go = field.world.CreateGameObject("Arrow");
    auto* arrow = go->AddComponent<Arrow>();
    arrow->SetSettings(Settings());
    arrow->SetDamage(1.0f);
    arrow->OnGetFromPool({0, 5, 0}, Engine::Quaternion::identity());
    // The two cases differ only in this call, so any difference in what is struck comes from the
    // guaranteed target.
    if (GetParam().guaranteed) arrow->SetGuaranteedTarget(unit);
    ProjectileHitInfo seen;
    auto c = arrow->OnHit().Subscribe([&](const ProjectileHitInfo& info) { seen = info; });
    arrow->MoveThroughPath(kFlat, 0.1f, kFlat.FlightTime());
    EXPECT_EQ(seen.unit == unit, GetParam().unitStruck);
    EXPECT_EQ(unit->Health() < 10.0f, GetParam().unitStruck);
    EXPECT_EQ(shieldHealth->hits.empty(), GetParam().unitStruck);
}

INSTANTIATE_TEST_SUITE_P(Table, ArrowGuaranteed,
                         testing::Values(GuaranteedCase{"Guaranteed", true, true},
                                         GuaranteedCase{"Plain", false, false}),
                         [](const testing::TestParamInfo<GuaranteedCase>& p) { return p.param.name; });

}  // namespace
