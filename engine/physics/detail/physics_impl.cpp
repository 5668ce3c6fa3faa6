// Registration and the structure of the Bullet world: which collider lives in which collision
// object, compound bodies and their mass properties.
#include "engine/physics/detail/physics_impl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace Engine::PhysicsDetail {

// Keeps the Bullet world in step with the engine's colliders, rigid bodies and joints. Registering
// a component only creates a record and raises dirty flags; Flush later turns the records into
// collision objects. In that pass each collider is matched to the nearest body above it, solids
// gather in their body's compound, and triggers and bodiless colliders get an object of their own.
// Bodies are then built before joints, since a constraint refers to its bodies. Bullet holds raw
// pointers to shapes, objects and constraints, so these are taken out of the world or swapped for
// an empty shape before they are freed.
Vector3 CenterOf(const Collider& c) {
    switch (c.shape()) {
        case ColliderShape::Box:
            return static_cast<const BoxCollider&>(c).center();
        case ColliderShape::Sphere:
            return static_cast<const SphereCollider&>(c).center();
        case ColliderShape::Capsule:
            return static_cast<const CapsuleCollider&>(c).center();
        case ColliderShape::Mesh:
            return Vector3::zero();
    }
    return Vector3::zero();
}

// The result carries position and rotation only. Scale has to be built into the shape itself,
// which is why SyncCollider compares the transform's scale with builtScale.
btTransform ColliderWorldPose(const Collider& c) {
    const Transform& t = c.transform();
    return ToBt(t.TransformPoint(CenterOf(c)), t.rotation());
}

namespace {

// The distance is compared squared, so 1e-8 allows a shift of 1e-4 units. The outer fabs on the
// dot product treats q and -q as equal, because both describe the same rotation.
bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-8f) return false;
    return std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-6f;
}

// Expects a list already sorted by id and keeps it so: inserting id 5 into 2, 4, 9 puts it before
// 9.
template <typename T>
void InsertById(std::vector<T*>& list, T* item) {
    auto pos = std::lower_bound(list.begin(), list.end(), item, [](T* a, T* b) { return a->id < b->id; });
    list.insert(pos, item);
}

template <typename T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// Bullet reports a child index only for compounds, so a lone collider is returned whatever the
// index says. With three colliders, index 1 gives the second, while -1 or 57 falls through to the
// first mesh, or to the first collider when there is no mesh. Null comes back only for an object
// without colliders, as a body is while it waits to be rebuilt.
ColliderRecord* ObjectRecord::ColliderAt(int index) const {
    if (colliders.empty()) return nullptr;
    if (colliders.size() == 1) return colliders[0];
    if (index >= 0 && static_cast<size_t>(index) < colliders.size())
        return colliders[static_cast<size_t>(index)];
    // A triangle inside a compound reports the triangle, not the child: take the first mesh.
    for (ColliderRecord* c : colliders)
        if (c->collider->shape() == ColliderShape::Mesh) return c;
    return colliders[0];
}

btTransform BodyRecord::PoseTransform() const {
    const Transform& t = component->transform();
    return ToBt(t.position(), t.rotation());
}

PhysicsImpl::PhysicsImpl(PhysicsWorld& owner_)
    : owner(owner_),
      dispatcher(&config, this),
      dynamics(&dispatcher, &broadphase, &solver, &config, owner_),
      filter(this),
      fixedBody(0.0f, nullptr, nullptr) {
    // Installed before any object joins, because the broadphase consults the filter when it
    // creates a pair. It also replaces Bullet's built-in test of group and mask bits.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    InstallNearCallback(dispatcher);
    dynamics.setGravity(ToBt(owner.gravity()));
    dynamics.getSolverInfo().m_restitutionVelocityThreshold = owner.bounceThreshold();
    fixedBody.setMassProps(0.0f, btVector3(0, 0, 0));
    // Moving proxies meet the others in one pass of the trees per step, not one search each as
    // they move; only objects that can move get their bounds refreshed in the step (every pose
    // set from outside refreshes its own).
    broadphase.m_deferedcollide = true;
    dynamics.setForceUpdateAllAabbs(false);
}

