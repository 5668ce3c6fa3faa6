// Pair filtering, material combination, and the enter/stay/exit bookkeeping of contacts and triggers.
#include <algorithm>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/detail/physics_impl.h"

namespace Engine::PhysicsDetail {
namespace {

const PhysicsMaterial& MaterialOf(const ColliderRecord& c) {
    // One shared default, so that two colliders without a material also compare equal by pointer
    // in CommonMaterial.
    static const PhysicsMaterial kDefault("Default");
    const auto& m = c.collider->sharedMaterial();
    return m ? *m : kDefault;
}

bool LayerBit(uint32_t mask, int layer) {
    // The shift is kept within 0 to 31, as shifting a 32-bit value further is undefined.
    return (mask & (1u << (layer & 31))) != 0;
}

// A side that contacts can push: static, kinematic and trigger objects do not count.
bool DynamicSide(const ObjectRecord& o) {
    return o.body && !o.trigger && !o.body->kinematicInWorld;
}

// Runs the usual narrow phase, then drops points between children that must not touch and sets
// each point's friction and bounciness from the two materials.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // Must run first, as it creates the pair's algorithm and the contact points that are then
    // filtered. The cast below needs the dispatcher to be a FilteringDispatcher.
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (pair.m_algorithm) static_cast<FilteringDispatcher&>(dispatcher).impl->PostProcessPair(pair);
}

bool Awake(const ColliderRecord& c) {
    // Static colliders count as asleep, so a pair with one is awake only through its other side.
    return c.body && c.body->body->isActive();
}

}  // namespace

// Runs when the broadphase is about to pair two objects. Objects without a record do not collide
// with anything.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ObjectRecord* a = RecordOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
    const ObjectRecord* b = RecordOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return false;
    return impl->ObjectPairAllowed(*a, *b);
}

// A cheap test on whole objects. It may let through a pair whose children are not all allowed to
// touch, and PostProcessPair then sorts those out point by point.
bool PhysicsImpl::ObjectPairAllowed(const ObjectRecord& a, const ObjectRecord& b) const {
    if (&a == &b || a.colliders.empty() || b.colliders.empty()) return false;
    if (a.body && a.body == b.body) return false;
    if (!a.trigger && !b.trigger) {
        // Contacts need a dynamic body on one side.
        if (!DynamicSide(a) && !DynamicSide(b)) return false;
    } else if (!a.body && !b.body) {
        return false;  // trigger events need a body on one side
    }
    // Refused only when neither side wants the other, as an include mask on one body alone is
    // enough to allow a pair.
    if ((a.layers & b.collidesWith) == 0 && (b.layers & a.collidesWith) == 0) return false;
    if (a.colliders.size() == 1 && b.colliders.size() == 1)
        return ChildPairAllowed(*a.colliders[0], *b.colliders[0]);
    return true;
}

// The layer matrix or either body's include mask can allow the pair, but an exclude mask on either
// body overrules both. If layers 3 and 5 are off in the matrix and a (layer 3) includes 5, they
// collide, unless b's body excludes 3.
bool PhysicsImpl::ChildPairAllowed(const ColliderRecord& a, const ColliderRecord& b) const {
    const uint32_t bitA = 1u << (a.layer & 31);
    const uint32_t bitB = 1u << (b.layer & 31);
    bool allowed = LayerBit(owner.layers().CollisionMask(a.layer), b.layer);
    if (a.body) {
        allowed = allowed || (static_cast<uint32_t>(a.body->component->includeLayers()) & bitB);
        if (static_cast<uint32_t>(a.body->component->excludeLayers()) & bitB) return false;
    }
    if (b.body) {
        allowed = allowed || (static_cast<uint32_t>(b.body->component->includeLayers()) & bitA);
        if (static_cast<uint32_t>(b.body->component->excludeLayers()) & bitA) return false;
    }
    if (!allowed) return false;
    if (!ignoredPairs.empty()) {
        // The smaller id goes first, so the pair is found whichever way round it is asked.
        const PairKey key{std::min(a.id, b.id), std::max(a.id, b.id)};
        if (ignoredPairs.count(key)) return false;
    }
    return true;
}

