// Mass properties, the body frame and the simulation settings of one body.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/detail/physics_impl.h"

namespace Engine::PhysicsDetail {

namespace {

// Puts a (re)shaped body where its object stands, its centre of mass at body.com, and its
// triggers back on their colliders.
void PlaceAtPose(BodyRecord& body) {
    // Works from the object's current Transform, and needs body.com to be up to date already.
    const Rigidbody& rb = *body.component;
    // Bullet keeps a body's transform at its centre of mass, so the object's pose is moved on by
    // com. With the object at (0,5,0), unrotated, and com at (0,1,0), the body goes to (0,6,0).
    const btTransform world = body.PoseTransform() * body.com;
    body.body->setWorldTransform(world);
    // Without this the interpolated pose would still start from the old place.
    body.body->setInterpolationWorldTransform(world);
    body.syncedPosition = rb.transform().position();
    body.syncedRotation = rb.transform().rotation();
    for (ColliderRecord* t : body.triggers)
        t->local = body.PoseTransform().inverse() * ColliderWorldPose(*t->collider);
}

}  // namespace

// Rebuilds in a fixed order: leave the world, detach the old shape, work out com and inertia from
// the solids, shift the children into that frame, then place the body and apply its mode. Triggers
// add no mass and are only put back at their pose.
void PhysicsImpl::BuildBody(BodyRecord& body) {
    body.dirty = false;
    Rigidbody& rb = *body.component;
    RemoveObjectFromWorld(body.object);
    // The body lets go of the compound before the compound is freed on the next line, so it does
    // not hold a dangling shape.
    body.body->setCollisionShape(body.empty.get());
    body.compound.reset();
    const btTransform oldCom = body.com;
    // Bullet reads a mass of zero as a static body, so a tiny floor keeps it movable.
    const float mass = std::max(rb.mass(), 1e-7f);
    const size_t n = body.solids.size();
    btCollisionShape* shape = body.empty.get();
    btTransform com = btTransform::getIdentity();
    btVector3 inertia(1, 1, 1);
    bool concave = false;
    for (ColliderRecord* c : body.solids)
        concave = concave || c->shape->isConcave() || c->shape->isNonMoving();

    if (n == 1 && rb.automaticCenterOfMass() && rb.automaticInertiaTensor() && !concave) {
        // One shape: the body frame sits on it and no compound is needed.
        com = body.solids[0]->local;
        shape = body.solids[0]->shape.get();
        shape->calculateLocalInertia(mass, inertia);
    } else if (n > 0) {
        body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(n));
        float totalVolume = 0.0f;
        for (ColliderRecord* c : body.solids) totalVolume += c->volume;
        std::vector<btScalar> masses;
        btVector3 centroid(0, 0, 0);
        for (ColliderRecord* c : body.solids) {
            body.compound->addChildShape(c->local, c->shape.get());
            // Mass is split by volume: volumes 1 and 3 in a body of mass 8 get 2 and 6. If the
            // volumes add up to zero, every shape gets an equal part.
            const float share = totalVolume > 0.0f ? c->volume / totalVolume : 1.0f / static_cast<float>(n);
            masses.push_back(mass * share);
            centroid += c->local.getOrigin() * share;
        }
        if (!concave) {
            // Turns com to the principal axes, so that inertia can be given as three diagonal
            // values.
            body.compound->calculatePrincipalAxisTransform(masses.data(), com, inertia);
        } else {
            // Bullet cannot compute the inertia of a moving triangle mesh, so the volume-weighted
            // centre and a plain value of mass on each axis stand in.
            com.setOrigin(centroid);
            inertia = btVector3(mass, mass, mass);
        }
        shape = body.compound.get();
    } else {
        inertia = btVector3(mass, mass, mass);
    }
    if (!rb.automaticCenterOfMass()) {
        // Only the origin is replaced; a rotation found above stays.
        com.setOrigin(ToBt(rb.centerOfMass_));
        if (n == 1 && !body.compound) {
            // The shape now sits off the centre of mass: carry it in a compound.
            body.compound = std::make_unique<btCompoundShape>(true, 1);
            body.compound->addChildShape(body.solids[0]->local, body.solids[0]->shape.get());
            shape = body.compound.get();
        }
    }
    if (body.compound) {
        // Children were added relative to the object and are now made relative to the centre of
        // mass. With com at (0,1,0), unrotated, a child at (0,3,0) moves to (0,2,0). Child i must
        // match solids[i], and only the last update recomputes the compound's box.
        const btTransform toCom = com.inverse();
        const int count = body.compound->getNumChildShapes();
        for (int i = 0; i < count; ++i)
            body.compound->updateChildTransform(i, toCom * body.solids[static_cast<size_t>(i)]->local,
                                                i + 1 == count);
    }
    if (!rb.automaticInertiaTensor()) inertia = ToBt(rb.inertiaTensor_);
    // Stored because ApplyBodyMode reads it each time the body is made dynamic.
    body.inertia = FromBt(inertia);
    body.com = com;
    body.body->setCollisionShape(shape);
    body.object.colliders = body.solids;
    UpdateObjectLayers(body.object);
    // The count rises only when the body frame has moved against the object, not on every rebuild.
    if (!(oldCom == com)) ++body.frameVersion;
    PlaceAtPose(body);
    ApplyBodyMode(body);
}

