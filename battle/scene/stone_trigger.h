#pragma once
#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Collider;
}

namespace Gameplay {

// A rolling stone: it breaks what it rolls into and kills a damageable it touches, one at a time
// (the next only once the last has left it), and bursts after its last kill.
class StoneTrigger final : public Engine::Component {
    BOWFOLK_COMPONENT(StoneTrigger)

public:
    static constexpr float kKillDamage = 100000.0f;

    int32_t unitTouches = 3;
    float heavyProjectileForce = 5.0f;
    bool exit() const { return exit_; }
    Bowfolk::ArrowExplosion* arrowExplosion() const { return arrowExplosion_.Get(); }
    void SetExplosions(Bowfolk::ArrowExplosion* arrowExplosion, Bowfolk::DestructionExplosion* explosion);

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // Data: arrowExplosion, explosion (components of the template), unitTouches, heavyProjectileForce.
    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Bowfolk::ArrowExplosion> arrowExplosion_;
    Engine::Ref<Bowfolk::DestructionExplosion> explosion_;
    bool exit_ = false;
};

}  // namespace Gameplay
