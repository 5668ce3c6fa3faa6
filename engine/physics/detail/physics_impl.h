#pragma once
// The Bullet side of the physics world. Only the physics .cpp files include this header.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/contact_listeners.h"
#include "engine/physics/joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace Engine::PhysicsDetail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// Contacts closer than this count as touching (Bullet keeps points a little apart too).
inline constexpr float kContactOffset = 0.01f;

struct BodyRecord;
struct ObjectRecord;

// One collider in the world: its shape at world scale and where it lives.
struct ColliderRecord {
    Collider* collider = nullptr;
    int64_t id = 0;
    BodyRecord* body = nullptr;      // the attached body (triggers too)
    ObjectRecord* object = nullptr;  // the collision object that carries the shape
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> innerShape;  // an unscaled triangle mesh under a scaled wrapper
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::shared_ptr<const CollisionMesh> meshData;
    std::unique_ptr<ObjectRecord> ownObject;  // static and trigger colliders
    Vector3 builtScale;
    bool shapeDirty = true;
    bool trigger = false;
    bool meshWarned = false;
    int layer = 0;
    // Pose relative to the body's transform pose (bodies) or the last synced world pose (static).
    btTransform local = btTransform::getIdentity();
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    float volume = 0.0f;
    // The transform's change count when the flush and the static sync last looked at it.
    uint64_t flushedChange = UINT64_MAX;
    uint64_t syncedChange = UINT64_MAX;
    uint64_t pairStep = 0;           // the last contact gathering that tracked a pair of this collider
    ContactListenerCache listeners;  // of the collider's object
};

// One btCollisionObject: a body's compound (or single shape), a static collider or a trigger.
struct ObjectRecord {
    std::unique_ptr<btCollisionObject> owned;
    btCollisionObject* object = nullptr;
    BodyRecord* body = nullptr;
    std::vector<ColliderRecord*> colliders;
    bool trigger = false;
    bool inWorld = false;
    uint32_t layers = 0;        // union of the colliders' layer bits
    uint32_t collidesWith = 0;  // union of their collision masks
    // The colliders differ in layer, or some pair of this object is ignored: filter per point.
    bool filterPerChild = false;

    // The collider a contact or hit on child `index` belongs to.
    ColliderRecord* ColliderAt(int index) const;
};

// One Rigidbody in the world.
struct BodyRecord {
    Rigidbody* component = nullptr;
    int64_t id = 0;
    int depth = 0;  // in the hierarchy, for parent-first write-back
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    ObjectRecord object;
    std::vector<ColliderRecord*> solids;  // in id order
    std::vector<ColliderRecord*> triggers;
    btTransform com = btTransform::getIdentity();  // body frame relative to the transform pose
    Vector3 inertia = Vector3::one();
    bool dirty = true;
    int frameVersion = 0;
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    Vector3 preStepVelocity;
    bool kinematicInWorld = false;
    uint64_t seenChange = UINT64_MAX;  // the transform's change count when last synced
    // Interpolation: the pose before and after the step numbered `poseStep`, and, while the
    // transform shows a pose between steps, its change count then, the local pose it had before
    // and the local pose drawn.
    uint64_t poseStep = 0;
    Vector3 fromPosition, toPosition;
    Quaternion fromRotation, toRotation;
    uint64_t shownChange = UINT64_MAX;
    Vector3 savedLocalPosition, drawnLocalPosition;
    Quaternion savedLocalRotation, drawnLocalRotation;
    ContactListenerCache listeners;  // of the body's object

    btTransform PoseTransform() const;  // the transform pose (without the centre-of-mass frame)
};

// One joint in the world.
struct JointRecord {
    Joint* component = nullptr;
    int64_t id = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    int versionA = -1;
    int versionB = -1;
    bool dirty = true;
    bool framesSet = false;
    btTransform frameA;  // in A's transform pose space
    btTransform frameB;  // in B's transform pose space, or world space without B
};

// A contact or trigger pair as seen in one step.
struct PairKey {
    int64_t low = 0;
    int64_t high = 0;
    bool operator<(const PairKey& o) const { return low != o.low ? low < o.low : high < o.high; }
};

struct RawContact {
    btVector3 onLow, onHigh, normalTowardsLow;
    float distance = 0.0f;
    float impulse = 0.0f;
};

// A collider by pointer and handle: reads as none once destroyed, like a Ref, without touching the
// shared table's count (contacts make thousands of these a step).
struct LiveCollider {
    Collider* collider = nullptr;
    ObjectHandle handle;

    LiveCollider() = default;
    explicit LiveCollider(Collider* c) : collider(c), handle(c ? c->handle() : ObjectHandle{}) {}
    Collider* Get(const ObjectTable& table) const {
        return collider && table.Resolve(handle) ? collider : nullptr;
    }
};

