#include "engine/physics/joint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/physics/physics_test_util.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

float AngleBetween(const Vector3& a, const Vector3& b) {
    const float c = std::clamp(Vector3::Dot(a.normalized(), b.normalized()), -1.0f, 1.0f);
    return Degrees(std::acos(c));
}

// A torso with one limb hanging from it by a joint at the limb's top.
struct TwoLimbs {
    World world{FiftyHertz()};
    GameObject* torso;
    GameObject* limb;
    Rigidbody* torsoBody;
    Rigidbody* limbBody;
    TwoLimbs() {
        world.time().SetFixedDeltaTime(0.02f);
        Box(world, "Floor", {0, -0.5f, 0}, {40, 1, 40});
        torso = Box(world, "Torso", {0, 6, 0}, {0.6f, 1.0f, 0.4f});
        limb = Box(world, "Limb", {0, 4.9f, 0}, {0.3f, 1.0f, 0.3f});
        limb->transform().SetParent(&torso->transform());
        torsoBody = Body(torso, 4.0f);
        limbBody = Body(limb, 1.0f);
        torsoBody->SetIsKinematic(true);
        limbBody->SetIsKinematic(true);
    }
    float Swing() const { return AngleBetween(torso->transform().up(), limb->transform().up()); }
    Vector3 AnchorGap() const {
        return limb->transform().TransformPoint({0, 0.55f, 0}) -
               torso->transform().TransformPoint({0, -0.55f, 0});
    }
};

}  // namespace

TEST(Joints, CharacterJointHoldsItsSwingLimitThroughTheRagdollSwitch) {
    TwoLimbs r;
    auto* joint = r.limb->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(r.torsoBody);
    joint->SetAnchor({0, 0.55f, 0});
    joint->SetAxis({0, 1, 0});
    joint->SetSwingAxis({1, 0, 0});
    joint->SetSwing1Limit({30.0f});
    joint->SetSwing2Limit({30.0f});
    joint->SetLowTwistLimit({-10.0f});
    joint->SetHighTwistLimit({10.0f});
    // Animated: both follow their transforms; the limb swings with the torso.
    for (int i = 0; i < 10; ++i) {
        r.torso->transform().SetPosition({0.1f * i, 6, 0});
        r.world.Step(1);
    }
    EXPECT_NEAR(r.limb->transform().position().x, 0.9f, 1e-4f);
    // Free: the torso is held in place, the limb is kicked sideways hard and keeps being pushed.
    r.limbBody->SetIsKinematic(false);
    float worst = 0.0f;
    for (int i = 0; i < 150; ++i) {
        r.limbBody->AddForceAtPosition({25, 0, 10}, r.limb->transform().TransformPoint({0, -0.5f, 0}));
        r.world.Step(1);
        worst = std::max(worst, r.Swing());
    }
    EXPECT_GT(worst, 20.0f);  // it did swing out
    EXPECT_LT(worst, 34.0f);  // but not past the cone
    EXPECT_LT(r.AnchorGap().magnitude(), 0.05f);
    // Both limbs free: the pair falls to the floor and the joint still holds.
    r.torsoBody->SetIsKinematic(false);
    worst = 0.0f;
    for (int i = 0; i < 200; ++i) {
        r.world.Step(1);
        worst = std::max(worst, r.Swing());
    }
    EXPECT_LT(r.torso->transform().position().y, 1.5f);
    // The cone is a soft constraint: landing at 10 m/s bends it for a step or two, then it recovers.
    EXPECT_LT(worst, 50.0f);
    EXPECT_LT(r.Swing(), 31.0f);
    EXPECT_LT(r.AnchorGap().magnitude(), 0.01f);
}

TEST(Joints, ConfigurableJointLimitsOneAxisAndLocksTheOthers) {
    TwoLimbs r;
    auto* joint = r.limb->AddComponent<ConfigurableJoint>();
    joint->SetConnectedBody(r.torsoBody);
    joint->SetAnchor({0, 0.55f, 0});
    joint->SetAxis({1, 0, 0});
    joint->SetSecondaryAxis({0, 1, 0});
    joint->SetXMotion(ConfigurableJointMotion::Locked);
    joint->SetYMotion(ConfigurableJointMotion::Locked);
    joint->SetZMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularXMotion(ConfigurableJointMotion::Limited);
    joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
    joint->SetLowAngularXLimit({-20.0f});
    joint->SetHighAngularXLimit({20.0f});
    r.limbBody->SetIsKinematic(false);
    float worst = 0.0f;
    for (int i = 0; i < 150; ++i) {
        // Pushes about z (locked) and about x (limited).
        r.limbBody->AddForceAtPosition({30, 0, 60}, r.limb->transform().TransformPoint({0, -0.5f, 0}));
        r.world.Step(1);
        worst = std::max(worst, r.Swing());
    }
    EXPECT_GT(worst, 15.0f);
    EXPECT_LT(worst, 23.0f);
    // The swing is about x: the limb's bottom moved along z, hardly along x.
    const Vector3 down = r.limb->transform().up();
    EXPECT_LT(std::fabs(down.x), 0.05f);
    EXPECT_LT(r.AnchorGap().magnitude(), 0.05f);
}

TEST(Joints, DriveTurnsTheLimbTowardsItsTargetRotation) {
    TwoLimbs r;
    auto* joint = r.limb->AddComponent<ConfigurableJoint>();
    joint->SetConnectedBody(r.torsoBody);
    joint->SetAnchor({0, 0.55f, 0});
    joint->SetAxis({1, 0, 0});
    joint->SetSecondaryAxis({0, 1, 0});
    joint->SetXMotion(ConfigurableJointMotion::Locked);
    joint->SetYMotion(ConfigurableJointMotion::Locked);
    joint->SetZMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularYMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularZMotion(ConfigurableJointMotion::Locked);
    joint->SetAngularXDrive({2000.0f, 100.0f});
    // 30 degrees about x.
    joint->SetTargetRotation({0.258819f, 0, 0, 0.9659258f});
    r.limbBody->SetIsKinematic(false);
    r.limbBody->SetUseGravity(false);
    r.world.Step(150);
    EXPECT_NEAR(r.Swing(), 30.0f, 2.0f);
    // The limb turned about +x: its up axis leans towards +z.
    EXPECT_GT(r.limb->transform().up().z, 0.3f);
}
