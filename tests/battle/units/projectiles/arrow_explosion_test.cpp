// The exploding arrow: who its blast reaches, what it deals, when the arrow ends, and its
// effect, killing volume, slow motion and signal.
#include "battle/units/projectiles/arrow_explosion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/level/level.h"
#include "battle/units/chest.h"
#include "battle/units/projectiles/arrow.h"
#include "battle/units/projectiles/projectile_path.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/signal_bus.h"
#include "engine/physics/box_collider.h"
#include "framework/game/battle_signals.h"
#include "tests/battle/units/projectiles/projectile_test_support.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::ArrowExplosion;
using Bowfolk::ProjectileHitInfo;
using Bowfolk::Unit;

// SetUnitsMask takes one bit per layer, so the layer number is shifted into a mask here.
constexpr int kUnitsMask = 1 << ProjectileTestSupport::kUnits;
// A figure's capsule axis stands at its x; its surface is 0.3 nearer.
constexpr float kCapsuleRadius = 0.3f;
// A blast at this height faces the side of a standing figure, so the nearest point of the capsule
// lies straight across and the distance to it is purely horizontal.
constexpr float kCapsuleMiddle = 0.9f;

// A bomb on the unit battlefield: an arrow with its explosion, at `at`, the way the pool hands it out.
struct Bomb {
    // With `withArrow` false the object gets a plain Projectile in place of an Arrow. `projectile`
    // is set either way, so Hit works the same for both. Slow motion is off by default here, so a
    // blast leaves the world's time scale alone unless a test turns it on again.
    Bomb(UnitTestSupport::Battlefield& field, Engine::Vector3 at, bool withArrow = true) {
        Engine::GameObject* go = field.world.CreateGameObject("Bomb");
        field.world.CreateGameObject("Mesh", &go->transform());
        if (withArrow) {
            arrow = go->AddComponent<Bowfolk::Arrow>();
            arrow->SetSettings(ProjectileTestSupport::Settings());
            projectile = arrow;
        } else {
            projectile = go->AddComponent<Bowfolk::Projectile>();
        }
        explosion = go->AddComponent<ArrowExplosion>();
        explosion->SetUnitsMask(kUnitsMask);
        // Only the ground layer is in the destroy mask, so a hit on the default layer 0 cannot end
        // the bomb by its layer.
        explosion->SetDestroyMask(1 << ProjectileTestSupport::kGround);
        explosion->SetUseSlowMotion(false);
        go->transform().SetPosition(at);
    }
    // Raises the projectile's hit event directly at its own position, with no flight and no unit
    // struck, so a test sees only what the explosion does in answer.
    void Hit(int layer = 0) {
        projectile->SendHitEvent({projectile->transform().position(), nullptr, layer});
    }
    // Destruction is only pending at this point, so a test can ask right after Hit, in the same
    // frame, while the object can still be reached.
    bool ended() const { return explosion->gameObject().IsDestroyPending(); }

    // Stays null for a bomb built without an arrow; tests of such a bomb go through `projectile`.
    Bowfolk::Arrow* arrow = nullptr;
    Bowfolk::Projectile* projectile = nullptr;
    ArrowExplosion* explosion = nullptr;
};

// Measures from x = 0: a surface wanted at 4.9 puts the figure's axis at 4.9 + 0.3 = 5.2. The
// result can be null, so callers check it before use.
Unit* FigureWithSurfaceAt(UnitTestSupport::Battlefield& field, float distance) {
    return field.Make("Units/Figure", 1, {distance + kCapsuleRadius, 0, 0});
}

