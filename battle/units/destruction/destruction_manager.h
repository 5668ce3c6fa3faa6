#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class ParticleSystem;
}

namespace Bowfolk {

// The scene's one debris dust effect, played where something crumbles.
class DestructionManager final : public Engine::Component {
    BOWFOLK_COMPONENT(DestructionManager)

public:
    // The scene's manager that woke last; null when none is alive.
    static DestructionManager* Instance(Engine::World& world);

    // Moves the effect to `position` and plays it; nothing without an effect.
    void SpawnDebris(const Engine::Vector3& position);

    Engine::ParticleSystem* debrisParticles() const;
    void SetDebrisParticles(Engine::ParticleSystem* particles);

    // Data: debrisParticles.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::ParticleSystem> debrisParticles_;
};

}  // namespace Bowfolk
