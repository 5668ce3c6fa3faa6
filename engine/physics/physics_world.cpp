/*
 * Runs the physics of one World through a Bullet simulation held by impl_, and answers ray, sweep
 * and overlap queries against it. Hooks on the World step the simulation, deliver contacts, and
 * swap bodies between simulated and drawn poses within each frame. Changes to collision rules set
 * dirty flags in impl_ instead of being worked through on the spot. A query syncs transforms if
 * autoSyncTransforms_ is on, has impl_ flush, then builds its shape and filter and leaves the
 * search to impl_. The NonAlloc forms call the vector forms and copy what fits.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/physics/detail/physics_impl.h"

namespace Engine {
using namespace PhysicsDetail;

namespace {
// Copies from the front of the list and drops what does not fit: 5 hits into a span of 3 return 3.
// A result equal to the span's size therefore does not tell whether there were more.
int CopyHits(const std::vector<RaycastHit>& hits, std::span<RaycastHit> out) {
    const size_t n = std::min(hits.size(), out.size());
    std::copy_n(hits.begin(), n, out.begin());
    return static_cast<int>(n);
}
int CopyColliders(const std::vector<Collider*>& found, std::span<Collider*> out) {
    const size_t n = std::min(found.size(), out.size());
    std::copy_n(found.begin(), n, out.begin());
    return static_cast<int>(n);
}
// A capsule shape between two sphere centres, and its pose.
std::unique_ptr<btCapsuleShape> MakeCapsule(const Vector3& p1, const Vector3& p2, float radius,
                                            btTransform& pose) {
    const btVector3 a = ToBt(p1), b = ToBt(p2);
    const btVector3 axis = b - a;
    const float length = axis.length();
    btQuaternion turn = btQuaternion::getIdentity();
    // Points that coincide have no direction to divide by; the pose then keeps the identity turn
    // and the capsule is in effect a sphere.
    if (length > 1e-6f) {
        btVector3 up(0, 1, 0), along = axis / length;
        // Bullet's capsule stands along its local Y axis, so the pose must turn Y onto the line
        // between the points. For (0,0,0) and (2,0,0) that turns Y to X, with the centre at
        // (1,0,0).
        turn = shortestArcQuatNormalize2(up, along);
    }
    pose = btTransform(turn, (a + b) * 0.5f);
    // Bullet's capsule height is the distance between the sphere centres, without the caps: length
    // 2 with radius 0.5 is 3 from end to end.
    return std::make_unique<btCapsuleShape>(std::max(radius, 1e-4f), length);
}
}  // namespace

// The hooks below capture this, so the object must stay at one address for as long as they can
// run.
PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<PhysicsImpl>(*this)) {
    // The step length is read when the hook fires, so a later change of fixedDeltaTime takes
    // effect at the next step.
    stepHook_ = world.AddHook(FramePhase::FixedStep, HookOrder::Physics,
                              [this] { Simulate(world_.time().fixedDeltaTime()); });
    contactsHook_ = world.AddHook(FramePhase::FixedStep, HookOrder::Contacts, [this] { DeliverContacts(); });
    // Drawn poses from before the frame's input until its end, so every update, late update and
    // the render see them, and the next fixed steps find the simulated ones.
    showHook_ = world.AddHook(FramePhase::Input, HookOrder::First, [this] {
        impl_->ShowBetweenSteps(world_.time().fixedStepFraction(), world_.time().fixedDeltaTime());
    });
    restoreHook_ = world.AddHook(FramePhase::EndOfFrame, HookOrder::First, [this] { impl_->RestoreSimulatedPoses(); });
}

// Defined here, where PhysicsImpl is a complete type, as deleting it through impl_ requires.
PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::LoadLayerSettings(const std::string& path) {
    const bool ok = layers_.LoadOverrides(path);
    // Set whatever the result; a failed load leaves the layers as they were, so the flags then
    // cost only a needless refresh.
    impl_->filterDirty = impl_->dirty = true;
    return ok;
}

bool PhysicsWorld::ApplyLayerSettings(std::string_view text, const std::string& source) {
    const bool ok = layers_.ApplyOverrides(text, source);
    impl_->filterDirty = impl_->dirty = true;
    return ok;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    layers_.IgnoreLayerCollision(layerA, layerB, ignore);
    // The layer table alone is not enough: the flags tell impl_ that its filtering is out of date.
    // They are set even when the table refuses a layer out of range.
    impl_->filterDirty = impl_->dirty = true;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // The smaller ID goes first, so both argument orders reach one entry: IDs 12 and 7 give {7,
    // 12} either way.
    const PairKey key{std::min(a.GetInstanceID(), b.GetInstanceID()),
                      std::max(a.GetInstanceID(), b.GetInstanceID())};
    if (ignore)
        impl_->ignoredPairs.insert(key);
    else
        impl_->ignoredPairs.erase(key);
    impl_->filterDirty = impl_->dirty = true;
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    // Must order the IDs just as IgnoreCollision does, or stored pairs would not be found.
    const PairKey key{std::min(a.GetInstanceID(), b.GetInstanceID()),
                      std::max(a.GetInstanceID(), b.GetInstanceID())};
    return impl_->ignoredPairs.count(key) > 0;
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    gravity_ = value;
    impl_->dynamics.setGravity(ToBt(value));
    // Each body gets its settings applied again under the new gravity. Bodies that are not
    // kinematic are also woken, because Bullet does not move a sleeping body and one at rest would
    // stay put under a changed pull.
    for (auto& [id, body] : impl_->bodies) {
        impl_->ApplyBodySettings(*body);
        if (!body->component->isKinematic()) body->body->activate(true);
    }
}

void PhysicsWorld::SetBounceThreshold(float value) {
    // NaN compares false with everything, so the sign test alone would let it through. A refused
    // value leaves the old threshold in place; zero is accepted.
    if (!std::isfinite(value) || value < 0.0f) return;
    bounceThreshold_ = value;
    impl_->dynamics.getSolverInfo().m_restitutionVelocityThreshold = value;
}

void PhysicsWorld::SetDefaultSolverIterations(int value) {
    // Zero and negative counts are stored as 1.
    solverIterations_ = std::max(1, value);  // read at each step, island by island
}

void PhysicsWorld::Simulate(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::DeliverContacts() {
    impl_->Deliver();
}

void PhysicsWorld::SyncTransforms() {
    // Bodies drawn between steps go back to their simulated poses first, or their drawn poses
    // (and their children's) would read as teleports.
    impl_->RestoreSimulatedPoses();
    impl_->Flush();
    impl_->SyncFromTransforms();
}

size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

// ---------------------------------------------------------------- rays

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    // Serves callers that need only a yes or no; the hit found is dropped.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // With automatic syncing off, transforms moved by game code are not read here; the caller has
    // to run SyncTransforms first for the query to see them.
    if (autoSyncTransforms_) SyncTransforms();
    impl_->EnsureFlushed();
    // The last argument is true in the single-hit queries and false in the All forms; here the
    // front of the list is the answer.
    auto hits = impl_->RayAll(origin, direction, maxDistance, impl_->MakeFilter(layerMask, triggers), true);
    // A miss returns before the assignment, so the caller's hit keeps its old contents.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    if (autoSyncTransforms_) SyncTransforms();
    impl_->EnsureFlushed();
    return impl_->RayAll(origin, direction, maxDistance, impl_->MakeFilter(layerMask, triggers), false);
}

int PhysicsWorld::RaycastNonAlloc(const Vector3& origin, const Vector3& direction,
                                  std::span<RaycastHit> results, float maxDistance, int layerMask,
                                  QueryTriggerInteraction triggers) {
    // The full list is gathered first and then cut to the size of the caller's span.
    return CopyHits(RaycastAll(origin, direction, maxDistance, layerMask, triggers), results);
}

// ---------------------------------------------------------------- sweeps

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    if (autoSyncTransforms_) SyncTransforms();
    impl_->EnsureFlushed();
    // A zero or negative radius becomes 0.0001, so the shape never has an empty or inverted size.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // A sphere looks the same from all sides, so the start pose needs only a position.
    auto hits = impl_->SweepAll(sphere, ToBt(origin, Quaternion::identity()), direction, maxDistance,
                                impl_->MakeFilter(layerMask, triggers), true);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius,
                                                    const Vector3& direction, float maxDistance,
                                                    int layerMask, QueryTriggerInteraction triggers) {
    if (autoSyncTransforms_) SyncTransforms();
    impl_->EnsureFlushed();
    // Same lower limit on the radius as in SphereCast, so both forms sweep the same shape.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return impl_->SweepAll(sphere, ToBt(origin, Quaternion::identity()), direction, maxDistance,
                           impl_->MakeFilter(layerMask, triggers), false);
}

int PhysicsWorld::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                     std::span<RaycastHit> results, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers) {
    return CopyHits(SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers), results);
}

bool PhysicsWorld::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                               const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                               QueryTriggerInteraction triggers) {
    if (autoSyncTransforms_) SyncTransforms();
    impl_->EnsureFlushed();
    // MakeCapsule fills this in; the sweep starts from it, midway between the two points.
    btTransform pose;
    auto capsule = MakeCapsule(point1, point2, radius, pose);
    auto hits =
        impl_->SweepAll(*capsule, pose, direction, maxDistance, impl_->MakeFilter(layerMask, triggers), true);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::CapsuleCastAll(const Vector3& point1, const Vector3& point2,
                                                     float radius, const Vector3& direction,
                                                     float maxDistance, int layerMask,
                                                     QueryTriggerInteraction triggers) {
    if (autoSyncTransforms_) SyncTransforms();
    impl_->EnsureFlushed();
    btTransform pose;
    // The capsule is owned by this local and must live until SweepAll has returned, since the
    // sweep works on a reference to it.
    auto capsule = MakeCapsule(point1, point2, radius, pose);
    return impl_->SweepAll(*capsule, pose, direction, maxDistance, impl_->MakeFilter(layerMask, triggers),
                           false);
}

int PhysicsWorld::CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                      const Vector3& direction, std::span<RaycastHit> results,
                                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return CopyHits(CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, triggers),
                    results);
}

// ---------------------------------------------------------------- overlaps

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (autoSyncTransforms_) SyncTransforms();
    impl_->EnsureFlushed();
    btSphereShape sphere(std::max(radius, 1e-4f));
    return impl_->Overlap(sphere, ToBt(center, Quaternion::identity()),
                          impl_->MakeFilter(layerMask, triggers), SIZE_MAX);
}

int PhysicsWorld::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                        int layerMask, QueryTriggerInteraction triggers) {
    // A return of 0 means either that nothing overlaps or that the span is empty.
    return CopyColliders(OverlapSphere(center, radius, layerMask, triggers), results);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, int layerMask,
                                                QueryTriggerInteraction triggers) {
    if (autoSyncTransforms_) SyncTransforms();
    impl_->EnsureFlushed();
    // The sign of a half extent is ignored and flat sides get a little thickness: (-2, 0, 1)
    // becomes (2, 0.0001, 1).
    const btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                         std::max(std::fabs(halfExtents.z), 1e-4f));
    btBoxShape box(half);
    // Bullet's box keeps its collision margin inside the half extents, so the margin must stay
    // well below the thinnest side. Half extents of (1, 1, 1) get 0.04, while a thinnest half of
    // 0.1 gets 0.25 * 0.1 = 0.025.
    box.setMargin(std::min(0.04f, 0.25f * static_cast<float>(std::min({half.x(), half.y(), half.z()}))));
    return impl_->Overlap(box, ToBt(center, orientation), impl_->MakeFilter(layerMask, triggers), SIZE_MAX);
}

int PhysicsWorld::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                     std::span<Collider*> results, const Quaternion& orientation,
                                     int layerMask, QueryTriggerInteraction triggers) {
    return CopyColliders(OverlapBox(center, halfExtents, orientation, layerMask, triggers), results);
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, int layerMask,
                               QueryTriggerInteraction triggers) {
    // Runs the full overlap and only asks whether it found something, so the layer mask and
    // trigger rule count just as in OverlapSphere.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

}  // namespace Engine