namespace {

// Bullet leaves a spare word on each broadphase pair. It holds the pair's combined friction (high
// half) and bounciness (low half), combined once when the pair first touches; the sign bits, never
// set in either value, flag "filled" and "mixed" (colliders of one object differ in material, so
// each point combines its own two).
constexpr uint64_t kSurfaceFilled = uint64_t{1} << 63;
constexpr uint64_t kSurfaceMixed = uint64_t{1} << 31;
static_assert(sizeof(void*) == sizeof(uint64_t), "the surface word needs a 64-bit pointer");

uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Clears the sign bit, which the word uses for its flags; this also turns -0 into 0.
    return bits & 0x7fffffffu;
}

float FromBits(uint32_t bits) {
    float value = 0.0f;
    // Strips the flag, so a half of the word can be passed in as it is.
    bits &= 0x7fffffffu;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The material every collider of the object uses, or none when they differ.
const PhysicsMaterial* CommonMaterial(const ObjectRecord& o) {
    // Needs at least one collider; PostProcessPair turns away empty objects before it gets here.
    // Materials are compared by pointer, so two with equal values still count as different.
    const PhysicsMaterial* common = &MaterialOf(*o.colliders[0]);
    for (const ColliderRecord* c : o.colliders)
        if (&MaterialOf(*c) != common) return nullptr;
    return common;
}

void CombineSurfaces(const PhysicsMaterial& ma, const PhysicsMaterial& mb, btManifoldPoint& pt) {
    pt.m_combinedFriction = PhysicsMaterial::Combine(ma.dynamicFriction(), ma.frictionCombine(),
                                                     mb.dynamicFriction(), mb.frictionCombine());
    pt.m_combinedRestitution =
        PhysicsMaterial::Combine(ma.bounciness(), ma.bounceCombine(), mb.bounciness(), mb.bounceCombine());
}

uint64_t SurfaceWord(const ObjectRecord& a, const ObjectRecord& b) {
    const PhysicsMaterial* ma = CommonMaterial(a);
    const PhysicsMaterial* mb = CommonMaterial(b);
    // No values are stored in this case, since PostProcessPair combines the materials for each
    // point.
    if (!ma || !mb) return kSurfaceFilled | kSurfaceMixed;
    btManifoldPoint pt;
    CombineSurfaces(*ma, *mb, pt);
    // Friction 0.5 is 0x3F000000, so with bounciness 0 the high half is 0xBF000000 and the low
    // half 0. The filled flag tells a pair with both values at 0 from one not yet combined.
    return kSurfaceFilled | (uint64_t{Bits(pt.m_combinedFriction)} << 32) | Bits(pt.m_combinedRestitution);
}

}  // namespace