struct PairState {
    PairKey key;
    LiveCollider low;
    LiveCollider high;
    bool trigger = false;
};

enum class EventKind { Enter, Stay, Exit };

struct ContactEvent {
    EventKind kind = EventKind::Enter;
    bool trigger = false;
    LiveCollider low;
    LiveCollider high;
    uint32_t firstPoint = 0;  // the event's points in the batch's point buffer
    uint32_t pointCount = 0;
    Vector3 velocityLow, velocityHigh;
    bool awake = true;
};

// One contact point of a listened-to pair; `order` is where the manifolds gave it (and where its
// values wait in the raw point buffer).
struct FoundPoint {
    PairKey key;
    uint32_t order = 0;
    ColliderRecord* low = nullptr;
    ColliderRecord* high = nullptr;
};

// What a delivery works with; reused from step to step so delivering allocates nothing once warm.
struct DeliveryScratch {
    std::vector<std::pair<GameObject*, ObjectHandle>> receivers;
    std::vector<std::pair<Component*, ObjectHandle>> targets;
    Collision collision;
};

class PhysicsImpl;

// A dispatcher that knows its world, for the near callback.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* configuration, PhysicsImpl* owner)
        : btCollisionDispatcher(configuration), impl(owner) {}
    PhysicsImpl* impl;
};

// Bullet's solver with its row pools reserved for a busy battle: the first step with hundreds of
// contacts does not grow them (a copy of every row so far, in the frame that can least afford it).
class ReservedSolver : public btSequentialImpulseConstraintSolver {
public:
    ReservedSolver();
};

// Bullet's world, but each island of touching bodies is solved with the largest solverIterations
// among its bodies instead of one count for every island.
class IslandWorld : public btDiscreteDynamicsWorld {
public:
    IslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration, const PhysicsWorld& owner);
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    class Islands;
    // The iterations an island of these bodies is solved with.
    int IterationsOf(btCollisionObject** bodies, int count) const;
    const PhysicsWorld& owner_;
};

// Decides which pairs of collision objects reach the narrow phase.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(PhysicsImpl* owner) : impl(owner) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    PhysicsImpl* impl;
};

// The machinery behind PhysicsWorld.
class PhysicsImpl {
public:
    explicit PhysicsImpl(PhysicsWorld& owner);
    ~PhysicsImpl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    FilteringDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    ReservedSolver solver;
    IslandWorld dynamics;
    PairFilter filter;
    btRigidBody fixedBody;

    std::map<int64_t, std::unique_ptr<ColliderRecord>> colliders;
    std::map<int64_t, std::unique_ptr<BodyRecord>> bodies;
    std::map<int64_t, std::unique_ptr<JointRecord>> joints;
    std::unordered_map<const Transform*, BodyRecord*> bodyByTransform;
    std::set<PairKey> ignoredPairs;
    std::set<int64_t> refilterColliders;  // colliders whose pairs are looked at afresh in the next flush
    // Contact bookkeeping in flat buffers kept from step to step: the pairs touching after the last
    // step (sorted by key), this step's points, and the events waiting for delivery with their points.
    std::vector<PairState> pairs;
    std::vector<PairState> nextPairs;
    std::vector<FoundPoint> found;
    std::vector<RawContact> foundPoints;
    std::vector<RawContact> points;
    std::vector<ContactEvent> events;
    std::vector<ContactEvent> triggerEvents;
    std::vector<bool> pairSeen;
    std::vector<int64_t> forgotten;  // removed colliders whose pairs go without exits
    uint64_t gatherStep = 0;
    std::vector<ContactEvent> deliverEvents;
    std::vector<RawContact> deliverPoints;
    DeliveryScratch deliverScratch;
    bool delivering = false;
    std::shared_ptr<ObjectTable> table;  // the world's, taken at the first gathering
    btManifoldArray manifoldScratch;
    uint64_t materialGeneration = 0;  // PhysicsMaterial::generation() the pairs' cached surfaces match
    // Records in id order, for the per-step walks.
    std::vector<ColliderRecord*> colliderList;
    std::vector<BodyRecord*> bodyList;
    bool listsDirty = true;
    bool dirty = true;
    bool filterDirty = false;

