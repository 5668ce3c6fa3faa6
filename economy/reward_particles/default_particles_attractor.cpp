/*
 * Makes a plain scene object available as a landing spot by registering it under its key when it
 * is injected.
 */
#include "economy/reward_particles/default_particles_attractor.h"

#include "economy/reward_particles/particles_attractors.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Bowfolk::UI {

void DefaultParticlesAttractor::Inject(Engine::Injector& injector) {
    // The key is read at this moment, so a SetKey call afterwards does not change where the spot
    // is found.
    if (auto attractors = injector.TryGet<ParticlesAttractors>()) attractors->Register(this);
}

Engine::Transform* DefaultParticlesAttractor::Transform() const {
    return &const_cast<DefaultParticlesAttractor*>(this)->transform();
}

void DefaultParticlesAttractor::Visit(Engine::FieldVisitor& v) { v.Field("Key", key_); }

}  // namespace Thornvale::Bowfolk::UI