// Shortcut for a scale change: swaps the shape while the body stays in the world. Returns false,
// with nothing changed, when the full rebuild is needed.
bool PhysicsImpl::RescaleInPlace(ColliderRecord& rec) {
    const Collider& c = *rec.collider;
    if (c.shape() != ColliderShape::Box && c.shape() != ColliderShape::Sphere) return false;
    if (rec.ownObject || !rec.body || !rec.shape) return false;
    BodyRecord& body = *rec.body;
    Rigidbody& rb = *body.component;
    // The body must hold exactly this collider's shape, with mass centre and inertia both derived
    // from it.
    if (body.dirty || body.compound || !body.object.inWorld || body.solids.size() != 1 ||
        body.solids[0] != &rec || body.body->getCollisionShape() != rec.shape.get() ||
        !rb.automaticCenterOfMass() || !rb.automaticInertiaTensor())
        return false;
    // The body frame sits on the shape: a shape whose pose in the body moves with the scale (an
    // offset centre) needs the full rebuild.
    const btTransform local = body.PoseTransform().inverse() * ColliderWorldPose(c);
    // Opposite quaternions mean the same rotation, hence the absolute dot product. The squared
    // distance limit of 1e-8 allows an offset of 0.0001.
    if ((local.getOrigin() - rec.local.getOrigin()).length2() > 1e-8f ||
        std::fabs(std::fabs(local.getRotation().dot(rec.local.getRotation())) - 1.0f) >= 1e-6f)
        return false;
    // The old shape stays alive until the body holds the new one.
    const std::unique_ptr<btCollisionShape> old = std::move(rec.shape);
    BuildShape(rec);
    // As BuildBody makes a one-shape body.
    const float mass = std::max(rb.mass(), 1e-7f);
    btVector3 inertia(1, 1, 1);
    rec.shape->calculateLocalInertia(mass, inertia);
    body.inertia = FromBt(inertia);
    body.com = rec.local;
    body.body->setCollisionShape(rec.shape.get());
    PlaceAtPose(body);
    ApplyBodyMode(body, false);
    // The body was not added anew, so its broadphase box has to be refreshed by hand for the new
    // size.
    dynamics.updateSingleAabb(body.body.get());
    return true;
}

