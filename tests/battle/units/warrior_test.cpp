/*
 * Checks that warriors walk to a target, stay put when frozen or already close, lose a shield and
 * leave an assault whose target has vanished. ArmyField supplies the world and plain warriors,
 * while ShieldBearer writes its own template for one with a shield. Movement and the assault
 * advance only as the field is stepped, so each check of a result follows the steps it needs.
 */
#include "battle/units/warrior.h"

#include <gtest/gtest.h>

#include "battle/units/defence.h"
#include "engine/physics/rigidbody.h"
#include "tests/battle/armies/army_test_support.h"

using ArmyTestSupport::ArmyField;
using ArmyTestSupport::Flat;
using Engine::Vector3;

namespace {

// A warrior with a shield child: a box on layer 11 on a kinematic body.
Bowfolk::Warrior* ShieldBearer(ArmyField& f, float shieldHealth = 1.0f) {
    std::string figure = UnitTestSupport::FigureTemplate("Warrior");
    const std::string shield =
        R"({"name": "Shield", "layer": 11, "transform": {"position": {"x": 0, "y": 1.2, "z": 0.4}},
        "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
                       {"type": "BoxCollider", "fields": {"size": {"x": 0.8, "y": 1, "z": 0.1}}},
                       {"type": "Defence", "fields": {"currentHealth": )" +
        std::to_string(shieldHealth) + R"(}}]},)";
    // Puts the shield in as the root's first child. The 13 is the length of the searched text, and
    // the shield text ends in a comma to join the limbs after it. If the template's spelling
    // changed, find would fail and replace would throw.
    figure.replace(figure.find(R"("children": [)"), 13, std::string(R"("children": [)") + shield);
    // The same kind of splice, 30 characters long, which links the warrior's field to the child
    // added above.
    figure.replace(figure.find(R"("type": "Warrior", "fields": {)"), 30,
                   R"("type": "Warrior", "fields": {"shield": "Shield", )");
    f.dir.Write("Units/ShieldBearer.json", figure);
    return f.Make<Bowfolk::Warrior>("Units/ShieldBearer", 1, {0, 0, 0});
}

}  // namespace

TEST(Warrior, AMoveWithinReachTakesNoStepAndAFrozenWarriorIgnoresIt) {
    ArmyField f;
    Bowfolk::Warrior* w = f.MakeWarrior(0, {0, 0, 0});
    f.world.Step(2);
    // The target is only 0.5 away: the order is accepted, then ends within three steps without
    // moving the warrior at all.
    w->MoveTo({0.5f, 0, 0}, 6);
    EXPECT_TRUE(w->IsMoving);
    f.world.Step(3);
    EXPECT_FALSE(w->IsMoving);
    EXPECT_EQ(w->GetPosition().x, 0.0f);

    w->SetFreezeMoves(1);
    w->MoveTo({10, 0, 0}, 6);
    EXPECT_FALSE(w->IsMoving);
    f.world.Step(30);
    EXPECT_EQ(w->GetPosition().x, 0.0f);
}

TEST(Warrior, WalksOnTheGroundToItsTargetAndFindsTheGroundUnderAPoint) {
    ArmyField f;
    Bowfolk::Warrior* w = f.MakeWarrior(0, {0, 0, 0});
    // Over the ground box the height is its top; past its edge the point keeps its own.
    // The ray starts 1000 above, where a float's step is about 6e-5.
    EXPECT_NEAR(w->GetGroundY({3, 7, 3}), 0.0f, 1e-3f);
    EXPECT_EQ(w->GetGroundY({500, 7, 0}), 7.0f);
    // The target's height of 4 does not matter, as the warrior must end on the ground at y = 0.
    w->MoveTo({6, 4, 2}, 6);
    ASSERT_TRUE(f.StepUntil([&] { return !w->IsMoving; }));
    EXPECT_LE(Flat(w->GetPosition(), {6, 0, 2}), 0.6f);
    EXPECT_NEAR(w->GetPosition().y, 0.0f, 1e-3f);
    // A target that is not finite is refused at once instead of holding the group for ever.
    Engine::LogCapture log;
    // A distance to NaN never compares as close enough, so a walk towards it could not end by
    // arriving.
    w->MoveTo({std::numeric_limits<float>::quiet_NaN(), 0, 0}, 6);
    f.world.Step(3);
    EXPECT_FALSE(w->IsMoving);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST(Warrior, TheShieldBreaksOnceAndFliesOffOnItsOwnLayer) {
    struct Case {
        float hit;
        bool breaks;
        float health;
    };
    // The shield starts with 1 point and breaks at zero or below. The rest of a stronger blow is
    // kept, so 5 leaves -4.
    for (const Case& c : {Case{0.4f, false, 0.6f}, Case{1.0f, true, 0.0f}, Case{5.0f, true, -4.0f}}) {
        SCOPED_TRACE(c.hit);
        ArmyField f;
        Bowfolk::Warrior* w = ShieldBearer(f);
        ASSERT_NE(w, nullptr);
        Bowfolk::Defence* shield = w->shield();
        ASSERT_NE(shield, nullptr);
        int broke = 0;
        auto connection = shield->OnBroke().Subscribe([&](const Bowfolk::DamageInfo&) { ++broke; });
        shield->Damage(UnitTestSupport::Hit(c.hit, {1, 0, 0}));
        EXPECT_NEAR(shield->Health(), c.health, 1e-5f);
        EXPECT_EQ(shield->Destroy(), c.breaks);
        EXPECT_EQ(w->ShieldAvailable(), !c.breaks);
        EXPECT_EQ(shield->gameObject().layer(), c.breaks ? Bowfolk::Warrior::kBrokenShieldLayer : 11);
        EXPECT_EQ(shield->transform().parent() == nullptr, c.breaks);
        shield->Damage(UnitTestSupport::Hit(c.hit));
        // The weak hit lands twice for 0.8 in total, still short of 1, so nothing breaks. A shield
        // already broken must not report it a second time.
        EXPECT_EQ(broke, c.breaks || c.hit * 2 >= 1.0f ? 1 : 0);
        if (c.breaks) {
            const float y = shield->transform().position().y;
            f.world.Step(10);
            EXPECT_GT(shield->transform().position().y, y);  // thrown up, a free body
        }
    }
}

TEST(Warrior, ACastleAssaultEndsAtOnceWhenTheTargetIsGone) {
    ArmyField f;
    Bowfolk::Warrior* w = f.MakeWarrior(1, {0, 0, 0});
    Bowfolk::Unit* target = f.Make<Bowfolk::Unit>("Units/Figure", 0, {-10, 0, 0});
    Engine::StartCoroutine(*w, w->AttackUnitOnCastle(target, {}, {2, 0, 0}));
    // Already true before any step, because the coroutine runs up to its first wait when started.
    // By then it has also placed the warrior at the target plus the offset: -10 + 2 = -8.
    EXPECT_TRUE(w->IsFighting);
    EXPECT_LT(Flat(w->GetPosition(), {-8, 0, 0}), 1e-4f);
    // Removes the target in the middle of the fight, so the coroutine has to notice that it is
    // gone when it resumes.
    f.world.Destroy(&target->gameObject());
    f.world.Step(60);
    EXPECT_FALSE(w->IsFighting);
    EXPECT_FALSE(w->IsDead());
}
