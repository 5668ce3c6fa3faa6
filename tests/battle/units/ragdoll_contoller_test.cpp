/*
 * Tests a figure's limbs as they change between following the animation and falling under physics.
 * Each test builds its own battlefield, makes one or two figures from templates, drives the
 * controller or the unit that owns it, and then reads the state of the limb bodies and colliders
 * directly or steps the world and measures where things ended up. EnableRagdoll and
 * EnableColliders act on the same limbs, so several tests depend on the order of those two calls.
 * The last test uses a template with a separate hidden ragdoll body instead of limbs on the figure
 * itself.
 */
#include "battle/units/ragdoll_contoller.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::RagdollContoller;

TEST(RagdollContoller, AHitWithoutForceStopsEverySpinAndPushesNothing) {
    UnitTestSupport::Battlefield field;
    Bowfolk::Unit* unit = field.Make("Units/Figure");
    ASSERT_NE(unit, nullptr);
    RagdollContoller* ragdoll = unit->ragdollController();
    ragdoll->EnableRagdoll(true);
    // Each limb gets a spin first, so the zero read back after Push shows that Push cleared it,
    // not that the limb had never turned.
    for (auto* limb : ragdoll->rigidbodies()) limb->SetAngularVelocity({1, 2, 3});
    // The second argument of the hit, its force, is zero while the third is not, so a push worked
    // out from the third alone would show up as a velocity below.
    ragdoll->Push(nullptr, UnitTestSupport::Hit(1, Engine::Vector3{}, Engine::Vector3{5, 5, 5}));
    for (auto* limb : ragdoll->rigidbodies()) {
        EXPECT_EQ(limb->angularVelocity(), Engine::Vector3::zero());
        EXPECT_EQ(limb->velocity(), Engine::Vector3::zero());
    }
}

TEST(RagdollContoller, SwitchesLimbsBetweenAnimatedAndDynamicAndDropsVanishedOnes) {
    UnitTestSupport::Battlefield field;
    Bowfolk::Unit* unit = field.Make("Units/Figure");
    ASSERT_NE(unit, nullptr);
    RagdollContoller* ragdoll = unit->ragdollController();
    ASSERT_EQ(ragdoll->rigidbodies().size(), 5u);
    ASSERT_EQ(ragdoll->colliders().size(), 5u);
    for (auto* c : ragdoll->colliders()) EXPECT_FALSE(c->enabled());

    // The third of five limbs goes, so the list must close a gap in its middle. Its pointer is
    // dead after DestroyImmediate, and EnableRagdoll has to drop the entry before the loops below
    // touch the limbs, leaving 5 - 1 = 4.
    Engine::Rigidbody* head = ragdoll->rigidbodies()[2];
    field.world.DestroyImmediate(head);
    int enabled = 0;
    auto sub = ragdoll->Enabled().Subscribe([&] { ++enabled; });
    ragdoll->EnableRagdoll(true);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(ragdoll->rigidbodies().size(), 4u);
    for (auto* limb : ragdoll->rigidbodies()) EXPECT_FALSE(limb->isKinematic());
    for (auto* c : ragdoll->colliders()) EXPECT_TRUE(c->enabled());
    EXPECT_TRUE(ragdoll->ragdollDirty());

    ragdoll->EnableRagdoll(false);
    // Switching back makes the remaining four limbs kinematic again and clears the prepared pose,
    // so a later ragdoll does not start from an old one.
    for (auto* limb : ragdoll->rigidbodies()) EXPECT_TRUE(limb->isKinematic());
    EXPECT_FALSE(ragdoll->ragdollPosePrepared());
}

// A volley switches its targets' limb colliders on while they still stand: the limbs inside the
// figure's own capsule must not shove its dynamic body off the slot (the fall check would kill it).
TEST(RagdollContoller, LimbCollidersSwitchedOnUnderALivingFigureLeaveItsBodyWhereItStands) {
    UnitTestSupport::Battlefield field;
    auto* archer = field.Make<Bowfolk::Archer>("Units/ArcherFigure", 1);
    ASSERT_NE(archer, nullptr);
    archer->EnableCollider(true);
    // A kinematic body could not be shoved at all, and the checks below would then pass without
    // testing anything.
    ASSERT_FALSE(archer->body()->isKinematic());
    RagdollContoller* ragdoll = archer->gameObject().GetComponent<RagdollContoller>();
    ASSERT_NE(ragdoll, nullptr);
    ragdoll->EnableColliders(true);
    // Taken before the world steps, so any drift the limb colliders cause is measured from the
    // untouched position.
    const Engine::Vector3 stood = archer->transform().position();
    field.world.Step(60);
    EXPECT_LT((archer->transform().position() - stood).magnitude(), 0.01f);
    EXPECT_FALSE(archer->IsDead());
}