// The default radius is 5. In the first case the figure's axis is at 5.2, outside the radius,
// while its surface at 4.9 is inside, so being reached shows that the collider counts and not the
// unit's position.
TEST(ArrowExplosion, ReachesAUnitWhoseColliderIsInsideTheRadiusAndPushesItAway) {
    const struct {
        float surface;
        bool reached;
    } cases[] = {{4.9f, true}, {5.1f, false}, {0.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surface);
        // A new battlefield for each case starts the figure at its full 10 health and leaves no
        // collider over from the case before.
        UnitTestSupport::Battlefield field;
        Unit* unit = FigureWithSurfaceAt(field, c.surface);
        ASSERT_NE(unit, nullptr);
        std::vector<Bowfolk::DamageReserved> taken;
        auto connection =
            unit->OnDamageReserved().Subscribe([&](const Bowfolk::DamageReserved& r) { taken.push_back(r); });
        Bomb bomb(field, {0, kCapsuleMiddle, 0});
        bomb.explosion->SetDamage(4);
        bomb.Hit();
        if (!c.reached) {
            EXPECT_TRUE(taken.empty());
            EXPECT_EQ(unit->Health(), 10.0f);
            // Nothing was recorded for a unit out of reach, so the checks below, which read
            // taken[0], must be skipped.
            continue;
        }
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(unit->Health(), 6.0f);
        // Along the line from the blast to the unit's position, 100 strong.
        const Engine::Vector3 expected =
            (unit->GetPosition() - Engine::Vector3(0, kCapsuleMiddle, 0)).normalized() * 100.0f;
        // The same 100 is expected with the surface at 4.9 and at 0, so the push does not fade
        // with distance. The difference is compared as a length to allow for float rounding.
        EXPECT_LT((taken[0].force - expected).magnitude(), 1e-3f);
        // A blast names no struck spot on the unit, so the record's point stays at zero.
        EXPECT_EQ(taken[0].point, Engine::Vector3::zero());
    }
}

// The radius goes 5 * 1.2 = 6, then 6 + 1 = 7, which falls between the surfaces at 6.5 and 7.5:
// the inner figure is hurt and the outer one is not.
TEST(ArrowExplosion, AModifiedRadiusAndDamageAreWhatTheBlastUses) {
    UnitTestSupport::Battlefield field;
    Unit* inner = FigureWithSurfaceAt(field, 6.5f);
    Unit* outer = FigureWithSurfaceAt(field, 7.5f);
    ASSERT_TRUE(inner && outer);
    Bomb bomb(field, {0, kCapsuleMiddle, 0});
    bomb.explosion->MultiplieRadius(1.2f);  // 6
    bomb.explosion->PlusRadius(1.0f);       // 7
    bomb.explosion->MultiplieDamage(0.5f);  // 5
    // Factors of zero or less are ignored. Had this one counted, the damage would be 0 and the
    // inner figure would keep its 10 health instead of dropping to 5.
    bomb.explosion->MultiplieDamage(0.0f);
    bomb.explosion->MultiplieDamage(-1.0f);
    bomb.Hit();
    EXPECT_EQ(inner->Health(), 5.0f);
    EXPECT_EQ(outer->Health(), 10.0f);
}

TEST(ArrowExplosion, ADamageableThatIsNoUnitIsHurtAndPushedTowardsItsCollider) {
    UnitTestSupport::Battlefield field;
    Engine::GameObject* crate = field.world.CreateGameObject("Crate");
    // The crate has to be on a layer of the bomb's units mask to count as a target.
    crate->SetLayer(ProjectileTestSupport::kUnits);
    crate->transform().SetPosition({0, kCapsuleMiddle, 3});
    crate->AddComponent<Engine::BoxCollider>();
    auto* fake = crate->AddComponent<ProjectileTestSupport::FakeDamagable>();
    Bomb bomb(field, {0, kCapsuleMiddle, 0});
    bomb.Hit();
    ASSERT_EQ(fake->hits.size(), 1u);
    // This bomb never sets its damage, so 10 is the default, and team 0 is what the hit carries
    // when none is given.
    EXPECT_EQ(fake->hits[0].damage, 10.0f);
    EXPECT_EQ(fake->hits[0].team, 0);
    // The crate is level with the blast and 3 away along z, so the whole push of 100 lies on z.
    EXPECT_LT((fake->hits[0].force - Engine::Vector3(0, 0, 100)).magnitude(), 1e-3f);
}

