/*
 * Connects collider components to their Bullet records and answers geometry queries about a single
 * collider. Enabling registers the collider with the PhysicsWorld; setters then only mark state
 * dirty, and queries call EnsureFlushed before they read a shape or body. ShapeWorld supplies the
 * pose that bounds, Raycast, ClosestPoint and ComputePenetration work from. A collider without a
 * record gets a neutral answer: no hit, no body, an empty box or the position passed in.
 */
#include "engine/physics/collider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/detail/physics_impl.h"
#include "engine/physics/sphere_collider.h"

namespace Engine {
using namespace PhysicsDetail;

namespace {

// The pose of the collider's shape in the world, as Bullet holds it.
bool ShapeWorld(const ColliderRecord& rec, btTransform& out) {
    // A record without an ownObject must have a body, since that is dereferenced unchecked below.
    if (!rec.object || !rec.shape) return false;
    if (rec.ownObject) {
        out = rec.ownObject->object->getWorldTransform();
        return true;
    }
    const BodyRecord& body = *rec.body;
    const btTransform& world = body.body->getWorldTransform();
    if (!body.compound) {
        out = world;
        return true;
    }
    // In a compound body the shape is one child among several, found by pointer, and its pose is
    // the body's pose times the child's offset. If it isn't a child, there is no pose to report.
    for (int i = 0; i < body.compound->getNumChildShapes(); ++i)
        if (body.compound->getChildShape(i) == rec.shape.get()) {
            out = world * body.compound->getChildTransform(i);
            return true;
        }
    return false;
}

// Clamps each axis on its own, so a point inside is returned unchanged. With half (1, 1, 2), the
// point (3, 0, -5) becomes (1, 0, -2). The half sizes must not be negative.
Vector3 ClampBox(const Vector3& p, const Vector3& half) {
    return {std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y),
            std::clamp(p.z, -half.z, half.z)};
}

}  // namespace

// Covers a collider destroyed while it still has a record, which would otherwise be left referring
// to a dead component.
Collider::~Collider() {
    if (record_ && physics_) physics_->impl().RemoveCollider(*this);
}

