#include "battle/scene/castle_module.h"

#include <algorithm>

#include "battle/scene/castle_stack_zone.h"
#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void BreakingImpulse::Visit(Engine::FieldVisitor& v) {
    v.Field("beginRange", beginRange);
    v.Field("endRange", endRange);
}

void CastleModule::Setup(const BreakingImpulse& /*breakingImpulse*/, Engine::Transform* /*debrisParent*/) {
    if (Engine::ParticleSystem* particle = upgradeParticle_.Get()) particle->gameObject().SetActive(false);
    std::vector<CastleStackZone*> zones = GetCastleStackZones();
    std::stable_sort(zones.begin(), zones.end(), [](const CastleStackZone* a, const CastleStackZone* b) {
        const Engine::Vector3 pa = a->transform().position();
        const Engine::Vector3 pb = b->transform().position();
        if (pa.y != pb.y) return pa.y > pb.y;
        return pa.z > pb.z;
    });
    zones_.assign(zones.begin(), zones.end());
    zonesSet_ = true;
    if (transforms_.empty())
        for (Engine::Transform* t : gameObject().GetComponentsInChildren<Engine::Transform>(true))
            transforms_.emplace_back(t);
}

void CastleModule::SetupBounds() {
    bool started = false;
    for (Engine::Collider* collider : gameObject().GetComponentsInChildren<Engine::Collider>()) {
        if (!collider->isActiveAndEnabled()) continue;
        if (!started) {
            moduleBounds_ = Engine::Bounds(collider->transform().position(), Engine::Vector3::zero());
            started = true;
        }
        const Engine::ColliderBounds box = collider->bounds();
        moduleBounds_.Encapsulate(Engine::Bounds(box.center, box.size()));
    }
    if (!started) moduleBounds_ = Engine::Bounds(transform().position(), Engine::Vector3::zero());
}

void CastleModule::SetLayer(int layer) {
    for (const Engine::Ref<Engine::Transform>& node : transforms_)
        if (Engine::Transform* t = node.Get()) t->gameObject().SetLayer(layer);
}

void CastleModule::ResetModule() {}

void CastleModule::PlayUpgradeParticle() {
    Engine::ParticleSystem* particle = upgradeParticle_.Get();
    if (!particle) return;
    particle->gameObject().SetActive(true);
    particle->Play();
}

std::vector<CastleStackZone*> CastleModule::GetCastleStackZones() const {
    std::vector<CastleStackZone*> zones;
    for (CastleStackZone* zone : gameObject().GetComponentsInChildren<CastleStackZone>())
        if (zone->enabled() && zone->IsUsable()) zones.push_back(zone);
    return zones;
}

std::vector<CastleStackZone*> CastleModule::GetZonesAfterActivation() const {
    std::vector<CastleStackZone*> zones;
    const Engine::Transform* root = &transform();
    for (CastleStackZone* zone : gameObject().GetComponentsInChildren<CastleStackZone>(true)) {
        bool active = zone->enabled();
        for (const Engine::Transform* t = &zone->transform(); active && t && t != root; t = t->parent())
            active = t->gameObject().activeSelf();
        if (active && zone->IsUsable()) zones.push_back(zone);
    }
    return zones;
}

void CastleModule::Visit(Engine::FieldVisitor& v) {
    v.Field("upgradeParticle", upgradeParticle_);
}

}  // namespace Bowfolk
