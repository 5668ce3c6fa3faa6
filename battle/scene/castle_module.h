#pragma once
#include <vector>

#include "battle/units/destruction/breaking_impulse.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class ParticleSystem;
}

namespace Bowfolk {

class CastleStackZone;

// One upgrade step of a castle: the stack zones its units stand on, its colliders' box, its
// collision layer switch and its upgrade effect.
class CastleModule final : public Engine::Component {
    BOWFOLK_COMPONENT(CastleModule)

public:
    // Hides the upgrade effect, orders the module's active zones (those on while the module is,
    // so a hidden castle sets up the same) into the fill order, highest first, then largest z
    // first, and caches every node under the module on the first call.
    // Every active breakable structure under the module takes the impulse and, when given, the
    // debris parent.
    void Setup(const BreakingImpulse& breakingImpulse, Engine::Transform* debrisParent);
    // ModuleBounds = the box around every collider on under the module, grown from the node of the
    // first; the module's own position as a point when it has none. Boxes measure from their
    // shape, so a hidden castle measures the same.
    void SetupBounds();
    // Every cached node (those destroyed since skipped) goes onto `layer`.
    void SetLayer(int layer);
    // Returns every breakable structure under the module, hidden ones included, to its unbroken state.
    void ResetModule();
    // Shows and plays the upgrade effect, when set.
    void PlayUpgradeParticle();

    // The zones in fill order; empty until Setup.
    const std::vector<Engine::Ref<CastleStackZone>>& Zones() const { return zones_; }
    // False until the first Setup has ordered the zones.
    bool HasZones() const { return zonesSet_; }
    // Every active, usable zone under the module, in scene order.
    std::vector<CastleStackZone*> GetCastleStackZones() const;
    // Every usable zone under the module that will be active once the module itself is switched
    // on: active by its own flag and so is each node between it and the module.
    std::vector<CastleStackZone*> GetZonesAfterActivation() const;

    const Engine::Bounds& ModuleBounds() const { return moduleBounds_; }
    Engine::ParticleSystem* upgradeParticle() const { return upgradeParticle_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::ParticleSystem> upgradeParticle_;
    std::vector<Engine::Ref<CastleStackZone>> zones_;
    bool zonesSet_ = false;
    std::vector<Engine::Ref<Engine::Transform>> transforms_;
    Engine::Bounds moduleBounds_;
};

}  // namespace Bowfolk
