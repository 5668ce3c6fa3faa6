// Pair filtering, material combination, and the enter/stay/exit bookkeeping of contacts and triggers.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/detail/physics_impl.h"

namespace Engine::PhysicsDetail {
namespace {

const PhysicsMaterial& MaterialOf(const ColliderRecord& c) {
    static const PhysicsMaterial kDefault("Default");
    const auto& m = c.collider->sharedMaterial();
    return m ? *m : kDefault;
}

bool LayerBit(uint32_t mask, int layer) {
    return (mask & (1u << (layer & 31))) != 0;
}

bool DynamicSide(const ObjectRecord& o) {
    return o.body && !o.trigger && !o.body->kinematicInWorld;
}

// Runs the usual narrow phase, then drops points between children that must not touch and sets
// each point's friction and bounciness from the two materials.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (pair.m_algorithm) static_cast<FilteringDispatcher&>(dispatcher).impl->PostProcessPair(pair);
}

bool Awake(const ColliderRecord& c) {
    return c.body && c.body->body->isActive();
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ObjectRecord* a = RecordOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
    const ObjectRecord* b = RecordOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return false;
    return impl->ObjectPairAllowed(*a, *b);
}

bool PhysicsImpl::ObjectPairAllowed(const ObjectRecord& a, const ObjectRecord& b) const {
    if (&a == &b || a.colliders.empty() || b.colliders.empty()) return false;
    if (a.body && a.body == b.body) return false;
    if (!a.trigger && !b.trigger) {
        // Contacts need a dynamic body on one side.
        if (!DynamicSide(a) && !DynamicSide(b)) return false;
    } else if (!a.body && !b.body) {
        return false;  // trigger events need a body on one side
    }
    if ((a.layers & b.collidesWith) == 0 && (b.layers & a.collidesWith) == 0) return false;
    if (a.colliders.size() == 1 && b.colliders.size() == 1)
        return ChildPairAllowed(*a.colliders[0], *b.colliders[0]);
    return true;
}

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
        const PairKey key{std::min(a.id, b.id), std::max(a.id, b.id)};
        if (ignoredPairs.count(key)) return false;
    }
    return true;
}

void PhysicsImpl::PostProcessPair(btBroadphasePair& pair) {
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
        btPersistentManifold* manifold = manifolds[m];
        const ObjectRecord* a = RecordOf(manifold->getBody0());
        const ObjectRecord* b = RecordOf(manifold->getBody1());
        if (!a || !b) continue;
        const bool perChild = a->colliders.size() > 1 || b->colliders.size() > 1;
        for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
            btManifoldPoint& pt = manifold->getContactPoint(i);
            const ColliderRecord* ca = a->ColliderAt(pt.m_index0);
            const ColliderRecord* cb = b->ColliderAt(pt.m_index1);
            if (!ca || !cb || (perChild && !ChildPairAllowed(*ca, *cb))) {
                manifold->removeContactPoint(i);
                continue;
            }
            const PhysicsMaterial& ma = MaterialOf(*ca);
            const PhysicsMaterial& mb = MaterialOf(*cb);
            pt.m_combinedFriction = PhysicsMaterial::Combine(ma.dynamicFriction(), ma.frictionCombine(),
                                                             mb.dynamicFriction(), mb.frictionCombine());
            pt.m_combinedRestitution = PhysicsMaterial::Combine(ma.bounciness(), ma.bounceCombine(),
                                                                mb.bounciness(), mb.bounceCombine());
        }
    }
}