// Two things can end the bomb here, the `destroy` flag or a hit layer in the destroy mask, and the
// middle case has neither. The blast itself happens in all three.
TEST(ArrowExplosion, BlastsOnceAndEndsTheArrowWhenItMustOrWhenTheHitIsInTheDestroyMask) {
    const struct {
        const char* name;
        bool destroy;
        int layer;
        bool ends;
    } cases[] = {{"AlwaysDestroyed", true, 0, true},
                 {"KeptOnAnotherLayer", false, 0, false},
                 {"EndedOnTheGround", false, ProjectileTestSupport::kGround, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnitTestSupport::Battlefield field;
        Unit* unit = FigureWithSurfaceAt(field, 1.0f);
        ASSERT_NE(unit, nullptr);
        Bomb bomb(field, {0, kCapsuleMiddle, 0});
        bomb.explosion->SetDestroy(c.destroy);
        bomb.explosion->SetDamage(3);
        bomb.Hit(c.layer);
        EXPECT_EQ(bomb.ended(), c.ends);
        EXPECT_TRUE(bomb.explosion->hitted());
        // The second hit must do nothing: one blast leaves 10 - 3 = 7, while two would leave 4.
        // This holds for the ended bomb too, whose object is still there until its pending
        // destruction is carried out.
        bomb.Hit(c.layer);
        EXPECT_EQ(unit->Health(), 7.0f);
    }
}

// A booster chest in reach takes the blast as any damageable does and once more by the chest's own
// rule, so a kept bomb (no `destroy`, not on the ground) still ends on it; out of reach it is
// untouched and the kept bomb stays.
TEST(ArrowExplosion, ABoosterChestInReachTakesTheBlastTwiceAndEndsEvenAKeptBomb) {
    // The distance is to the chest's centre and the bomb's radius is the default 5. In reach, two
    // hits of 4 take the chest from 30 to 22.
    const struct {
        float distance;
        float health;
        bool ends;
    } cases[] = {{3.0f, 30.0f - 2 * 4.0f, true}, {7.0f, 30.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        UnitTestSupport::Battlefield field;
        Engine::GameObject* object = field.world.CreateGameObject("Chest");
        object->SetLayer(ProjectileTestSupport::kUnits);
        object->transform().SetPosition({c.distance, kCapsuleMiddle, 0});
        object->AddComponent<Engine::BoxCollider>();
        auto* chest = object->AddComponent<Bowfolk::Chest>();
        Bomb bomb(field, {0, kCapsuleMiddle, 0});
        bomb.explosion->SetDestroy(false);
        bomb.explosion->SetDamage(4);
        bomb.Hit();
        EXPECT_FLOAT_EQ(chest->Health(), c.health);
        EXPECT_EQ(bomb.ended(), c.ends);
    }
}

TEST(ArrowExplosion, TheEndSpawnsTheEffectOnceScaledToTheRadiusAndTheBlastOpensTheKillingVolume) {
    UnitTestSupport::Battlefield field;
    field.dir.Write("Effects/Boom.json", R"({"name": "Boom"})");
    Bomb bomb(field, {2, 3, 4});
    // The volume is a child of the bomb and starts inactive, so finding it active afterwards can
    // only be the work of the blast.
    Engine::GameObject* volume = field.world.CreateGameObject("Volume", &bomb.explosion->transform());
    volume->SetActive(false);
    bomb.explosion->SetDeathTrigger(volume);
    bomb.explosion->SetExplosionPrefab("Effects/Boom");
    bomb.explosion->SetScaleExplosionByRadius(true);
    // The effect's scale equals the radius on each axis, so a radius of 4 gives (4, 4, 4).
    bomb.explosion->SetRadius(4);
    bomb.Hit();
    Engine::GameObject* effect = bomb.explosion->explosion();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name(), "Boom");
    EXPECT_EQ(effect->transform().position(), Engine::Vector3(2, 3, 4));
    EXPECT_EQ(effect->transform().localScale(), Engine::Vector3(4, 4, 4));
    EXPECT_TRUE(volume->activeSelf());
    bomb.Hit();
    // The same pointer after a second hit shows that no new effect replaced the first.
    EXPECT_EQ(bomb.explosion->explosion(), effect);
}

// Both switches are turned on or off together, each time on a fresh battlefield, so the time scale
// starts at 1 in both passes.
TEST(ArrowExplosion, SlowsTheGameAndFiresItsSignalOnlyWhenAsked) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        UnitTestSupport::Battlefield field;
        auto* level = field.world.CreateGameObject("Level")->AddComponent<Bowfolk::Level>();
        auto bus = std::make_shared<Engine::SignalBus>();
        bus->DeclareSignal<Bowfolk::Signals::ArrowExplosion>();
        int fired = 0;
        auto connection = bus->Subscribe<Bowfolk::Signals::ArrowExplosion>([&] { ++fired; });
        Bomb bomb(field, {0, 1, 0});
        // The explosion gets its level, which slow motion needs, and its bus before the hit, since
        // the blast uses them at once.
        bomb.explosion->Use(level, bus);
        bomb.explosion->SetUseSlowMotion(asked);
        bomb.explosion->SetSendSignal(asked);
        bomb.Hit();
        EXPECT_EQ(fired, asked ? 1 : 0);
        EXPECT_FLOAT_EQ(field.world.time().timeScale(), asked ? Bowfolk::Level::kSlowMotionScale : 1.0f);
    }
}