void Collider::OnEnable() {
    // Set before AddCollider, because the other methods use physics_ unchecked once they find a
    // record_.
    physics_ = &world().GetOrCreateSystem<PhysicsWorld>();
    physics_->impl().AddCollider(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->impl().RemoveCollider(*this);
}

// Sets two flags: shapeDirty picks out this collider, and the world's dirty flag tells that there
// is pending work. Without a record there is nothing to mark.
void Collider::MarkShapeChanged() {
    if (!record_) return;
    record_->shapeDirty = true;
    physics_->impl().dirty = true;
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    // Only the world is marked; shapeDirty stays as it was because the geometry is the same.
    if (record_) physics_->impl().dirty = true;
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
    sharedMaterial_ = std::move(material);
    PhysicsMaterial::NoteChange();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (record_) {
        physics_->impl().EnsureFlushed();
        // The flush can change the records, so record_ is tested again after it; the queries below
        // do the same.
        if (record_ && record_->body) return record_->body->component;
        if (record_) return nullptr;
    }
    return nullptr;
}

// Returns the world-aligned box as centre and half extents: corners (0, 0, 0) and (2, 4, 6) give
// (1, 2, 3) for both. Without a usable shape it is a zero-sized box at the object's position.
ColliderBounds Collider::bounds() const {
    if (!record_) return {transform().position(), Vector3::zero()};
    physics_->impl().EnsureFlushed();
    btTransform world;
    if (!record_ || !ShapeWorld(*record_, world)) return {transform().position(), Vector3::zero()};
    btVector3 lo, hi;
    record_->shape->getAabb(world, lo, hi);
    // Bullet pads a convex hull's box by the collision margin, so one margin is taken off every
    // side; a margin of 0.04 brings each face in by 0.04.
    if (record_->shape->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
        const btScalar m = record_->shape->getMargin();
        lo += btVector3(m, m, m);
        hi -= btVector3(m, m, m);
    }
    return {FromBt((lo + hi) * 0.5f), FromBt((hi - lo) * 0.5f)};
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                       float maxDistance) const {
    if (!record_) return false;
    physics_->impl().EnsureFlushed();
    btTransform world;
    if (!record_ || !ShapeWorld(*record_, world)) return false;
    const float len = direction.magnitude();
    // Written as a negated comparison so that a NaN length is refused along with a zero one.
    if (!(len > 1e-12f)) return false;
    const Vector3 d = direction / len;
    // Rays of unbounded length are cut at the far side of the shape's box.
    const ColliderBounds b = bounds();
    // The distance to the centre plus the half diagonal reaches past every corner, and 1 is added
    // as slack. An origin 10 away from a box with extents (1, 2, 2) gives 10 + 3 + 1 = 14.
    const float reach = Vector3::Distance(origin, b.center) + b.extents.magnitude() + 1.0f;
    const float length = std::min(std::isfinite(maxDistance) ? maxDistance : reach, reach);
    if (!(length > 0.0f)) return false;
    const btVector3 from = ToBt(origin), to = ToBt(origin + d * length);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    // Triangles facing away from the ray are skipped, so a mesh is hit only from its front side.
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btTransform fromT = btTransform::getIdentity(), toT = btTransform::getIdentity();
    fromT.setOrigin(from);
    toT.setOrigin(to);
    // Tests this shape alone, so other colliders in the way do not block the ray.
    btCollisionWorld::rayTestSingle(fromT, toT, record_->object->object, record_->shape.get(), world, cb);
    if (!cb.hasHit()) return false;
    hit.collider = const_cast<Collider*>(this);
    // Bullet reports the hit as a fraction of the segment: 0.25 of a length of 14 is a distance of
    // 3.5.
    hit.distance = cb.m_closestHitFraction * length;
    if (hit.distance > maxDistance) return false;
    hit.point = origin + d * hit.distance;
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    return true;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (!record_) return position;
    physics_->impl().EnsureFlushed();
    btTransform world;
    if (!record_ || !ShapeWorld(*record_, world)) return position;
    // Box, sphere and capsule are solved in the shape's own frame and taken back to world space at
    // the end. Since closest starts as the point itself, a point inside the shape is its own
    // answer.
    const btVector3 local = world.inverse() * ToBt(position);
    const btCollisionShape& s = *record_->shape;
    btVector3 closest = local;
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(s);
            // Bullet keeps a box's half extents with the margin taken off; this getter adds it
            // back to give the full size.
            closest = ToBt(ClampBox(FromBt(local), FromBt(box.getHalfExtentsWithMargin())));
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(s).getRadius();
            // The strict test also keeps a point at the centre from being normalized, as it has no
            // direction.
            if (local.length2() > r * r) closest = local.normalized() * r;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(s);
            const int axis = cap.getUpAxis();
            btVector3 onAxis(0, 0, 0);
            // Half height covers only the straight part, without the caps. For a y capsule with
            // half height 0.5 and radius 0.5, the point (2, 0.3, 0) has axis point (0, 0.3, 0) and
            // closest point (0.5, 0.3, 0).
            onAxis[axis] =
                std::clamp(static_cast<float>(local[axis]), -static_cast<float>(cap.getHalfHeight()),
                           static_cast<float>(cap.getHalfHeight()));
            const btVector3 off = local - onAxis;
            const float r = cap.getRadius();
            if (off.length2() > r * r) closest = onAxis + off.normalized() * r;
            break;
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            // Convex meshes: the distance solver's witness on the hull; inside, the point itself.
            btGjkEpaSolver2::sResults res;
            const btScalar d = btGjkEpaSolver2::SignedDistance(
                ToBt(position), 0.0f, static_cast<const btConvexShape*>(&s), world, res);
            if (res.status != btGjkEpaSolver2::sResults::Separated || !(d > 0.0f)) return position;
            // The solver was given the world pose, so its witness is already in world space and
            // must skip the final transform.
            return FromBt(res.witnesses[0]);
        }
        default: {
            // Other shapes: the nearest point of the bounds.
            const ColliderBounds b = bounds();
            // The bounds are in world space too, so this also returns directly.
            return ClampBox(position - b.center, b.extents) + b.center;
        }
    }
    return FromBt(world * closest);
}

bool Collider::ComputePenetration(const Collider& other, Vector3& direction, float& distance) const {
    // Cleared first, so each false return leaves zeros in both outputs.
    direction = Vector3::zero();
    distance = 0.0f;
    if (!record_ || !other.record_ || &other == this) return false;
    physics_->impl().EnsureFlushed();
    // The other collider holds its own physics_ pointer, so its world is flushed separately.
    other.physics_->impl().EnsureFlushed();
    btTransform poseA, poseB;
    if (!record_ || !other.record_ || !ShapeWorld(*record_, poseA) || !ShapeWorld(*other.record_, poseB))
        return false;
    // Triangle meshes have no inside to measure a depth from.
    if (!record_->shape->isConvex() || !other.record_->shape->isConvex()) return false;
    btGjkEpaSolver2::sResults res;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    // The solver needs a non-zero starting direction. The line between the origins serves, with
    // the x axis standing in when they coincide.
    if (!btGjkEpaSolver2::Penetration(static_cast<const btConvexShape*>(record_->shape.get()), poseA,
                                      static_cast<const btConvexShape*>(other.record_->shape.get()), poseB,
                                      guess.fuzzyZero() ? btVector3(1, 0, 0) : guess, res))
        return false;
    // Overlap comes back as a negative distance, so -0.2 means a depth of 0.2. Moving this
    // collider by direction times distance undoes the overlap.
    const float depth = -static_cast<float>(res.distance);
    if (!(depth > 0.0f)) return false;
    // The solver's normal points from the other shape towards this one: the way out.
    direction = FromBt(res.normal.normalized());
    distance = depth;
    return true;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// A body's transform wins over the collider's own, so a hit on a child collider reports the object
// that carries the body.
Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    if (Rigidbody* body = collider->attachedRigidbody()) return &body->transform();
    return &collider->transform();
}

GameObject* Collision::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

// Uses the rigidbody stored in the collision, so unlike RaycastHit it looks nothing up and causes
// no flush.
Transform* Collision::transform() const {
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

}  // namespace Engine
