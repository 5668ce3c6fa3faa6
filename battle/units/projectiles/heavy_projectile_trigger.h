#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// A trigger volume carried by a heavy load: whatever damageable enters it is crushed.
class HeavyProjectileTrigger final : public Engine::Component {
    BOWFOLK_COMPONENT(HeavyProjectileTrigger)

public:
    // Enough to kill any unit.
    static constexpr float kCrushDamage = 100000.0f;

    float heavyProjectileForce = 5.0f;

    // Data: heavyProjectileForce.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Bowfolk
