/*
 * Adds the folder's component types to the given registry; a new component needs its own line here
 * before templates can name it.
 */
#include "engine/animation/animation_components.h"

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/scene/component_registry.h"

namespace Engine {

void RegisterAnimationComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<ParticleSystem>();
    registry.Register<TrailRenderer>();
}

}  // namespace Engine