// Constraints go first because they refer to the rigid bodies, then the objects leave the world,
// and only then are the records freed. Components may outlive this world, so their back pointers
// are cleared to keep them from reaching freed records.
PhysicsImpl::~PhysicsImpl() {
    for (auto& [id, joint] : joints) {
        if (joint->constraint) dynamics.removeConstraint(joint->constraint.get());
        joint->constraint.reset();
        joint->component->record_ = nullptr;
        joint->component->physics_ = nullptr;
    }
    for (auto& [id, rec] : colliders) {
        if (rec->ownObject) RemoveObjectFromWorld(*rec->ownObject);
        rec->collider->record_ = nullptr;
        rec->collider->physics_ = nullptr;
    }
    for (auto& [id, body] : bodies) {
        RemoveObjectFromWorld(body->object);
        body->component->record_ = nullptr;
        body->component->physics_ = nullptr;
    }
    joints.clear();
    colliders.clear();
    bodies.clear();
}

// ---------------------------------------------------------------- registration

void PhysicsImpl::AddCollider(Collider& c) {
    if (c.record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->id = c.GetInstanceID();
    c.record_ = rec.get();
    colliders[rec->id] = std::move(rec);
    dirty = listsDirty = true;
}

// The record must be detached and its pairs forgotten while it still exists; erasing it from the
// map frees it. The lists are marked stale because colliderList still holds the raw pointer.
void PhysicsImpl::RemoveCollider(Collider& c) {
    ColliderRecord* rec = c.record_;
    if (!rec) return;
    DetachCollider(*rec);
    ForgetPairsOf(*rec);
    c.record_ = nullptr;
    colliders.erase(rec->id);
    dirty = listsDirty = true;
}

void PhysicsImpl::AddBody(Rigidbody& rb) {
    if (rb.record_) return;
    const Transform* t = &rb.transform();
    // The map holds one body per transform. The rejected component keeps a null record_, so a
    // later RemoveBody on it returns at once and leaves the first body alone.
    if (bodyByTransform.count(t)) {
        Log::Error("[Physics] A second Rigidbody on one object is ignored: {}", rb.gameObject().name());
        return;
    }
    auto rec = std::make_unique<BodyRecord>();
    rec->component = &rb;
    rec->id = rb.GetInstanceID();
    // The body starts on an empty shape so it has a valid one before any solid is attached, and
    // has one to fall back on whenever its compound is torn down.
    rec->empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, rec->empty.get());
    rec->body = std::make_unique<btRigidBody>(info);
    // Bullet keeps this address. It stays valid when the record moves into the map, since only the
    // unique_ptr moves and not the record it owns.
    rec->body->setUserPointer(&rec->object);
    rec->body->setLinearVelocity(ToBt(rb.velocity_));
    rec->body->setAngularVelocity(ToBt(rb.angularVelocity_));
    rec->object.object = rec->body.get();
    rec->object.body = rec.get();
    const btTransform pose = rec->PoseTransform();
    rec->body->setWorldTransform(pose);
    rec->body->setInterpolationWorldTransform(pose);
    rec->syncedPosition = rb.transform().position();
    rec->syncedRotation = rb.transform().rotation();
    rb.record_ = rec.get();
    bodyByTransform[t] = rec.get();
    bodies[rec->id] = std::move(rec);
    dirty = listsDirty = true;
    writeOrderDirty = true;
}

