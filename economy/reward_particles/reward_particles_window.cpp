/*
 * Announces the scene's window to the registry, when one is bound, so that RewardParticles can
 * find it through the provider.
 */
#include "economy/reward_particles/reward_particles_window.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"

namespace Thornvale::Bowfolk::UI {

void RewardParticlesWindow::Inject(Engine::Injector& injector) {
    if (auto registry = injector.TryGet<Core::IRegistry<RewardParticlesWindow>>()) registry->Registry(this);
}

// Falls back to the window's own transform, so callers get a usable parent even when none was set.
Engine::Transform* RewardParticlesWindow::ParticleImagesParent() const {
    if (Engine::Transform* parent = particleImagesParent_.Get()) return parent;
    return &const_cast<RewardParticlesWindow*>(this)->transform();
}

void RewardParticlesWindow::Visit(Engine::FieldVisitor& v) {
    v.Field("ParticleImagesParent", particleImagesParent_);
}

}  // namespace Thornvale::Bowfolk::UI