// Runs after each narrow phase of a pair, before the solver reads the points.
void PhysicsImpl::PostProcessPair(btBroadphasePair& pair) {
    manifoldScratch.resizeNoInitialize(0);
    pair.m_algorithm->getAllContactManifolds(manifoldScratch);
    for (int m = 0; m < manifoldScratch.size(); ++m) {
        btPersistentManifold* manifold = manifoldScratch[m];
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const ObjectRecord* a = RecordOf(manifold->getBody0());
        const ObjectRecord* b = RecordOf(manifold->getBody1());
        if (!a || !b) continue;
        if (a->colliders.empty() || b->colliders.empty()) {
            // Goes backwards because removing a point moves the last one into its place; a forward
            // loop would skip that one.
            for (int i = count - 1; i >= 0; --i) manifold->removeContactPoint(i);
            continue;
        }
        auto word = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pair.m_internalInfo1));
        // A cleared word means not combined yet, which is also the state ForgetPairSurfaces puts
        // it back to.
        if (!(word & kSurfaceFilled)) {
            word = SurfaceWord(*a, *b);
            pair.m_internalInfo1 = reinterpret_cast<void*>(static_cast<uintptr_t>(word));
        }
        const bool mixed = (word & kSurfaceMixed) != 0;
        const float friction = FromBits(static_cast<uint32_t>(word >> 32));
        const float restitution = FromBits(static_cast<uint32_t>(word));
        // Only objects with several colliders need the test by child; for single ones
        // ObjectPairAllowed has already decided.
        const bool perChild = a->colliders.size() > 1 || b->colliders.size() > 1;
        for (int i = count - 1; i >= 0; --i) {
            btManifoldPoint& pt = manifold->getContactPoint(i);
            if (perChild) {
                // The point's index names the child of the compound it lies on, and ColliderAt
                // turns that into a collider.
                const ColliderRecord* ca = a->ColliderAt(pt.m_index0);
                const ColliderRecord* cb = b->ColliderAt(pt.m_index1);
                if (!ca || !cb || !ChildPairAllowed(*ca, *cb)) {
                    manifold->removeContactPoint(i);
                    continue;
                }
                // Nested under perChild because a mixed word needs an object with at least two
                // colliders.
                if (mixed) {
                    CombineSurfaces(MaterialOf(*ca), MaterialOf(*cb), pt);
                    continue;
                }
            }
            // Replaces the values Bullet combined itself when it added the point.
            pt.m_combinedFriction = friction;
            pt.m_combinedRestitution = restitution;
        }
    }
}

// The word is filled only once per pair, so a changed material or collider set shows up only after
// this. Each pair combines anew at its next contact.
void PhysicsImpl::ForgetPairSurfaces() {
    btBroadphasePairArray& all = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < all.size(); ++i) all[i].m_internalInfo1 = nullptr;
}

// Callbacks go to the collider's object and to its body's object, so either one can make the
// collider count.
bool PhysicsImpl::Listens(ColliderRecord& c) {
    if (c.listeners.Listens(c.collider->gameObject())) return true;
    BodyRecord* body = c.body;
    if (!body) return false;
    const GameObject& bodyObject = body->component->gameObject();
    // When both are the same object, it was already asked above.
    return &bodyObject != &c.collider->gameObject() && body->listeners.Listens(bodyObject);
}