void PhysicsImpl::RemoveBody(Rigidbody& rb) {
    BodyRecord* rec = rb.record_;
    if (!rec) return;
    // A body that leaves while drawn between steps keeps its simulated pose, not the drawn one.
    RestoreSimulatedPose(*rec);
    // Keep the motion so a body switched off and on again carries on.
    rb.velocity_ = FromBt(rec->body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(rec->body->getAngularVelocity());
    // A constraint refers to both btRigidBodies, so it must go before this one is freed. The
    // joint's record stays, dirty and without bodies, and the next flush passes it to
    // RebuildJoint.
    for (auto& [id, joint] : joints) {
        if (joint->a != rec && joint->b != rec) continue;
        if (joint->constraint) dynamics.removeConstraint(joint->constraint.get());
        joint->constraint.reset();
        joint->a = joint->b = nullptr;
        joint->dirty = true;
    }
    // A copy, because DetachCollider erases from solids and triggers while this loop runs. The
    // detached colliders stay registered, and the next flush gives them to a body further up or
    // makes them static.
    std::vector<ColliderRecord*> attached = rec->solids;
    attached.insert(attached.end(), rec->triggers.begin(), rec->triggers.end());
    for (ColliderRecord* c : attached) DetachCollider(*c);
    // Detaching a solid has already taken the body out, in which case this does nothing. It
    // matters for a body that had only triggers or no colliders.
    RemoveObjectFromWorld(rec->object);
    bodyByTransform.erase(&rb.transform());
    rb.record_ = nullptr;
    bodies.erase(rec->id);
    dirty = listsDirty = true;
    writeOrderDirty = true;
}

void PhysicsImpl::AddJoint(Joint& j) {
    if (j.record_) return;
    auto rec = std::make_unique<JointRecord>();
    rec->component = &j;
    rec->id = j.GetInstanceID();
    j.record_ = rec.get();
    joints[rec->id] = std::move(rec);
    dirty = true;
}

void PhysicsImpl::RemoveJoint(Joint& j) {
    JointRecord* rec = j.record_;
    if (!rec) return;
    if (rec->constraint) dynamics.removeConstraint(rec->constraint.get());
    // Read before the erase below, which frees the record holding them.
    BodyRecord* a = rec->a;
    BodyRecord* b = rec->b;
    j.record_ = nullptr;
    joints.erase(rec->id);
    // Linked bodies may collide again: let the broadphase look at them afresh.
    if (a) RefreshObject(a->object);
    if (b) RefreshObject(b->object);
}

// ---------------------------------------------------------------- world membership

void PhysicsImpl::AddObjectToWorld(ObjectRecord& object) {
    if (object.inWorld || !object.object) return;
    // A trigger attached to a body also has `body` set but owns a separate object, so comparing
    // pointers is what tells the rigid body itself from such a trigger.
    if (object.body && object.object == object.body->body.get()) {
        dynamics.addRigidBody(object.body->body.get());
    } else {
        dynamics.addCollisionObject(object.object, btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter);
    }
    object.inWorld = true;
}

void PhysicsImpl::RemoveObjectFromWorld(ObjectRecord& object) {
    if (!object.inWorld) return;
    if (object.body && object.object == object.body->body.get())
        dynamics.removeRigidBody(object.body->body.get());
    else
        dynamics.removeCollisionObject(object.object);
    object.inWorld = false;
}

// Leaving and rejoining drops the object's broadphase pairs, so they are found and filtered again.
// An object that is out of the world stays out, so a body awaiting its rebuild is not put back
// early.
void PhysicsImpl::RefreshObject(ObjectRecord& object) {
    if (!object.inWorld) return;
    RemoveObjectFromWorld(object);
    AddObjectToWorld(object);
}

// Both masks are unions over the colliders: layers 3 and 5 give 8 | 32 = 40. They can therefore
// admit a pair that suits only some of the children. A body's includeLayers can only widen
// collidesWith, never narrow it.
void PhysicsImpl::UpdateObjectLayers(ObjectRecord& object) {
    object.layers = 0;
    object.collidesWith = 0;
    for (ColliderRecord* c : object.colliders) {
        object.layers |= 1u << (c->layer & 31);
        object.collidesWith |= owner.layers().CollisionMask(c->layer);
    }
    if (object.body) object.collidesWith |= static_cast<uint32_t>(object.body->component->includeLayers());
}

// The search starts at the collider's own transform and climbs, so the nearest body wins. Null
// means no ancestor has one, and the collider becomes static.
BodyRecord* PhysicsImpl::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        auto it = bodyByTransform.find(t);
        if (it != bodyByTransform.end()) return it->second;
    }
    return nullptr;
}

// Leaves the record without object and body but keeps its shape. A collider with its own object
// loses that object; a solid takes its whole body out of the world, and the remaining solids wait
// in body->solids for BuildBody.
void PhysicsImpl::DetachCollider(ColliderRecord& rec) {
    if (!rec.object) {
        rec.body = nullptr;
        return;
    }
    if (rec.ownObject) {
        RemoveObjectFromWorld(*rec.ownObject);
        if (rec.body) Erase(rec.body->triggers, &rec);
        rec.ownObject.reset();
    } else if (BodyRecord* body = rec.body) {
        // The compound still points at this shape: take the body out until it is rebuilt.
        Erase(body->solids, &rec);
        RemoveObjectFromWorld(body->object);
        // The btRigidBody must stop pointing at the compound before the compound is freed.
        body->body->setCollisionShape(body->empty.get());
        body->compound.reset();
        body->object.colliders.clear();
        body->dirty = true;
    }
    rec.object = nullptr;
    rec.body = nullptr;
    dirty = true;
}

