// Rays, sweeps and overlaps, with layer masks applied to each collider of a compound.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/detail/physics_impl.h"

namespace Engine::PhysicsDetail {
namespace {

bool LayerIn(int mask, int layer) {
    return (static_cast<uint32_t>(mask) & (1u << (layer & 31))) != 0;
}

bool ObjectPasses(const btBroadphaseProxy* proxy, const PhysicsImpl::QueryFilter& f) {
    const ObjectRecord* rec = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!rec || rec->colliders.empty()) return false;
    if (rec->trigger && !f.hitTriggers) return false;
    return (rec->layers & static_cast<uint32_t>(f.mask)) != 0;
}

int ChildIndex(const ObjectRecord& rec, const btCollisionWorld::LocalShapeInfo* info) {
    if (rec.colliders.size() == 1) return 0;
    if (info && info->m_shapePart == -1) return info->m_triangleIndex;
    return -1;
}

// Keeps the nearest hit of each collider, or only the nearest of all for a closest-hit query.
struct HitTable {
    bool closestOnly = false;
    std::map<int64_t, std::pair<float, RaycastHit>> best;
    void Add(ColliderRecord& c, float fraction, const btVector3& point, const btVector3& normal) {
        if (closestOnly && !best.empty()) {
            auto& [id, entry] = *best.begin();
            // Equal fractions keep the lower instance id, as in the sorted forms.
            if (entry.first < fraction || (entry.first == fraction && id < c.id)) return;
            best.clear();
        }
        auto it = best.find(c.id);
        if (it != best.end() && it->second.first <= fraction) return;
        RaycastHit hit;
        hit.collider = c.collider;
        hit.point = FromBt(point);
        hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
        best[c.id] = {fraction, hit};
    }
};

struct RayCollector : btCollisionWorld::RayResultCallback {
    const PhysicsImpl::QueryFilter& filter;
    bool closestOnly;
    HitTable table;
    RayCollector(const PhysicsImpl::QueryFilter& f, bool closest) : filter(f), closestOnly(closest) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        table.closestOnly = closest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectPasses(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ObjectRecord* rec = RecordOf(r.m_collisionObject);
        ColliderRecord* c = rec ? rec->ColliderAt(ChildIndex(*rec, r.m_localShapeInfo)) : nullptr;
        if (!c || !LayerIn(filter.mask, c->layer)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        table.Add(*c, r.m_hitFraction, btVector3(0, 0, 0), normal);
        m_collisionObject = r.m_collisionObject;
        if (closestOnly) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const PhysicsImpl::QueryFilter& filter;
    bool closestOnly;
    const std::map<int64_t, Collider*>& skip;
    HitTable table;
    SweepCollector(const PhysicsImpl::QueryFilter& f, bool closest, const std::map<int64_t, Collider*>& s)
        : filter(f), closestOnly(closest), skip(s) {
        table.closestOnly = closest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectPasses(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ObjectRecord* rec = RecordOf(r.m_hitCollisionObject);
        ColliderRecord* c = rec ? rec->ColliderAt(ChildIndex(*rec, r.m_localShapeInfo)) : nullptr;
        if (!c || !LayerIn(filter.mask, c->layer) || skip.count(c->id)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        table.Add(*c, r.m_hitFraction, r.m_hitPointLocal, normal);
        if (closestOnly) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const PhysicsImpl::QueryFilter& filter;
    const btCollisionObject* query;
    std::map<int64_t, Collider*> found;
    OverlapCollector(const PhysicsImpl::QueryFilter& f, const btCollisionObject* q) : filter(f), query(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectPasses(proxy, filter); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 1e-5f) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
        ObjectRecord* rec = RecordOf(other->getCollisionObject());
        if (!rec) return 0;
        int index = 0;
        if (rec->colliders.size() > 1) {
            // Walk up to the wrapper of the compound's child.
            const btCollisionObjectWrapper* w = other;
            while (w->m_parent && w->m_parent->m_parent) w = w->m_parent;
            index = w->m_parent ? w->m_index : -1;
        }
        ColliderRecord* c = rec->ColliderAt(index);
        if (c && LayerIn(filter.mask, c->layer)) found.emplace(c->id, c->collider);
        return 0;
    }
};

}  // namespace

PhysicsImpl::QueryFilter PhysicsImpl::MakeFilter(int mask, QueryTriggerInteraction triggers) const {
    QueryFilter f;
    f.mask = mask;
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && owner.queriesHitTriggers());
    return f;
}

bool PhysicsImpl::ClipToWorld(const Vector3& origin, const Vector3& d, float maxDistance, float pad,
                              float& t0, float& t1) const {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    if (lo.x() > hi.x()) return false;  // nothing in the world
    const float grow = pad + 1.0f;
    lo -= btVector3(grow, grow, grow);
    hi += btVector3(grow, grow, grow);
    t0 = 0.0f;
    t1 = std::isfinite(maxDistance) ? maxDistance : std::numeric_limits<float>::max();
    const float o[3] = {origin.x, origin.y, origin.z};
    const float dir[3] = {d.x, d.y, d.z};
    for (int i = 0; i < 3; ++i) {
        const float a = lo[i], b = hi[i];
        if (std::fabs(dir[i]) < 1e-12f) {
            if (o[i] < a || o[i] > b) return false;
            continue;
        }
        float n = (a - o[i]) / dir[i];
        float f = (b - o[i]) / dir[i];
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    return true;
}

std::vector<RaycastHit> PhysicsImpl::RayAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, const QueryFilter& query, bool closestOnly) {
    std::vector<RaycastHit> out;
    const float len = direction.magnitude();
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return out;
    const Vector3 d = direction / len;
    float t0, t1;
    if (!ClipToWorld(origin, d, maxDistance, 0.0f, t0, t1)) return out;
    RayCollector cb(query, closestOnly);
    const Vector3 from = origin + d * t0;
    const Vector3 to = origin + d * t1;
    dynamics.rayTest(ToBt(from), ToBt(to), cb);
    for (auto& [id, entry] : cb.table.best) {
        RaycastHit hit = entry.second;
        hit.distance = t0 + entry.first * (t1 - t0);
        hit.point = origin + d * hit.distance;
        out.push_back(hit);
    }
    SortHits(out);
    return out;
}

std::vector<RaycastHit> PhysicsImpl::SweepAll(const btConvexShape& shape, const btTransform& start,
                                              const Vector3& direction, float maxDistance,
                                              const QueryFilter& query, bool closestOnly) {
    std::vector<RaycastHit> out;
    const float len = direction.magnitude();
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return out;
    const Vector3 d = direction / len;
    // Whatever the shape overlaps where it starts is hit at distance 0.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(start);
    OverlapCollector overlaps(query, &probe);
    dynamics.contactTest(&probe, overlaps);
    for (auto& [id, collider] : overlaps.found) {
        RaycastHit hit;
        hit.collider = collider;
        hit.distance = 0.0f;
        hit.normal = -d;
        out.push_back(hit);
    }
    btVector3 center;
    btScalar radius;
    shape.getBoundingSphere(center, radius);
    const Vector3 origin = FromBt(start.getOrigin());
    float t0, t1;
    if (ClipToWorld(origin, d, maxDistance, static_cast<float>(radius), t0, t1) && t1 > t0) {
        SweepCollector cb(query, closestOnly, overlaps.found);
        btTransform from = start, to = start;
        from.setOrigin(ToBt(origin + d * t0));
        to.setOrigin(ToBt(origin + d * t1));
        dynamics.convexSweepTest(&shape, from, to, cb, 0.0f);
        for (auto& [id, entry] : cb.table.best) {
            RaycastHit hit = entry.second;
            hit.distance = t0 + entry.first * (t1 - t0);
            out.push_back(hit);
        }
    }
    SortHits(out);
    if (closestOnly && out.size() > 1) out.resize(1);
    return out;
}

std::vector<Collider*> PhysicsImpl::Overlap(const btCollisionShape& shape, const btTransform& pose,
                                            const QueryFilter& query, size_t limit) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    OverlapCollector cb(query, &probe);
    dynamics.contactTest(&probe, cb);
    std::vector<Collider*> out;
    for (auto& [id, c] : cb.found) {
        if (out.size() >= limit) break;
        out.push_back(c);
    }
    return out;
}

}  // namespace Engine::PhysicsDetail
