/*
 * Checks the ragdoll rig in three ways: which collider pairs ignore each other, where the joints
 * aim, and how a bone finds its part. The first two tests work on a rig built in code, the last on
 * templates instantiated from JSON, so it also covers reading the parts from an asset.
 */
#include "slingshot/gameplay/ragdoll_rig.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "tests/slingshot/gameplay/ragdoll_test_rig.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using SlingshotGame::HumanBodyBones;
using SlingshotGame::RagdollPart;

TEST(RagdollRig, SelfCollisionRulesCoverEveryPairOfCollidersOnceEitherWay) {
    SlingshotTestSupport::RagdollTestRig r;
    Engine::PhysicsWorld& physics = r.physics();
    auto pairs = [&](bool ignored) {
        int matching = 0;
        for (size_t i = 0; i < r.colliders.size(); ++i)
            for (size_t j = i + 1; j < r.colliders.size(); ++j)
                matching += physics.GetIgnoreCollision(*r.colliders[i], *r.colliders[j]) == ignored;
        return matching;
    };
    // Three colliders make three pairs: 0-1, 0-2 and 1-2. All must collide at first, or the count
    // after the rules would prove nothing.
    ASSERT_EQ(pairs(false), 3);
    r.rig->ApplySelfCollisionRules();
    EXPECT_EQ(pairs(true), 3);
    r.rig->SetIgnoreSelfCollisions(false);
    r.rig->ApplySelfCollisionRules();
    EXPECT_EQ(pairs(false), 3) << "allowed again between all pairs";
    // World collisions are not touched.
    EXPECT_FALSE(physics.GetIgnoreCollision(*r.colliders[0], *r.ground));
}

TEST(RagdollRig, JointsAimAtTheRecordedPoseOrAtTheRestPose) {
    SlingshotTestSupport::RagdollTestRig r;
    // These are copies of the parts, but they point at the same joints, so the joints can still be
    // read through them after the call.
    std::vector<RagdollPart> parts = r.rig->Parts();
    const Engine::Quaternion bent = Engine::Quaternion::Euler(30.0f, 0.0f, 0.0f);
    parts[1].SetReferencePose(bent, {5.0f, 5.0f, 5.0f});
    // A bent start shows that the identity expected below is written by the call, not left over.
    parts[2].Joint()->SetTargetRotation(bent);
    r.rig->SetGeneratedSetup(nullptr, nullptr, parts);
    r.rig->ApplyReferencePoseTargets();
    EXPECT_TRUE(r.rig->Parts()[1].HasReferencePose());
    // A dot product of 1 is the same rotation; the inverse of this 30 degree turn would give cos
    // 30, about 0.87.
    EXPECT_FLOAT_EQ(Engine::Quaternion::Dot(parts[1].Joint()->targetRotation(), bent), 1.0f);
    EXPECT_FLOAT_EQ(parts[2].Joint()->targetRotation().w, 1.0f) << "no pose: identity";
}

TEST(RagdollRig, PartsAreLookedUpByBoneAndATwiceNamedBoneKeepsTheFirst) {
    SlingshotTestSupport::SlingshotWorldRig w;
    // Hips is listed twice, first with A and then with B, so the name found below tells which
    // entry won.
    w.assets.Write("Man.json", R"({"name": "Man", "components": [{"type": "RagdollRig", "fields": {"parts": [
        {"bone": "Hips", "boneTransform": "A"}, {"bone": "Head", "boneTransform": "B"},
        {"bone": "Hips", "boneTransform": "B"}]}}], "children": [{"name": "A"}, {"name": "B"}]})");
    w.assets.Write("Empty.json", R"({"name": "Empty", "components": [{"type": "RagdollRig"}]})");
    Engine::LogCapture log;
    auto& instantiator = w.world.GetOrCreateSystem<Engine::TemplateInstantiator>();
    const auto* rig = instantiator.Instantiate("Man")->GetComponent<SlingshotGame::RagdollRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->HasGeneratedPhysics());
    const RagdollPart* part = nullptr;
    ASSERT_TRUE(rig->TryGetPart(HumanBodyBones::Hips, part));
    EXPECT_EQ(part->BoneTransform()->gameObject().name(), "A");
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Warning, "[RagdollRig] Man: bone 0 has more than one part"));
    // part still points at the hips here, so a failed lookup has to clear it.
    EXPECT_FALSE(rig->TryGetPart(HumanBodyBones::Spine, part));
    EXPECT_EQ(part, nullptr);

    const auto* empty = instantiator.Instantiate("Empty")->GetComponent<SlingshotGame::RagdollRig>();
    EXPECT_FALSE(empty->HasGeneratedPhysics());
    EXPECT_FALSE(empty->TryGetPart(HumanBodyBones::Hips, part));
}

}  // namespace
