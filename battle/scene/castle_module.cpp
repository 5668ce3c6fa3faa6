/*
 * Prepares one castle module for battle and measures it. Setup sorts its zones, hands the impulse
 * to its breakable structures and caches its nodes, which SetLayer later walks, so SetLayer does
 * nothing before the first Setup. Zones and bounds judge activity relative to the module, so they
 * come out the same while the castle is hidden. ResetModule restores the structures but leaves the
 * zones, cached nodes and box as they were.
 */
#include "battle/scene/castle_module.h"

#include <algorithm>

#include "battle/scene/castle_stack_zone.h"
#include "battle/units/destruction/combined_mesh_proxy.h"
#include "battle/units/destruction/destruction_body.h"
#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

namespace {

// Active by its own flag and so is every node between it and the module: what is on once the
// module is, whether or not the castle above it is shown right now.
bool ActiveUnder(const Engine::Transform& node, const Engine::Transform& module) {
    // Stops below the module, whose own flag is not tested. A node that is on under a switched-off
    // parent still gives false, because the walk checks that parent too.
    for (const Engine::Transform* t = &node; t && t != &module; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

// The world box of a collider. Boxes are measured from their own shape, so a castle measures the
// same while it is hidden; other shapes ask the physics world.
Engine::Bounds ColliderBox(const Engine::Collider& collider) {
    if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(&collider)) {
        const Engine::Transform& t = box->transform();
        const Engine::Vector3 half = box->size() * 0.5f;
        // Starts at the all-minus corner, which is corner 0, so the loop adds the other seven.
        Engine::Bounds bounds(t.TransformPoint(box->center() - half), Engine::Vector3::zero());
        for (int corner = 1; corner < 8; ++corner) {
            // Each bit of the number picks the side on one axis: corner 5 has bits 1 and 4 set,
            // giving (+, -, +). Transforming every corner keeps the box right for a rotated
            // collider.
            const Engine::Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                       (corner & 4) ? 1.0f : -1.0f);
            bounds.Encapsulate(t.TransformPoint(box->center() + Engine::Vector3::Scale(half, sign)));
        }
        return bounds;
    }
    const Engine::ColliderBounds b = collider.bounds();
    return Engine::Bounds(b.center, b.size());
}

}  // namespace

void CastleModule::Setup(const BreakingImpulse& breakingImpulse, Engine::Transform* debrisParent) {
    if (Engine::ParticleSystem* particle = upgradeParticle_.Get()) particle->gameObject().SetActive(false);
    std::vector<CastleStackZone*> zones = GetZonesAfterActivation();
    std::stable_sort(zones.begin(), zones.end(), [](const CastleStackZone* a, const CastleStackZone* b) {
        const Engine::Vector3 pa = a->transform().position();
        const Engine::Vector3 pb = b->transform().position();
        // World height decides first and z only breaks exact ties, so zones at (y 2, z 0), (y 5, z
        // 1) and (y 5, z 3) are ordered third, second, first. Full ties keep scene order.
        if (pa.y != pb.y) return pa.y > pb.y;
        return pa.z > pb.z;
    });
    zones_.assign(zones.begin(), zones.end());
    // Tells a module that was set up and has no zones from one not set up yet.
    zonesSet_ = true;
    for (DestructionBody* body : gameObject().GetComponentsInChildren<DestructionBody>()) {
        body->SetBreakingImpulse(breakingImpulse);
        // Without a given parent, each structure keeps the one it has.
        if (debrisParent) body->SetDebrisParent(debrisParent);
    }
    // Cached once, hidden nodes included; nodes added under the module afterwards do not get layer
    // changes.
    if (transforms_.empty())
        for (Engine::Transform* t : gameObject().GetComponentsInChildren<Engine::Transform>(true))
            transforms_.emplace_back(t);
}

void CastleModule::SetupBounds() {
    bool started = false;
    for (Engine::Collider* collider : gameObject().GetComponentsInChildren<Engine::Collider>(true)) {
        if (!collider->enabled() || !ActiveUnder(collider->transform(), transform())) continue;
        if (!started) {
            // The collider's node position is part of the box, even when the shape is offset from
            // it.
            moduleBounds_ = Engine::Bounds(collider->transform().position(), Engine::Vector3::zero());
            started = true;
        }
        moduleBounds_.Encapsulate(ColliderBox(*collider));
    }
    if (!started) moduleBounds_ = Engine::Bounds(transform().position(), Engine::Vector3::zero());
}

void CastleModule::SetLayer(int layer) {
    for (const Engine::Ref<Engine::Transform>& node : transforms_)
        if (Engine::Transform* t = node.Get()) t->gameObject().SetLayer(layer);
}

void CastleModule::ResetModule() {
    // The intact module is drawn combined again before its pieces come back.
    for (CombinedMeshProxy* proxy : gameObject().GetComponentsInChildren<CombinedMeshProxy>(true))
        proxy->Reset();
    // Hidden structures are searched too, since breaking may have switched them off.
    for (DestructionBody* body : gameObject().GetComponentsInChildren<DestructionBody>(true)) body->Reset();
}

void CastleModule::PlayUpgradeParticle() {
    Engine::ParticleSystem* particle = upgradeParticle_.Get();
    if (!particle) return;
    particle->gameObject().SetActive(true);
    particle->Play();
}

std::vector<CastleStackZone*> CastleModule::GetCastleStackZones() const {
    std::vector<CastleStackZone*> zones;
    // This search takes only zones active in the scene now, unlike GetZonesAfterActivation, which
    // looks at hidden ones and checks the flags itself.
    for (CastleStackZone* zone : gameObject().GetComponentsInChildren<CastleStackZone>())
        if (zone->enabled() && zone->IsUsable()) zones.push_back(zone);
    return zones;
}

std::vector<CastleStackZone*> CastleModule::GetZonesAfterActivation() const {
    std::vector<CastleStackZone*> zones;
    for (CastleStackZone* zone : gameObject().GetComponentsInChildren<CastleStackZone>(true))
        if (zone->enabled() && ActiveUnder(zone->transform(), transform()) && zone->IsUsable())
            zones.push_back(zone);
    return zones;
}

void CastleModule::Visit(Engine::FieldVisitor& v) {
    v.Field("upgradeParticle", upgradeParticle_);
}

}  // namespace Bowfolk
