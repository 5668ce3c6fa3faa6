// Rays, sweeps and overlaps, with layer masks applied to each collider of a compound.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/physics/detail/physics_impl.h"

namespace Engine::PhysicsDetail {
namespace {

// Answers ray, sweep and overlap queries against the Bullet world and reports colliders rather
// than Bullet objects. Filtering has two stages: whole objects are screened by trigger state and
// combined layer bits before the costly tests, then each hit is traced to its collider and that
// collider's own layer is checked. Rays and sweeps are first clipped to the world's bounds, and
// the hit fractions are mapped back to distances from the caller's origin. A sweep runs an overlap
// at its start before moving the shape, and the colliders found there are left out of the moving
// part. Results are keyed by instance id, so a collider touched at several points appears once.
bool LayerIn(int mask, int layer) {
    return (static_cast<uint32_t>(mask) & (1u << (layer & 31))) != 0;
}

// Passing means just that some layer bit of the object is in the mask. A compound can mix layers,
// so the collectors test the hit collider again.
bool ObjectPasses(const btBroadphaseProxy* proxy, const PhysicsImpl::QueryFilter& f) {
    const ObjectRecord* rec = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!rec || rec->colliders.empty()) return false;
    if (rec->trigger && !f.hitTriggers) return false;
    return (rec->layers & static_cast<uint32_t>(f.mask)) != 0;
}

int ChildIndex(const ObjectRecord& rec, const btCollisionWorld::LocalShapeInfo* info) {
    if (rec.colliders.size() == 1) return 0;
    // For a compound's child Bullet reports shape part -1 and puts the child's index in the
    // triangle field. Other values there belong to a mesh and do not name a collider, so they
    // yield -1.
    if (info && info->m_shapePart == -1) return info->m_triangleIndex;
    return -1;
}

// Keeps the nearest hit of each collider, or only the nearest of all for a closest-hit query.
struct HitTable {
    bool closestOnly = false;
    std::map<int64_t, std::pair<float, RaycastHit>> best;
    // With closestOnly the table holds at most one entry. If it has id 9 at fraction 0.4, a hit on
    // id 12 at 0.4 is dropped, one on id 3 at 0.4 replaces it, and one at 0.6 is dropped.
    void Add(ColliderRecord& c, float fraction, const btVector3& point, const btVector3& normal) {
        if (closestOnly && !best.empty()) {
            auto& [id, entry] = *best.begin();
            // Equal fractions keep the lower instance id, as in the sorted forms.
            if (entry.first < fraction || (entry.first == fraction && id < c.id)) return;
            best.clear();
        }
        auto it = best.find(c.id);
        // The same collider can be reported repeatedly, for instance by several triangles of a
        // mesh; the smallest fraction stays.
        if (it != best.end() && it->second.first <= fraction) return;
        RaycastHit hit;
        hit.collider = c.collider;
        hit.point = FromBt(point);
        // A zero normal is passed on as it is, since normalizing it would divide by zero.
        hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
        best[c.id] = {fraction, hit};
    }
};

struct RayCollector : btCollisionWorld::RayResultCallback {
    // Held by reference, so the filter must outlive the collector.
    const PhysicsImpl::QueryFilter& filter;
    bool closestOnly;
    HitTable table;
    RayCollector(const PhysicsImpl::QueryFilter& f, bool closest) : filter(f), closestOnly(closest) {
        // Triangles seen from behind are not reported as hits.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        table.closestOnly = closest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectPasses(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ObjectRecord* rec = RecordOf(r.m_collisionObject);
        ColliderRecord* c = rec ? rec->ColliderAt(ChildIndex(*rec, r.m_localShapeInfo)) : nullptr;
        // Returning the fraction unchanged keeps a filtered-out collider from shortening the ray
        // and hiding what lies behind it.
        if (!c || !LayerIn(filter.mask, c->layer)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The point is a placeholder; RayAll works it out from the distance.
        table.Add(*c, r.m_hitFraction, btVector3(0, 0, 0), normal);
        m_collisionObject = r.m_collisionObject;
        // Shortening the ray lets Bullet discard farther candidates. When all hits are wanted the
        // fraction stays at its initial value, so farther colliders are still reported.
        if (closestOnly) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const PhysicsImpl::QueryFilter& filter;
    bool closestOnly;
    // Colliders the shape already overlaps at its start. SweepAll lists them at distance 0, so a
    // second hit here would duplicate them.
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

// Surfaces this close or overlapping touch.
constexpr btScalar kTouching = 1e-5f;

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const PhysicsImpl::QueryFilter& filter;
    const btCollisionObject* query;
    std::map<int64_t, Collider*> found;
    OverlapCollector(const PhysicsImpl::QueryFilter& f, const btCollisionObject* q) : filter(f), query(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectPasses(proxy, filter); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > kTouching) return 0;
        // Bullet may hand over the pair in either order, so the probe is recognised by its
        // address.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
        ObjectRecord* rec = RecordOf(other->getCollisionObject());
        if (!rec) return 0;
        int index = 0;
        if (rec->colliders.size() > 1) {
            // Walk up to the wrapper of the compound's child.
            const btCollisionObjectWrapper* w = other;
            while (w->m_parent && w->m_parent->m_parent) w = w->m_parent;
            // The loop stops at the wrapper directly below the root, whose index is the child's. A
            // mesh triangle inside child 2 climbs to that child and gives 2; a wrapper with no
            // parent gives -1.
            index = w->m_parent ? w->m_index : -1;
        }
        ColliderRecord* c = rec->ColliderAt(index);
        // One pair can produce several contact points; emplace ignores the repeats.
        if (c && LayerIn(filter.mask, c->layer)) found.emplace(c->id, c->collider);
        return 0;
    }
};

// How far a sphere's surface is from a box's, a sphere's or a capsule's at `pose` (negative when
// they overlap), as the narrow phase measures it with the shapes' margins; false for other shapes.
bool SphereDistance(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                    btScalar radius, btScalar& distance) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // The box's surface is its inner box grown by the margin.
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btVector3 core = box.getHalfExtentsWithoutMargin();
            const btVector3 p = pose.invXform(center);
            // The nearest point of the inner box. With inner half extent 0.96, margin 0.04 and a
            // sphere of radius 0.5 centred at x = 1.5, the gap is 0.54 - 0.04 - 0.5 = 0: just
            // touching. A centre inside the inner box gives a length of 0, so the result is still
            // negative.
            const btVector3 q(btClamped(p.x(), -core.x(), core.x()), btClamped(p.y(), -core.y(), core.y()),
                              btClamped(p.z(), -core.z(), core.z()));
            distance = (p - q).length() - box.getMargin() - radius;
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            distance = (pose.getOrigin() - center).length() -
                       static_cast<const btSphereShape&>(shape).getRadius() - radius;
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int up = capsule.getUpAxis();
            const btScalar half = capsule.getHalfHeight();
            const btVector3 p = pose.invXform(center);
            btVector3 q(0, 0, 0);
            // The nearest point on the capsule's inner segment; the caps come from subtracting the
            // radius. With half height 1 and both radii 0.5, a centre 2 up the axis gives 1 - 0.5
            // - 0.5 = 0.
            q[up] = btClamped(p[up], -half, half);
            distance = (p - q).length() - capsule.getRadius() - radius;
            return true;
        }
        default:
            return false;
    }
}