// Expects a detached record whose trigger and layer are already set, since they decide the kind of
// object and its masks. Triggers and static colliders join the world here; a solid on a body only
// queues up, and joins when the body is rebuilt.
void PhysicsImpl::AttachCollider(ColliderRecord& rec, BodyRecord* body) {
    rec.body = body;
    BuildShape(rec);
    const btTransform pose = ColliderWorldPose(*rec.collider);
    if (rec.trigger || !body) {
        rec.ownObject = std::make_unique<ObjectRecord>();
        ObjectRecord& obj = *rec.ownObject;
        obj.owned = std::make_unique<btCollisionObject>();
        obj.object = obj.owned.get();
        obj.body = body;
        obj.trigger = rec.trigger;
        obj.colliders = {&rec};
        btCollisionObject& co = *obj.object;
        co.setCollisionShape(rec.shape.get());
        co.setUserPointer(&obj);
        // A trigger on a body is kinematic because it is moved along with the body rather than
        // simulated. Disabling deactivation below keeps it from falling asleep.
        int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        co.setCollisionFlags(flags);
        if (body) {
            co.forceActivationState(DISABLE_DEACTIVATION);
            rec.local = body->PoseTransform().inverse() * pose;
            InsertById(body->triggers, &rec);
        } else if (!rec.trigger) {
            // A static solid sleeps, as Bullet's static bodies do: its contacts with a sleeping
            // body are not looked at again until that body wakes (they cannot have changed).
            co.forceActivationState(ISLAND_SLEEPING);
        }
        co.setWorldTransform(pose);
        co.setInterpolationWorldTransform(pose);
        rec.syncedPosition = FromBt(pose.getOrigin());
        rec.syncedRotation = FromBt(pose.getRotation());
        rec.object = &obj;
        UpdateObjectLayers(obj);
        AddObjectToWorld(obj);
    } else {
        rec.local = body->PoseTransform().inverse() * pose;
        rec.object = &body->object;
        // The first solid to reach a clean body strips its old compound. Solids arriving later in
        // the same flush find it dirty and skip this, so several new colliders cost one rebuild.
        if (!body->dirty) {
            RemoveObjectFromWorld(body->object);
            body->body->setCollisionShape(body->empty.get());
            body->compound.reset();
        }
        InsertById(body->solids, &rec);
        body->dirty = true;
    }
}

// ---------------------------------------------------------------- flush

void PhysicsImpl::RefreshLists() {
    if (!listsDirty) return;
    listsDirty = false;
    colliderList.clear();
    for (auto& [id, rec] : colliders) colliderList.push_back(rec.get());
    bodyList.clear();
    for (auto& [id, body] : bodies) bodyList.push_back(body.get());
}

void PhysicsImpl::SyncCollider(ColliderRecord& rec, bool everything) {
    Collider& c = *rec.collider;
    const Transform& transform = c.transform();
    const int layer = c.gameObject().layer();
    // This shortcut does not look at the trigger flag, shapeDirty or a newly added body. Such a
    // change is noticed only if the transform also changed or the caller passes `everything`, so
    // it has to come with `dirty` raised.
    if (!everything && rec.object && transform.changeCount() == rec.flushedChange && layer == rec.layer)
        return;
    BodyRecord* want = FindBody(c);
    const bool trigger = c.isTrigger();
    const bool scaleChanged = !(transform.lossyScale() == rec.builtScale);
    rec.flushedChange = transform.changeCount();  // the world pose was just brought up to date
    // A shrinking or growing piece of debris keeps its body, its broadphase entry and its contacts.
    const bool rescaled = scaleChanged && rec.object && want == rec.body && trigger == rec.trigger &&
                          !rec.shapeDirty && layer == rec.layer && RescaleInPlace(rec);
    if (!rescaled &&
        (!rec.object || want != rec.body || trigger != rec.trigger || rec.shapeDirty || scaleChanged)) {
        DetachCollider(rec);
        rec.trigger = trigger;
        rec.layer = layer;
        AttachCollider(rec, want);
        return;
    }
    if (layer != rec.layer) {
        rec.layer = layer;
        if (rec.ownObject) {
            UpdateObjectLayers(*rec.ownObject);
            RefreshObject(*rec.ownObject);
        } else if (rec.body) {
            // A solid's layer is part of its body's masks, so the body is rebuilt instead of being
            // refreshed for each collider.
            rec.body->dirty = true;
        }
    }
    // A child collider moved inside its body: reshape the compound.
    if (rec.body && &c.transform() != &rec.body->component->transform()) {
        // With the body at x = 10 and the collider at x = 12, both unrotated, the local offset is
        // 2. If both move by 5 it is still 2, Near holds, and nothing is rebuilt.
        const btTransform local = rec.body->PoseTransform().inverse() * ColliderWorldPose(c);
        if (!Near(local, rec.local)) {
            rec.local = local;
            if (!rec.ownObject) rec.body->dirty = true;
        }
    }
}