void PhysicsImpl::GatherContacts() {
    std::map<PairKey, ContactEvent> found;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const ObjectRecord* a = RecordOf(m->getBody0());
        const ObjectRecord* b = RecordOf(m->getBody1());
        if (!a || !b) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // A point the solver pushed on counts even while still a little apart (a speculative contact).
            if (pt.getDistance() > kContactOffset && !(pt.getAppliedImpulse() > 0.0f)) continue;
            ColliderRecord* ca = a->ColliderAt(pt.m_index0);
            ColliderRecord* cb = b->ColliderAt(pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            const bool aLow = ca->id < cb->id;
            const PairKey key{std::min(ca->id, cb->id), std::max(ca->id, cb->id)};
            auto [it, fresh] = found.try_emplace(key);
            ContactEvent& e = it->second;
            if (fresh) {
                e.low = aLow ? ca->collider : cb->collider;
                e.high = aLow ? cb->collider : ca->collider;
                e.trigger = ca->trigger || cb->trigger;
                const ColliderRecord* low = aLow ? ca : cb;
                const ColliderRecord* high = aLow ? cb : ca;
                e.velocityLow = low->body ? low->body->preStepVelocity : Vector3::zero();
                e.velocityHigh = high->body ? high->body->preStepVelocity : Vector3::zero();
                // Stays between sleeping bodies are not reported.
                e.awake = Awake(*ca) || Awake(*cb);
            }
            RawContact rc;
            rc.onLow = aLow ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
            rc.onHigh = aLow ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
            rc.normalTowardsLow = aLow ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            rc.distance = pt.getDistance();
            rc.impulse = pt.getAppliedImpulse();
            e.points.push_back(rc);
        }
    }

    std::vector<ContactEvent> collisionEvents;
    std::vector<ContactEvent> triggerEvents;
    std::map<PairKey, PairState> next;
    auto emit = [&](ContactEvent&& e) {
        (e.trigger ? triggerEvents : collisionEvents).push_back(std::move(e));
    };
    for (auto& [key, e] : found) {
        PairState state{e.low, e.high, e.trigger};
        auto old = pairs.find(key);
        const bool known = old != pairs.end() && old->second.trigger == e.trigger;
        if (old != pairs.end() && !known) {
            ContactEvent gone;
            gone.kind = EventKind::Exit;
            gone.trigger = old->second.trigger;
            gone.low = old->second.low;
            gone.high = old->second.high;
            emit(std::move(gone));
        }
        next.emplace(key, state);
        if (!known) {
            e.kind = EventKind::Enter;
            emit(std::move(e));
        } else if (e.awake) {
            e.kind = EventKind::Stay;
            emit(std::move(e));
        }
    }
    for (auto& [key, state] : pairs) {
        if (found.count(key)) continue;
        ContactEvent gone;
        gone.kind = EventKind::Exit;
        gone.trigger = state.trigger;
        gone.low = state.low;
        gone.high = state.high;
        gone.velocityLow = gone.velocityHigh = Vector3::zero();
        emit(std::move(gone));
    }
    pairs = std::move(next);
    events = std::move(collisionEvents);
    for (auto& e : triggerEvents) events.push_back(std::move(e));
}

namespace {

Collision MakeCollision(const ContactEvent& e, Collider& self, Collider& other, bool selfIsLow) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.relativeVelocity = selfIsLow ? e.velocityHigh - e.velocityLow : e.velocityLow - e.velocityHigh;
    Vector3 total;
    for (const RawContact& raw : e.points) {
        ContactPoint p;
        p.point = FromBt((raw.onLow + raw.onHigh) * 0.5f);
        p.normal = FromBt(selfIsLow ? raw.normalTowardsLow : -raw.normalTowardsLow);
        p.separation = raw.distance;
        p.impulse = raw.impulse;
        p.thisCollider = &self;
        p.otherCollider = &other;
        total += p.normal * raw.impulse;
        c.contacts.push_back(p);
    }
    c.impulse = total;
    return c;
}

void DeliverSide(const ContactEvent& e, bool selfIsLow) {
    Collider* self = (selfIsLow ? e.low : e.high).Get();
    Collider* other = (selfIsLow ? e.high : e.low).Get();
    if (!self || !other) return;
    std::vector<Ref<GameObject>> receivers{&self->gameObject()};
    if (Rigidbody* body = self->attachedRigidbody(); body && &body->gameObject() != &self->gameObject())
        receivers.emplace_back(&body->gameObject());
    Collision collision;
    if (!e.trigger) collision = MakeCollision(e, *self, *other, selfIsLow);
    for (auto& receiver : receivers) {
        GameObject* go = receiver.Get();
        if (!go) continue;
        std::vector<Ref<Component>> targets;
        for (const auto& comp : go->components()) targets.emplace_back(comp.get());
        for (auto& ref : targets) {
            Component* comp = ref.Get();
            Collider* otherNow = (selfIsLow ? e.high : e.low).Get();
            if (!comp || !otherNow || !(selfIsLow ? e.low : e.high).Get()) continue;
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

void PhysicsImpl::Deliver() {
    std::vector<ContactEvent> batch = std::move(events);
    events.clear();
    for (const ContactEvent& e : batch) {
        DeliverSide(e, true);
        DeliverSide(e, false);
    }
}

void InstallNearCallback(btCollisionDispatcher& dispatcher) {
    dispatcher.setNearCallback(&NearCallback);
}

}  // namespace Engine::PhysicsDetail