// The objects whose boxes meet the query's box.
struct ProxyCollector : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        // True tells the broadphase to go on to the next proxy.
        return true;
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

// Cuts the path to the stretch t0 to t1 inside the world's box, one axis at a time. It expects a
// unit direction, so t is a distance. Infinite rays become finite this way, which Bullet needs
// because it takes two end points.
bool PhysicsImpl::ClipToWorld(const Vector3& origin, const Vector3& d, float maxDistance, float pad,
                              float& t0, float& t1) const {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    if (lo.x() > hi.x()) return false;  // nothing in the world
    // The pad makes room for a swept shape whose centre passes outside the box while its surface
    // still reaches in; the extra unit keeps surfaces on the border off the ends of the path.
    const float grow = pad + 1.0f;
    lo -= btVector3(grow, grow, grow);
    hi += btVector3(grow, grow, grow);
    t0 = 0.0f;
    t1 = std::isfinite(maxDistance) ? maxDistance : std::numeric_limits<float>::max();
    const float o[3] = {origin.x, origin.y, origin.z};
    const float dir[3] = {d.x, d.y, d.z};
    for (int i = 0; i < 3; ++i) {
        const float a = lo[i], b = hi[i];
        // Parallel to this pair of planes: dividing would blow up, and the axis either rules out
        // the whole path or does not limit it.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (o[i] < a || o[i] > b) return false;
            continue;
        }
        // A world from x = 10 to 20 with no pad grows to 9 to 21; from the origin along +x that
        // gives t0 = 9 and t1 = 21. Going the other way the two come out reversed, hence the swap.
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
    // Written as negated comparisons so that NaN is rejected too. A zero direction or a negative
    // distance gives an empty result.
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
        // Fractions refer to the clipped stretch: with t0 = 9 and t1 = 21, a fraction of 0.25 is
        // distance 12, not 3.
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
        // An overlap has no surface that was struck first, so the normal simply faces back along
        // the sweep.
        hit.normal = -d;
        out.push_back(hit);
    }
    btVector3 center;
    btScalar radius;
    shape.getBoundingSphere(center, radius);
    const Vector3 origin = FromBt(start.getOrigin());
    float t0, t1;
    // With a maximum distance of 0 the stretch has no length: the sweep is skipped and just the
    // starting overlaps are returned.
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
    // Several starting overlaps plus a swept hit can be in the list even for a closest query, so
    // the cut has to come after the sort.
    if (closestOnly && out.size() > 1) out.resize(1);
    return out;
}

