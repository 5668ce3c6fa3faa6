/*
 * Moves one shared particle effect to a requested point and plays it there. Awake puts the
 * component in the world's service slot, and Instance reads that slot, so callers reach
 * SpawnDebris without holding a reference.
 */
#include "battle/units/destruction/destruction_manager.h"

#include "engine/animation/particle_system.h"
#include "engine/core/transform.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/scene_service_instance.h"

namespace Bowfolk {

using Slot = Thornvale::Core::SceneServiceInstance<DestructionManager>;

DestructionManager* DestructionManager::Instance(Engine::World& world) {
    return Slot::Of(world);
}

Engine::ParticleSystem* DestructionManager::debrisParticles() const {
    return debrisParticles_.Get();
}

void DestructionManager::SetDebrisParticles(Engine::ParticleSystem* particles) {
    debrisParticles_ = particles;
}

void DestructionManager::Awake() {
    Slot::Publish(*this);
}

void DestructionManager::SpawnDebris(const Engine::Vector3& position) {
    Engine::ParticleSystem* particles = debrisParticles_.Get();
    if (!particles) return;
    // The move comes before Play so that the effect starts at the new point, not where it last
    // played.
    particles->transform().SetPosition(position);
    particles->Play();
}

void DestructionManager::Visit(Engine::FieldVisitor& v) {
    v.Field("debrisParticles", debrisParticles_);
}

}  // namespace Bowfolk