// One figure takes it all: 10 - 2 = 8 after the first blast, still 8 while the bomb is idle, and 6
// once it has been handed out again.
TEST(ArrowExplosion, APooledArrowIsDisarmedWhileIdleAndReArmedWhenHandedOutAgain) {
    UnitTestSupport::Battlefield field;
    Unit* unit = FigureWithSurfaceAt(field, 1.0f);
    ASSERT_NE(unit, nullptr);
    Bomb bomb(field, {0, kCapsuleMiddle, 0}, false);
    bomb.explosion->SetDestroy(false);
    bomb.explosion->SetDamage(2);
    bomb.Hit();
    EXPECT_EQ(unit->Health(), 8.0f);
    bomb.explosion->gameObject().SetActive(false);
    // The first blast already bars a second one, so the disarming is read from armed() and not
    // from the health alone.
    EXPECT_FALSE(bomb.explosion->armed());
    bomb.Hit();
    EXPECT_EQ(unit->Health(), 8.0f);
    // Handing the projectile out both arms the explosion and clears its mark of having hit;
    // without the second step the next hit would be ignored.
    bomb.projectile->OnGetFromPool({0, kCapsuleMiddle, 0}, Engine::Quaternion::identity());
    EXPECT_TRUE(bomb.explosion->armed());
    EXPECT_FALSE(bomb.explosion->hitted());
    bomb.Hit();
    EXPECT_EQ(unit->Health(), 6.0f);
}

// The wall is struck near (5, 1, 0). The near figure's axis is about 2.2 away across the ground,
// inside the radius of 5, and the far one's about 9.1. Both stand behind the wall, so the wall
// does not shield the near one.
TEST(ArrowExplosion, AFlyingArrowThatStrikesTheGroundBlastsTheUnitsBesideIt) {
    UnitTestSupport::Battlefield field;
    Unit* near = field.Make("Units/Figure", 1, {6, 0, 2});
    Unit* far = field.Make("Units/Figure", 1, {6, 0, 9});
    ASSERT_TRUE(near && far);
    Bomb bomb(field, {0, 1, 0});
    bomb.arrow->OnGetFromPool({0, 1, 0}, Engine::Quaternion::identity());
    // A flat throw along +x into a wall on the ground layer at x = 5.
    Engine::GameObject* wall = field.world.CreateGameObject("Wall");
    wall->SetLayer(ProjectileTestSupport::kGround);
    wall->transform().SetPosition({5, 0, 0});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({0.02f, 40, 40});
    const Bowfolk::ProjectilePath path(0.0f, 20.0f, {0, 1, 0}, 0.0f);
    // A step of 0.05 at 20 units per second moves the arrow about 1 unit, so the wall comes within
    // its ray on the sixth step. The limit of ten keeps a miss from looping forever, and a bomb
    // that has ended is not moved again.
    for (int step = 0; step < 10 && !bomb.ended(); ++step)
        bomb.arrow->MoveThroughPath(path, 0.05f, path.FlightTime());
    EXPECT_TRUE(bomb.ended());
    EXPECT_LT(near->Health(), 10.0f);
    EXPECT_EQ(far->Health(), 10.0f);
}

}  // namespace