// Turns this step's manifolds into events in three stages: collect points that somebody listens
// to, sort them by pair, then merge them with the pairs of the last gathering. A new pair gives an
// enter, a known one a stay and a missing one an exit.
void PhysicsImpl::GatherContacts() {
    // Raised before use, so zero means that nothing has been gathered yet.
    ++gatherStep;
    if (!table) table = owner.world().objectTable();
    found.clear();
    foundPoints.clear();
    uint32_t order = 0;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int pointCount = m->getNumContacts();
        if (pointCount == 0) continue;
        const ObjectRecord* a = RecordOf(m->getBody0());
        const ObjectRecord* b = RecordOf(m->getBody1());
        if (!a || !b || a->colliders.empty() || b->colliders.empty()) continue;
        // One collider a side (the usual case): decide for the whole manifold at once.
        const bool single = a->colliders.size() == 1 && b->colliders.size() == 1;
        // Pairs nobody listens to are not remembered either. A listener added while two colliders
        // already touch therefore gets an enter at the next gathering.
        if (single && (a->colliders[0] == b->colliders[0] ||
                       (!Listens(*a->colliders[0]) && !Listens(*b->colliders[0]))))
            continue;
        for (int j = 0; j < pointCount; ++j) {
            // A point further apart than the offset is kept only if the solver pushed on it.
            const btManifoldPoint& pt = m->getContactPoint(j);
            // A point the solver pushed on counts even while still a little apart (a speculative contact).
            if (pt.getDistance() > kContactOffset && !(pt.getAppliedImpulse() > 0.0f)) continue;
            ColliderRecord* ca = a->ColliderAt(pt.m_index0);
            ColliderRecord* cb = b->ColliderAt(pt.m_index1);
            if (!single && (!ca || !cb || ca == cb || (!Listens(*ca) && !Listens(*cb)))) continue;
            // The sides are named by id and not by Bullet's body order, so a pair keeps its key
            // from step to step.
            const bool aLow = ca->id < cb->id;
            FoundPoint& f = found.emplace_back();
            f.key = PairKey{std::min(ca->id, cb->id), std::max(ca->id, cb->id)};
            // Also the point's index in foundPoints, which is how it is found again after sorting.
            f.order = order++;
            f.low = aLow ? ca : cb;
            f.high = aLow ? cb : ca;
            RawContact& rc = foundPoints.emplace_back();
            rc.onLow = aLow ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
            rc.onHigh = aLow ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
            // Bullet's normal points from B towards A. With ids 9 for ca and 4 for cb, the low
            // side is B, so the normal is flipped.
            rc.normalTowardsLow = aLow ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            rc.distance = pt.getDistance();
            rc.impulse = pt.getAppliedImpulse();
        }
    }
    // Pairs in key order, each pair's points in the order the manifolds gave them.
    std::sort(found.begin(), found.end(), [](const FoundPoint& x, const FoundPoint& y) {
        if (x.key.low != y.key.low) return x.key.low < y.key.low;
        if (x.key.high != y.key.high) return x.key.high < y.key.high;
        return x.order < y.order;
    });

    // Pairs of removed colliders end without an exit.
    if (!forgotten.empty()) {
        std::sort(forgotten.begin(), forgotten.end());
        auto gone = [&](int64_t id) { return std::binary_search(forgotten.begin(), forgotten.end(), id); };
        // Removal keeps the remaining pairs in key order, which the merge below needs.
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                                   [&](const PairState& p) { return gone(p.key.low) || gone(p.key.high); }),
                    pairs.end());
        forgotten.clear();
    }

    // Events still waiting from the last gathering are dropped here, so they have to be delivered
    // before the next one.
    events.clear();
    triggerEvents.clear();
    points.clear();
    nextPairs.clear();
    pairSeen.assign(pairs.size(), false);
    // Triggers go to their own list, so that they can follow all collisions at the end.
    auto emit = [&](ContactEvent&& e) { (e.trigger ? triggerEvents : events).push_back(std::move(e)); };
    // An exit is given only the pair and its kind, with no contact points or velocities from this
    // step.
    auto exitOf = [](const PairState& state) {
        ContactEvent gone;
        gone.kind = EventKind::Exit;
        gone.trigger = state.trigger;
        gone.low = state.low;
        gone.high = state.high;
        return gone;
    };
    // Both lists are in key order, so one index moving forward is enough. With old pairs (1,2) and
    // (1,5) and found pairs (1,5) and (3,4), the result is a stay for (1,5), an enter for (3,4),
    // then an exit for (1,2).
    size_t old = 0;
    for (size_t begin = 0; begin < found.size();) {
        const FoundPoint& first = found[begin];
        size_t end = begin + 1;
        // Takes in all points of one pair, which may come from several manifolds.
        while (end < found.size() && found[end].key.low == first.key.low &&
               found[end].key.high == first.key.high)
            ++end;
        ContactEvent e;
        // Held as a reference that is looked up again on delivery, since a callback may destroy
        // the collider in between.
        e.low = LiveCollider(first.low->collider);
        e.high = LiveCollider(first.high->collider);
        e.trigger = first.low->trigger || first.high->trigger;
        e.velocityLow = first.low->body ? first.low->body->preStepVelocity : Vector3::zero();
        e.velocityHigh = first.high->body ? first.high->body->preStepVelocity : Vector3::zero();
        // Stays between sleeping bodies are not reported.
        e.awake = Awake(*first.low) || Awake(*first.high);
        e.firstPoint = static_cast<uint32_t>(points.size());
        e.pointCount = static_cast<uint32_t>(end - begin);
        // Copied in sorted order, so the event needs only a start and a count.
        for (size_t k = begin; k < end; ++k) points.push_back(foundPoints[found[k].order]);
        first.low->pairStep = first.high->pairStep = gatherStep;

        while (old < pairs.size() && pairs[old].key < first.key) ++old;
        // Equality is worked out from the ordering: the old key is not below the new one, nor the
        // new one below the old.
        const bool present = old < pairs.size() && !(first.key < pairs[old].key);
        const bool known = present && pairs[old].trigger == e.trigger;
        if (present) {
            pairSeen[old] = true;
            // A pair whose trigger flag has changed ends as the old kind and then enters as the
            // new one.
            if (!known) emit(exitOf(pairs[old]));
        }
        // Remembered even when the pair sleeps and no stay is sent; otherwise falling asleep would
        // look like an exit.
        nextPairs.push_back(PairState{first.key, e.low, e.high, e.trigger});
        if (!known) {
            e.kind = EventKind::Enter;
            emit(std::move(e));
        } else if (e.awake) {
            e.kind = EventKind::Stay;
            emit(std::move(e));
        }
        begin = end;
    }
    // What was not seen in this gathering has come apart.
    for (size_t i = 0; i < pairs.size(); ++i)
        if (!pairSeen[i]) emit(exitOf(pairs[i]));
    pairs.swap(nextPairs);
    for (auto& e : triggerEvents) events.push_back(std::move(e));
}