void PhysicsImpl::ApplyBodyMode(BodyRecord& body, bool rejoin) {
    Rigidbody& rb = *body.component;
    btRigidBody& b = *body.body;
    if (rejoin) RemoveObjectFromWorld(body.object);
    const bool kinematic = rb.isKinematic();
    if (kinematic) {
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        // setMassProps with zero mass marks the body static, so the flag has to be cleared after
        // that call.
        int flags = b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setMassProps(std::max(rb.mass(), 1e-7f), ToBt(body.inertia));
        b.setCollisionFlags(b.getCollisionFlags() &
                            ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        // Has to read kinematicInWorld before it is overwritten below. The state is forced because
        // a plain setActivationState does not leave DISABLE_DEACTIVATION.
        if (body.kinematicInWorld || b.getActivationState() == DISABLE_DEACTIVATION)
            b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0.0f);
    }
    b.updateInertiaTensor();
    // Set before the body rejoins the world, since DynamicSide reads it when pairs are filtered.
    body.kinematicInWorld = kinematic;
    ApplyBodySettings(body);
    // A non-convex mesh changes shape between kinematic and dynamic use.
    for (ColliderRecord* c : body.solids)
        if (c->collider->shape() == ColliderShape::Mesh &&
            !static_cast<MeshCollider*>(c->collider)->convex() && c->meshData &&
            c->shape->isConcave() == !kinematic) {
            // True for a triangle mesh on a dynamic body or a convex shape on a kinematic one. The
            // shape is only marked here, not rebuilt.
            c->shapeDirty = true;
            dirty = true;
        }
    if (rejoin) AddObjectToWorld(body.object);
}

void PhysicsImpl::ApplyBodySettings(BodyRecord& body) {
    Rigidbody& rb = *body.component;
    btRigidBody& b = *body.body;
    // Without this flag Bullet would overwrite the body's own gravity when it is added to the
    // world.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // setGravity multiplies by the body's mass at once, so the mass must be set first.
    b.setGravity(rb.useGravity() ? ToBt(owner.gravity()) : btVector3(0, 0, 0));
    b.setDamping(0.0f, 0.0f);
    const uint32_t c = rb.constraints();
    using namespace RigidbodyConstraints;
    b.setLinearFactor(btVector3((c & FreezePositionX) ? 0.0f : 1.0f, (c & FreezePositionY) ? 0.0f : 1.0f,
                                (c & FreezePositionZ) ? 0.0f : 1.0f));
    b.setAngularFactor(btVector3((c & FreezeRotationX) ? 0.0f : 1.0f, (c & FreezeRotationY) ? 0.0f : 1.0f,
                                 (c & FreezeRotationZ) ? 0.0f : 1.0f));
    if (!rb.isKinematic()) {
        const float threshold = rb.sleepThreshold();
        if (threshold <= 0.0f) {
            b.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
            // The threshold is kinetic energy per unit of mass, so speed is the root of twice its
            // value: 0.005 gives 0.1.
            const float speed = std::sqrt(2.0f * threshold);
            b.setSleepingThresholds(speed, speed);
        }
    }
    if (rb.collisionDetectionMode() != CollisionDetectionMode::Discrete) {
        btVector3 lo, hi;
        b.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // Half the thinnest side of the bounding box, at least 0.01. A 1 × 2 × 0.4 box gives 0.2,
        // so sweeping starts at 0.1 of motion per step with a sphere of radius 0.16.
        const float inner =
            std::max(0.01f, 0.5f * std::min({static_cast<float>(size.x()), static_cast<float>(size.y()),
                                             static_cast<float>(size.z())}));
        b.setCcdMotionThreshold(inner * 0.5f);
        b.setCcdSweptSphereRadius(inner * 0.8f);
    } else {
        // Zero turns Bullet's continuous detection off.
        b.setCcdMotionThreshold(0.0f);
    }
}

void PhysicsImpl::Teleport(BodyRecord& body, const Vector3& position, const Quaternion& rotation) {
    Transform& t = body.component->transform();
    t.SetPositionAndRotation(position, rotation);
    // Read back from the transform, so the synced pose is what it really holds.
    body.syncedPosition = t.position();
    body.syncedRotation = t.rotation();
    const btTransform world = body.PoseTransform() * body.com;
    body.body->setWorldTransform(world);
    body.body->setInterpolationWorldTransform(world);
    // Refreshed at once, so the broadphase has the new place before the next step.
    if (body.object.inWorld) dynamics.updateSingleAabb(body.body.get());
    for (ColliderRecord* trig : body.triggers) {
        // Triggers are separate collision objects. Their local pose is relative to the object and
        // not to the centre of mass, so com is left out.
        trig->object->object->setWorldTransform(body.PoseTransform() * trig->local);
        if (trig->object->inWorld) dynamics.updateSingleAabb(trig->object->object);
    }
}

}  // namespace Engine::PhysicsDetail