    // --- registration (components call these from OnEnable/OnDisable)
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);

    // --- structure
    void Flush();
    void EnsureFlushed() {
        if (dirty) Flush();
    }
    // Brings one body and its colliders to what a full flush would make of them, leaving the rest
    // of the world pending: pushing a body just broken off a big one then costs that body alone.
    void EnsureBodyFlushed(BodyRecord& body);
    // Brings one collider's record up to date (where it belongs, its layer and shape, its pose in its
    // body); `everything` looks again even when its transform and layer did not change.
    void SyncCollider(ColliderRecord& rec, bool everything);
    std::vector<ColliderRecord*> bodyScratch;
    std::vector<const Transform*> transformScratch;
    void BuildShape(ColliderRecord& rec);
    void BuildBody(BodyRecord& body);
    // Only the scale of a box or sphere that is its body's one shape changed: the body takes the
    // new shape where it stands, keeping its place in the broadphase and its contacts, with the
    // mass properties a rebuild would give. False (nothing done) when a rebuild is needed.
    bool RescaleInPlace(ColliderRecord& rec);
    // `rejoin`: the body leaves the world and joins it again (a new shape or mode needs it).
    void ApplyBodyMode(BodyRecord& body, bool rejoin = true);
    void ApplyBodySettings(BodyRecord& body);
    void Teleport(BodyRecord& body, const Vector3& position, const Quaternion& rotation);
    std::vector<BodyRecord*> writeOrder;  // parents first; valid after RefreshWriteOrder
    bool writeOrderDirty = true;
    void RefreshWriteOrder();
    void RefreshObject(ObjectRecord& object);
    void AddObjectToWorld(ObjectRecord& object);
    void RemoveObjectFromWorld(ObjectRecord& object);
    void DetachCollider(ColliderRecord& rec);
    void AttachCollider(ColliderRecord& rec, BodyRecord* body);
    BodyRecord* FindBody(const Collider& c) const;
    void UpdateObjectLayers(ObjectRecord& object);
    void RebuildJoint(JointRecord& joint);
    void ForgetPairsOf(ColliderRecord& rec);
    // The broadphase looks at this body's pairs afresh (its layer masks changed).
    void RefilterBody(BodyRecord& body);

    // --- stepping
    void SyncFromTransforms();
    void SyncTriggers(BodyRecord& body);
    void Step(float dt);
    void WriteBack();
    // Interpolated and extrapolated bodies: their transforms show a pose between steps from the
    // frame's input phase on, and get their simulated pose back (bit for bit) at its end.
    void ShowBetweenSteps(float fraction, float fixedDelta);
    void RestoreSimulatedPoses();
    void RestoreSimulatedPose(BodyRecord& body);
    uint64_t stepCount = 0;
    size_t interpolatedBodies = 0;   // bodies with drawn poses from the last step
    std::vector<BodyRecord*> shown;  // in the order shown: parents first
    std::vector<BodyRecord*> showScratch;
    void GatherContacts();
    void Deliver();
    void DeliverBatch(const std::vector<ContactEvent>& batch, const std::vector<RawContact>& batchPoints,
                      DeliveryScratch& scratch);
    // Whether the collider's object or its body's object has a component handling contacts.
    bool Listens(ColliderRecord& c);
    // Drops the surfaces cached on Bullet's pairs (a material changed).
    void ForgetPairSurfaces();
    void RefreshLists();
    void PostProcessPair(btBroadphasePair& pair);
    bool ChildPairAllowed(const ColliderRecord& a, const ColliderRecord& b) const;
    bool ObjectPairAllowed(const ObjectRecord& a, const ObjectRecord& b) const;

    // --- queries
    struct QueryFilter {
        int mask = 0;
        bool hitTriggers = true;
    };
    QueryFilter MakeFilter(int mask, QueryTriggerInteraction triggers) const;
    std::vector<RaycastHit> RayAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   const QueryFilter& query, bool closestOnly);
    std::vector<RaycastHit> SweepAll(const btConvexShape& shape, const btTransform& start,
                                     const Vector3& direction, float maxDistance, const QueryFilter& query,
                                     bool closestOnly);
    std::vector<Collider*> Overlap(const btCollisionShape& shape, const btTransform& pose,
                                   const QueryFilter& query, size_t limit);
    bool ClipToWorld(const Vector3& origin, const Vector3& direction, float maxDistance, float pad, float& t0,
                     float& t1) const;
};

// The record of a Bullet collision object, or none for query helpers.
inline ObjectRecord* RecordOf(const btCollisionObject* object) {
    return object ? static_cast<ObjectRecord*>(object->getUserPointer()) : nullptr;
}

// The centre of a collider's shape in its object's frame, and the shape's pose in the world.
Vector3 CenterOf(const Collider& c);
btTransform ColliderWorldPose(const Collider& c);

// Makes the dispatcher filter points per child collider and combine materials.
void InstallNearCallback(btCollisionDispatcher& dispatcher);

// Sorts hits nearest first, equal distances by collider instance id.
void SortHits(std::vector<RaycastHit>& hits);

}  // namespace Engine::PhysicsDetail