// Only the id is queued, and the next gathering drops the pairs, so the record itself is not
// needed by then.
void PhysicsImpl::ForgetPairsOf(ColliderRecord& rec) {
    // Only a collider in the last gathering's pairs has any to forget.
    if (rec.pairStep == gatherStep && gatherStep != 0) forgotten.push_back(rec.id);
}

namespace {

void FillCollision(Collision& c, const ContactEvent& e, const std::vector<RawContact>& points, Collider& self,
                   Collider& other, bool selfIsLow) {
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    // With the low side at (1,0,0) and the high side at (-2,0,0), the low side sees (-3,0,0) and
    // the high side (3,0,0).
    c.relativeVelocity = selfIsLow ? e.velocityHigh - e.velocityLow : e.velocityLow - e.velocityHigh;
    // The object is reused between events, so the points of the last one have to go first.
    c.contacts.clear();
    Vector3 total;
    for (uint32_t i = 0; i < e.pointCount; ++i) {
        const RawContact& raw = points[e.firstPoint + i];
        ContactPoint p;
        p.point = FromBt((raw.onLow + raw.onHigh) * 0.5f);
        p.normal = FromBt(selfIsLow ? raw.normalTowardsLow : -raw.normalTowardsLow);
        p.separation = raw.distance;
        p.impulse = raw.impulse;
        p.thisCollider = &self;
        p.otherCollider = &other;
        // Sums only the push along the normals; friction is not part of it.
        total += p.normal * raw.impulse;
        c.contacts.push_back(p);
    }
    c.impulse = total;
}

// Tells one side about the event. Objects and components are noted with their handles before they
// are called, and the handles are checked again because a callback may destroy any of them.
void DeliverSide(const ContactEvent& e, const std::vector<RawContact>& points, bool selfIsLow,
                 const ObjectTable& table, DeliveryScratch& scratch) {
    const LiveCollider& selfRef = selfIsLow ? e.low : e.high;
    const LiveCollider& otherRef = selfIsLow ? e.high : e.low;
    Collider* self = selfRef.Get(table);
    Collider* other = otherRef.Get(table);
    // If either collider is gone, this side hears nothing, not even an exit.
    if (!self || !other) return;
    scratch.receivers.clear();
    scratch.receivers.emplace_back(&self->gameObject(), self->gameObject().handle());
    // The body's object hears about it too, but only once when the collider sits on that same
    // object.
    if (Rigidbody* body = self->attachedRigidbody(); body && &body->gameObject() != &self->gameObject())
        scratch.receivers.emplace_back(&body->gameObject(), body->gameObject().handle());
    Collision& collision = scratch.collision;
    if (!e.trigger) FillCollision(collision, e, points, *self, *other, selfIsLow);
    for (size_t r = 0; r < scratch.receivers.size(); ++r) {
        auto [go, goHandle] = scratch.receivers[r];
        if (!table.Resolve(goHandle)) continue;
        // A callback may add or destroy components: walk the ones there now, skipping the destroyed.
        scratch.targets.clear();
        for (const auto& comp : go->components()) scratch.targets.emplace_back(comp.get(), comp->handle());
        for (const auto& [comp, handle] : scratch.targets) {
            // Looked up again for every component, since the one called before may have destroyed
            // a collider.
            Collider* otherNow = otherRef.Get(table);
            if (!table.Resolve(handle) || !otherNow || !selfRef.Get(table)) continue;
            if (e.trigger) {
                if (e.kind == EventKind::Enter)
                    comp->OnTriggerEnter(*otherNow);
                else if (e.kind == EventKind::Stay)
                    comp->OnTriggerStay(*otherNow);
                else
                    comp->OnTriggerExit(*otherNow);
            } else {
                if (e.kind == EventKind::Enter)
                    comp->OnCollisionEnter(collision);
                else if (e.kind == EventKind::Stay)
                    comp->OnCollisionStay(collision);
                else
                    comp->OnCollisionExit(collision);
            }
        }
    }
}

}  // namespace

