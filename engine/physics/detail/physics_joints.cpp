// Joints as Bullet constraints: frames from the poses at first build, limits and drives.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/detail/physics_impl.h"

namespace Engine::PhysicsDetail {
namespace {

// Turns a joint component into a Bullet constraint between two bodies, or between one body and the
// fixed body when no other is connected. RebuildJoint drops the old constraint, finds both bodies,
// takes the joint frames once and reuses them on later rebuilds, then shifts them into each body's
// centre-of-mass space. Configurable joints become six-axis spring constraints, character joints
// cone-twist ones. The joint record owns the constraint while the dynamics world merely refers to
// it, so it has to leave the world before it is freed.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Joint frame in the object's pose space: origin at the anchor, x along the axis, y along the
// secondary axis made perpendicular.
btTransform JointFrame(const Joint& joint, const Vector3& secondary) {
    const Vector3 scale = joint.transform().lossyScale();
    btVector3 x = ToBt(joint.axis());
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y = ToBt(secondary);
    y -= x * x.dot(y);
    // The secondary axis is parallel to x or zero, as with axis (0,1,0) and the default up vector,
    // so nothing is left to normalize; Bullet picks a perpendicular instead.
    if (y.length2() < 1e-8f) {
        btVector3 q;
        btPlaneSpace1(x, y, q);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor takes its values row by row, so x, y and z end up as the columns of the
    // basis.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    // The pose carries no scale, so it goes into the anchor: anchor (0,1,0) at scale 2 becomes
    // (0,2,0).
    return btTransform(basis, ToBt(Vector3::Scale(joint.anchor(), scale)));
}

}  // namespace

void PhysicsImpl::RebuildJoint(JointRecord& joint) {
    if (joint.constraint) {
        dynamics.removeConstraint(joint.constraint.get());
        joint.constraint.reset();
    }
    joint.dirty = false;
    Joint& j = *joint.component;
    auto own = bodyByTransform.find(&j.transform());
    BodyRecord* a = own == bodyByTransform.end() ? nullptr : own->second;
    BodyRecord* b = nullptr;
    if (Rigidbody* other = j.connectedBody()) b = other->record_;
    joint.a = a;
    joint.b = b;
    // A joint connected to its own body also stops here, with the old constraint already gone. No
    // connected body at all is fine and means the fixed body.
    if (!a || (j.connectedBody() && !b) || a == b) return;  // waits until both bodies are in the world

    Vector3 secondary = Vector3::up();
    if (auto* cj = dynamic_cast<const ConfigurableJoint*>(&j))
        secondary = cj->secondaryAxis();
    else if (auto* ch = dynamic_cast<const CharacterJoint*>(&j))
        secondary = ch->swingAxis();
    // Both frames coincide in the world at this moment, which defines the rest pose. Later
    // rebuilds keep them, so bodies that have moved since are not taken as a new rest pose.
    if (!joint.framesSet) {
        joint.frameA = JointFrame(j, secondary);
        const btTransform world = a->PoseTransform() * joint.frameA;
        joint.frameB = b ? b->PoseTransform().inverse() * world : world;
        joint.framesSet = true;
    }
    // Bullet measures constraint frames from the centre of mass: with that at (0,1,0), unrotated,
    // an anchor at (0,1.5,0) becomes (0,0.5,0).
    const btTransform frameA = a->com.inverse() * joint.frameA;
    const btTransform frameB = b ? b->com.inverse() * joint.frameB : joint.frameB;
    btRigidBody& bodyA = *a->body;
    btRigidBody& bodyB = b ? *b->body : fixedBody;

    if (auto* cj = dynamic_cast<const ConfigurableJoint*>(&j)) {
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(bodyA, bodyB, frameA, frameB, RO_XYZ);
        const ConfigurableJointMotion motion[6] = {cj->xMotion(),        cj->yMotion(),
                                                   cj->zMotion(),        cj->angularXMotion(),
                                                   cj->angularYMotion(), cj->angularZMotion()};
        btVector3 linLo, linHi, angLo, angHi;
        for (int i = 0; i < 3; ++i) {
            const float l = cj->linearLimit().limit;
            switch (motion[i]) {
                case ConfigurableJointMotion::Locked:
                    linLo[i] = linHi[i] = 0.0f;
                    break;
                case ConfigurableJointMotion::Limited:
                    linLo[i] = -l, linHi[i] = l;
                    break;
                case ConfigurableJointMotion::Free:
                    // A lower limit above the upper one is Bullet's sign for a free axis; equal
                    // limits lock it.
                    linLo[i] = 1.0f, linHi[i] = -1.0f;
                    break;
            }
        }
        const float lows[3] = {cj->lowAngularXLimit().limit, -cj->angularYLimit().limit,
                               -cj->angularZLimit().limit};
        const float highs[3] = {cj->highAngularXLimit().limit, cj->angularYLimit().limit,
                                cj->angularZLimit().limit};
        for (int i = 0; i < 3; ++i) {
            switch (motion[3 + i]) {
                case ConfigurableJointMotion::Locked:
                    angLo[i] = angHi[i] = 0.0f;
                    break;
                case ConfigurableJointMotion::Limited:
                    // Ordered because swapped limits would read as a free axis: low 30 and high
                    // -20 give -20 to 30 degrees.
                    angLo[i] = std::min(lows[i], highs[i]) * kDegToRad;
                    angHi[i] = std::max(lows[i], highs[i]) * kDegToRad;
                    break;
                case ConfigurableJointMotion::Free:
                    angLo[i] = 1.0f, angHi[i] = -1.0f;
                    break;
            }
        }
        c->setLinearLowerLimit(linLo);
        c->setLinearUpperLimit(linHi);
        c->setAngularLowerLimit(angLo);
        c->setAngularUpperLimit(angHi);
        // The drives pull this body's joint frame to the target rotation relative to the rest pose.
        btScalar ex, ey, ez;
        // The call returns the angles in z, y, x order; targets puts them back in x, y, z to match
        // axes 3 to 5.
        btMatrix3x3(ToBt(cj->targetRotation())).getEulerZYX(ez, ey, ex);
        const float targets[3] = {static_cast<float>(ex), static_cast<float>(ey), static_cast<float>(ez)};
        for (int i = 0; i < 3; ++i) {
            const JointDrive& drive = i == 0 ? cj->angularXDrive() : cj->angularYZDrive();
            // A drive with a damper but no spring still gets through, with zero stiffness.
            if (drive.positionSpring <= 0.0f && drive.positionDamper <= 0.0f) continue;
            c->enableSpring(3 + i, true);
            c->setStiffness(3 + i, drive.positionSpring);
            c->setDamping(3 + i, drive.positionDamper);
            c->setEquilibriumPoint(3 + i, targets[i]);
        }
        joint.constraint = std::move(c);
    } else if (auto* ch = dynamic_cast<const CharacterJoint*>(&j)) {
        // Bullet twists about x and spans the twist evenly: centre the frame on the middle of the range.
        const float low = ch->lowTwistLimit().limit, high = ch->highTwistLimit().limit;
        // Limits of -20 and 70 degrees give a middle of 25 and a span of 45 to either side.
        const float mid = 0.5f * (low + high) * kDegToRad;
        const float span = 0.5f * std::fabs(high - low) * kDegToRad;
        btTransform centred = frameA;
        centred.setBasis(frameA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), mid)));
        auto c = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, centred, frameB);
        // The swing spans come before the twist, and swing2 fills the first slot. Signs are
        // dropped, so -30 and 30 mean the same.
        c->setLimit(std::fabs(ch->swing2Limit().limit) * kDegToRad,
                    std::fabs(ch->swing1Limit().limit) * kDegToRad, span, 1.0f, 0.8f, 1.0f);
        joint.constraint = std::move(c);
    }
    if (!joint.constraint) return;
    // Bullet's flag means "disable collisions between the linked bodies", hence the negation.
    dynamics.addConstraint(joint.constraint.get(), !j.enableCollision());
    joint.versionA = a->frameVersion;
    joint.versionB = b ? b->frameVersion : -1;
    // Pairs found before the link existed would keep colliding: look at both bodies afresh.
    RefreshObject(a->object);
    if (b) RefreshObject(b->object);
}

}  // namespace Engine::PhysicsDetail