void PhysicsImpl::Flush() {
    // Without a structural change only colliders whose transform moved or whose layer changed need a
    // look (the layer has no notice of its own).
    const bool everything = dirty;
    // Cleared before the work starts, so a change raised during the pass survives and asks for
    // another flush.
    dirty = false;
    RefreshLists();
    for (ColliderRecord* rec : colliderList) SyncCollider(*rec, everything);
    for (BodyRecord* body : bodyList)
        if (body->dirty) BuildBody(*body);
    for (auto& [id, joint] : joints) {
        // A joint built against version 3 of a body's frame is stale once that body reaches
        // version 4, because the constraint's frames depend on the body's.
        const bool stale = joint->a && (joint->versionA != joint->a->frameVersion ||
                                        (joint->b && joint->versionB != joint->b->frameVersion));
        if (joint->dirty || stale || !joint->constraint) RebuildJoint(*joint);
    }
    // Ids are stored instead of pointers so that a collider removed since it was queued is simply
    // not found.
    for (int64_t id : refilterColliders) {
        auto it = colliders.find(id);
        if (it != colliders.end() && it->second->object) RefreshObject(*it->second->object);
    }
    refilterColliders.clear();
    if (filterDirty) {
        filterDirty = false;
        for (auto& [id, rec] : colliders)
            if (rec->ownObject) {
                UpdateObjectLayers(*rec->ownObject);
                RefreshObject(*rec->ownObject);
            }
        for (auto& [id, body] : bodies) {
            UpdateObjectLayers(body->object);
            RefreshObject(body->object);
        }
    }
    RefreshWriteOrder();
}

void PhysicsImpl::RefreshWriteOrder() {
    if (!writeOrderDirty) return;
    writeOrderDirty = false;
    writeOrder.clear();
    for (auto& [id, body] : bodies) {
        body->depth = 0;
        // Depth counts all ancestor transforms, not just those with bodies, so a parent always
        // sorts before its children. The stable sort keeps id order among equal depths.
        for (const Transform* t = body->component->transform().parent(); t; t = t->parent()) ++body->depth;
        writeOrder.push_back(body.get());
    }
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
}

void PhysicsImpl::EnsureBodyFlushed(BodyRecord& body) {
    if (!dirty) return;
    // Layer-table changes and refiltered pairs reach across bodies: those take the full flush. Joints
    // on this body are rebuilt there too, before any step can use them.
    if (filterDirty || !refilterColliders.empty()) return Flush();
    // The colliders whose place a full flush could change for this body: those it holds now and those
    // under its transform that no nearer body claims.
    std::vector<ColliderRecord*>& mine = bodyScratch;
    // Copied because SyncCollider may change both lists during the loop below. Colliders held now
    // are included even if they no longer sit under the body, so that they can leave it.
    mine.assign(body.solids.begin(), body.solids.end());
    mine.insert(mine.end(), body.triggers.begin(), body.triggers.end());
    const Transform& root = body.component->transform();
    std::vector<const Transform*>& open = transformScratch;
    open.assign(1, &root);
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        // Another body claims this transform and everything below it, just as FindBody would
        // decide, so the whole branch is skipped.
        if (t != &root && bodyByTransform.count(t)) continue;
        for (const auto& component : t->gameObject().components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->record_)
                mine.push_back(c->record_);
        for (const Transform* child : t->children()) open.push_back(child);
    }
    // In id order and once each, as the full flush would meet them.
    std::sort(mine.begin(), mine.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    // A collider both held and found under the transform appears twice. Ids are unique, so sorting
    // has put the two copies side by side, as std::unique needs.
    mine.erase(std::unique(mine.begin(), mine.end()), mine.end());
    for (ColliderRecord* rec : mine) SyncCollider(*rec, true);
    if (body.dirty) BuildBody(body);
    // The rest of the world waits for the next full flush.
    dirty = true;
}

// The masks change at once, but the pairs are looked at again only in the next flush. Queued ids
// also make EnsureBodyFlushed take the full path.
void PhysicsImpl::RefilterBody(BodyRecord& body) {
    UpdateObjectLayers(body.object);
    for (ColliderRecord* c : body.solids) refilterColliders.insert(c->id);
    for (ColliderRecord* c : body.triggers) refilterColliders.insert(c->id);
    dirty = true;
}

// The tie-break on instance id gives hits at equal distance a fixed order, which std::sort alone
// does not promise.
void SortHits(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
}

}  // namespace Engine::PhysicsDetail