void PhysicsImpl::DeliverBatch(const std::vector<ContactEvent>& batch,
                               const std::vector<RawContact>& batchPoints, DeliveryScratch& scratch) {
    if (batch.empty() || !table) return;
    for (const ContactEvent& e : batch) {
        // The low side is told first, and each side looks up its colliders afresh.
        for (bool selfIsLow : {true, false}) {
            // A side where no component overrides a callback would only run empty defaults.
            Collider* self = (selfIsLow ? e.low : e.high).Get(*table);
            // Gathering keeps a pair when one side listens, so the other is tested here. A
            // collider without a record is not filtered out.
            if (self && self->record_ && !Listens(*self->record_)) continue;
            DeliverSide(e, batchPoints, selfIsLow, *table, scratch);
        }
    }
}

void PhysicsImpl::Deliver() {
    if (delivering) {
        // A callback asked for delivery again: the outer batch keeps the shared buffers.
        std::vector<ContactEvent> batch = std::move(events);
        std::vector<RawContact> batchPoints = std::move(points);
        // The moved-from vectors are cleared, so later gathering starts from empty ones.
        events.clear();
        points.clear();
        // A scratch of its own, because the outer delivery is still walking through the shared
        // one.
        DeliveryScratch scratch;
        DeliverBatch(batch, batchPoints, scratch);
        return;
    }
    delivering = true;
    // The batch is swapped out before any callback runs, so a gathering started from a callback
    // fills the other buffers and leaves this one intact.
    deliverEvents.swap(events);
    deliverPoints.swap(points);
    events.clear();
    DeliverBatch(deliverEvents, deliverPoints, deliverScratch);
    deliverEvents.clear();
    // Reset only after the whole batch, so a Deliver from within a callback takes the branch
    // above.
    delivering = false;
}

// Install it only on a FilteringDispatcher, since the callback casts to that type.
void InstallNearCallback(btCollisionDispatcher& dispatcher) {
    dispatcher.setNearCallback(&NearCallback);
}

}  // namespace Engine::PhysicsDetail
