#pragma once
#include "economy/reward_particles/i_particles_attractor.h"
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Thornvale::Bowfolk::UI {

// A plain screen spot icons can fly to (off the bottom of the screen, a ticket pile, ...).
class DefaultParticlesAttractor : public Engine::Component, public IParticlesAttractor {
    BOWFOLK_COMPONENT(DefaultParticlesAttractor)

public:
    void Inject(Engine::Injector& injector) override;
    AttractorKey Key() const override { return key_; }
    Engine::Transform* Transform() const override;
    void SetKey(AttractorKey key) { key_ = key; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    AttractorKey key_ = AttractorKey::OffScreenBottom;
};

}  // namespace Thornvale::Bowfolk::UI