// A corpse falls against the living neighbour on the next slot: the neighbour stays where it stands.
TEST(RagdollContoller, ARagdollPassesThroughALivingFigureInsteadOfShovingIt) {
    UnitTestSupport::Battlefield field;
    auto* dying = field.Make<Bowfolk::Archer>("Units/ArcherFigure", 1, {0, 0, 0});
    auto* neighbour = field.Make<Bowfolk::Archer>("Units/ArcherFigure", 1, {0.8f, 0, 0});
    ASSERT_TRUE(dying && neighbour);
    neighbour->EnableCollider(true);
    const Engine::Vector3 stood = neighbour->transform().position();
    // The neighbour stands 0.8 along x and the hit pushes along x too, so the corpse is thrown
    // straight at it.
    dying->Damage(UnitTestSupport::Hit(100, {10, 0, 0}, {0, 1.2f, 0}));
    field.world.Step(90);
    // Without this check the test would also pass if no ragdoll had been switched on and nothing
    // had reached the neighbour.
    ASSERT_TRUE(dying->ragdollController()->ragdollOn());
    EXPECT_LT((neighbour->transform().position() - stood).magnitude(), 0.01f);
    EXPECT_FALSE(neighbour->IsDead());
}

// A volley's end switches its targets' limb colliders off, the dead among them: a ragdoll already
// switched on keeps them, so its limbs stay on the ground instead of falling through it.
TEST(RagdollContoller, ASwitchedOnRagdollKeepsItsCollidersAndLiesOnTheGround) {
    UnitTestSupport::Battlefield field;
    Bowfolk::Unit* unit = field.Make("Units/Figure");
    ASSERT_NE(unit, nullptr);
    RagdollContoller* ragdoll = unit->ragdollController();
    // With the unit's own collider off, it is the limb colliders that have to hold the figure up.
    unit->EnableCollider(false);
    ragdoll->EnableRagdoll(true);
    // Comes after EnableRagdoll on purpose: the rule tested is that a ragdoll already on ignores
    // this call.
    ragdoll->EnableColliders(false);
    for (auto* c : ragdoll->colliders()) EXPECT_TRUE(c->enabled());
    // Long enough for a limb without a collider to drop well below y = 0, which the loop that
    // follows would catch.
    field.world.Step(120);
    for (auto* limb : ragdoll->rigidbodies())
        EXPECT_GT(limb->position().y, 0.0f) << limb->gameObject().name();
}

TEST(RagdollContoller, TheTwoBodyLayoutPosesTheHiddenRagdollAndMapsBonesByName) {
    UnitTestSupport::Battlefield field;
    // The origin arm stands at (1, 2, 0) while the ragdoll arm is given no position, so the two
    // can match later only if the pose is copied. Both bodies name the bone Arm, which is what
    // pairs them.
    field.dir.Write("Units/TwoBody.json", R"({"name": "Figure",
        "components": [{"type": "RagdollContoller", "fields": {"switchToOtherGo": true,
            "originBody": "Origin", "ragdollBody": "Ragdoll", "originSkin": "Origin/Skin", "ragdollSkin": "Ragdoll/Skin"}}],
        "children": [
          {"name": "Origin", "children": [{"name": "Skin", "components": [{"type": "MeshRenderer"}]},
                                          {"name": "Arm", "transform": {"position": {"x": 1, "y": 2, "z": 0}}}]},
          {"name": "Ragdoll", "children": [{"name": "Skin", "components": [{"type": "MeshRenderer"}]},
                                           {"name": "Arm", "layer": 10, "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]}]})");
    Engine::GameObject* root =
        field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Units/TwoBody");
    ASSERT_NE(root, nullptr);
    RagdollContoller* ragdoll = root->GetComponent<RagdollContoller>();
    Engine::Transform* originArm = root->transform().Find("Origin/Arm");
    Engine::Transform* ragdollArm = root->transform().Find("Ragdoll/Arm");
    Engine::Transform* ragdollRoot = root->transform().Find("Ragdoll");
    ASSERT_TRUE(ragdoll && originArm && ragdollArm);
    EXPECT_FALSE(ragdollRoot->gameObject().activeSelf());
    EXPECT_EQ(ragdoll->GetRagdollBone(originArm), ragdollArm);
    EXPECT_EQ(ragdoll->GetOriginBone(ragdollArm), originArm);
    Engine::Transform* originRoot = root->transform().Find("Origin");
    // A bone with no partner comes back as itself rather than as null, so a caller can use the
    // result without a check.
    EXPECT_EQ(ragdoll->GetRagdollBone(originRoot), originRoot);  // no bone of that name in the ragdoll

    // Switching colliders on shows the ragdoll body and poses it on the origin, but the skin stays
    // disabled so the figure is not drawn twice.
    ragdoll->EnableColliders(true);
    EXPECT_TRUE(ragdollRoot->gameObject().activeSelf());
    EXPECT_EQ(ragdollArm->position(), originArm->position());
    EXPECT_FALSE(ragdoll->ragdollSkin()->enabled());  // an unseen collision stand-in
    // The ragdoll has not been switched on yet, so here the body is hidden again, unlike in the
    // same call further down.
    ragdoll->EnableColliders(false);
    EXPECT_FALSE(ragdollRoot->gameObject().activeSelf());

    ragdoll->EnableRagdoll(true);
    EXPECT_FALSE(root->transform().Find("Origin")->gameObject().activeSelf());
    ragdoll->EnableColliders(false);  // once dirty, the ragdoll body is never hidden this way
    EXPECT_TRUE(ragdollRoot->gameObject().activeSelf());
}

}  // namespace
