// The shipped unit data: three archetypes whose templates make working archers.
#include <gtest/gtest.h>

#include <string>

#include "battle/units/archer.h"
#include "battle/units/boss.h"
#include "battle/units/ragdoll_contoller.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "battle/units/unit_death_tracker.h"
#include "battle/units/unit_settings.h"
#include "engine/animation/animator.h"
#include "engine/log/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "framework/ui/health_bar.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

// The enemy flag decides the team, the mirrored animation and the death tracker; the boss flag
// decides the power weight and the Boss component.
struct ContentCase {
    const char* archetype;
    bool enemy;
    bool boss;
};

class ShippedUnit : public testing::TestWithParam<ContentCase> {};

TEST_P(ShippedUnit, MakesAnArcherWithBodyRagdollAnimatorAndHealthBar) {
    UnitTestSupport::Battlefield field;
    // Points the asset store at the shipped data and must come before the first load, or the
    // library would look in the test's own folder.
    field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    // Opened before the archetype loads, so the checks for zero errors and warnings at the end
    // cover loading, making and setting up the unit.
    Engine::LogCapture capture;
    auto archetype =
        field.world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype(GetParam().archetype);
    ASSERT_NE(archetype, nullptr);
    EXPECT_EQ(archetype->size.x, 1.0f);
    EXPECT_EQ(archetype->size.y, 1.0f);
    // Instantiate hands back a general unit; the cast gives null when the template makes some
    // other kind, and the next check stops there.
    auto* archer = dynamic_cast<Bowfolk::Archer*>(archetype->Instantiate(field.world, nullptr, 0));
    ASSERT_NE(archer, nullptr);
    archer->Setup(GetParam().enemy ? 1 : 0, archetype->UnitType);
    archer->ScaleByLevel(0);

    const Bowfolk::UnitSettings& s = *archer->Settings();
    // The setting is a bit mask with only bit 8 set, so it equals 256, while the layers checked
    // further down are plain indices.
    EXPECT_EQ(s.groundLayer, 1 << 8);
    EXPECT_FLOAT_EQ(s.health, 10.0f);
    EXPECT_FLOAT_EQ(s.powerWeight, GetParam().boss ? 3.0f : 1.0f);
    EXPECT_TRUE(s.deathSFX && s.getHitSFX && s.shootSFX && s.loadingFireSFX);
    EXPECT_NE(archer->ArrowTemplate(), nullptr);

    Engine::GameObject& root = archer->gameObject();
    EXPECT_EQ(root.layer(), 6);  // "Units"
    ASSERT_NE(archer->body(), nullptr);
    ASSERT_NE(archer->capsule(), nullptr);
    ASSERT_TRUE(archer->rightHand() && archer->leftHand() && archer->spineBone() && archer->bow());
    // The bow must carry at least one child object, not just exist.
    EXPECT_GE(archer->bow()->transform().childCount(), 1);
    ASSERT_NE(archer->healthBar(), nullptr);

    Engine::Animator* animator = archer->animator();
    // Parameters are read only after this check has shown that the animator exists and is
    // initialized.
    ASSERT_TRUE(animator && animator->isInitialized());
    using Type = Engine::AnimatorControllerParameterType;
    for (const char* trigger : {"StartAim", "Shoot", "TakeDamage"})
        EXPECT_TRUE(animator->HasParameter(Engine::Animator::StringToHash(trigger), Type::Trigger))
            << trigger;
    EXPECT_TRUE(animator->HasParameter(Engine::Animator::StringToHash("Power"), Type::Float));
    EXPECT_TRUE(animator->HasParameter(Engine::Animator::StringToHash("Mirror"), Type::Bool));
    // Enemies face the other way, so Mirror must follow the team given to Setup.
    EXPECT_EQ(animator->GetBool("Mirror"), GetParam().enemy);

    Bowfolk::RagdollContoller* ragdoll = archer->ragdollController();
    ASSERT_NE(ragdoll, nullptr);
    // The shipped figures carry their limbs on their own body and do not switch to a second,
    // hidden one.
    EXPECT_FALSE(ragdoll->switchToOtherGo());
    EXPECT_GE(ragdoll->rigidbodies().size(), 5u);
    // Counts the limbs that have a joint. Every limb but one hangs on another, so a figure with 5
    // limbs must count 4; a lower count means a limb that would fall off by itself, a higher one a
    // root tied to something.
    int joints = 0;
    for (Engine::Rigidbody* limb : ragdoll->rigidbodies()) {
        EXPECT_EQ(limb->gameObject().layer(), 10) << limb->gameObject().name();
        if (limb->gameObject().GetComponent<Engine::CharacterJoint>()) ++joints;
    }
    EXPECT_EQ(joints, static_cast<int>(ragdoll->rigidbodies().size()) - 1);

    // Looked up on the root object. Enemies must have a tracker and the player's units must not,
    // so killing one of the player's own pays nothing.
    auto* tracker = root.GetComponent<Bowfolk::UnitDeathTracker>();
    EXPECT_EQ(tracker != nullptr, GetParam().enemy);
    if (tracker) {
        EXPECT_EQ(tracker->RewardMoney(), 5);
    }
    EXPECT_EQ(root.GetComponent<Bowfolk::Boss>() != nullptr, GetParam().boss);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, ShippedUnit,
                         testing::Values(ContentCase{"Units/PlayerArcher", false, false},
                                         ContentCase{"Units/EnemyArcher", true, false},
                                         ContentCase{"Units/EnemyBoss", true, true}));

TEST(ShippedUnit, AnEnemyArcherKilledByAHitFallsAsARagdollOntoTheGround) {
    UnitTestSupport::Battlefield field;
    field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    auto archetype = field.world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/EnemyArcher");
    ASSERT_NE(archetype, nullptr);
    auto* archer = dynamic_cast<Bowfolk::Archer*>(archetype->Instantiate(field.world, nullptr, 0));
    ASSERT_NE(archer, nullptr);
    // Raised to y = 3 so that there is a real fall to observe; the hit below lands at 4.3, which
    // is 1.3 above the raised root.
    archer->transform().SetPosition({0, 3, 0});
    archer->Setup(1, archetype->UnitType);
    archer->ScaleByLevel(0);
    archer->EnableCollider(false);
    field.world.Step(2);
    // Damage 50 against the shipped health of 10 kills at once, and the force throws the body back
    // along x.
    archer->Damage(UnitTestSupport::Hit(50, Engine::Vector3{-20, 5, 0}, Engine::Vector3{0, 4.3f, 0}));
    ASSERT_TRUE(archer->IsDead());
    field.world.Step(4 * 60);
    for (Engine::Rigidbody* limb : archer->ragdollController()->rigidbodies()) {
        // Starting from 3, a limb under 1.5 has fallen, and one above -0.3 has not gone through
        // the ground. The small margin below zero allows for limbs whose centre settles slightly
        // low.
        EXPECT_LT(limb->transform().position().y, 1.5f) << limb->gameObject().name();
        EXPECT_GT(limb->transform().position().y, -0.3f) << limb->gameObject().name();
    }
}

}  // namespace