std::vector<Collider*> PhysicsImpl::Overlap(const btCollisionShape& shape, const btTransform& pose,
                                            const QueryFilter& query, size_t limit) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    OverlapCollector cb(query, &probe);
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        // Blasts and breaking contacts ask spheres of structures of a few hundred boxes: each box is
        // measured directly, the narrow phase (an algorithm and a manifold a box) only for shapes
        // that are not boxes, spheres or capsules. What is found is what it would find.
        const btVector3 center = pose.getOrigin();
        const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
        btVector3 lo, hi;
        shape.getAabb(pose, lo, hi);
        ProxyCollector near;
        broadphase.aabbTest(lo, hi, near);
        btScalar distance = 0;
        for (btCollisionObject* object : near.objects) {
            // aabbTest compares boxes alone, so the trigger and layer screening that contactTest
            // would do is applied here by hand.
            if (!cb.needsCollision(object->getBroadphaseHandle())) continue;
            ObjectRecord* rec = RecordOf(object);
            const btCollisionShape* objectShape = object->getCollisionShape();
            if (!rec || !objectShape) continue;
            const btTransform& objectPose = object->getWorldTransform();
            const auto take = [&](int index) {
                ColliderRecord* c = rec->ColliderAt(index);
                if (c && LayerIn(query.mask, c->layer)) cb.found.emplace(c->id, c->collider);
            };
            if (objectShape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) continue;
            if (objectShape->isCompound()) {
                const auto& compound = static_cast<const btCompoundShape&>(*objectShape);
                bool measurable = true;
                for (int i = 0; i < compound.getNumChildShapes() && measurable; ++i) {
                    const int type = compound.getChildShape(i)->getShapeType();
                    measurable = type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE ||
                                 type == CAPSULE_SHAPE_PROXYTYPE;
                }
                // One child of another type sends the whole compound to the narrow phase, which
                // fills the same collector through addSingleResult.
                if (!measurable) {
                    dynamics.contactPairTest(&probe, object, cb);
                    continue;
                }
                for (int i = 0; i < compound.getNumChildShapes(); ++i)
                    if (SphereDistance(*compound.getChildShape(i), objectPose * compound.getChildTransform(i),
                                       center, radius, distance) &&
                        distance <= kTouching)
                        take(i);
            } else if (SphereDistance(*objectShape, objectPose, center, radius, distance)) {
                if (distance <= kTouching) take(0);
            } else {
                dynamics.contactPairTest(&probe, object, cb);
            }
        }
    } else {
        dynamics.contactTest(&probe, cb);
    }
    std::vector<Collider*> out;
    for (auto& [id, c] : cb.found) {
        // The map runs in id order, so a limit keeps the lowest ids: ids 3, 7 and 9 with limit 2
        // give 3 and 7. A limit of 0 gives an empty list.
        if (out.size() >= limit) break;
        out.push_back(c);
    }
    return out;
}

}  // namespace Engine::PhysicsDetail
