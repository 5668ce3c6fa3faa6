#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the animation folder's components (Animator, ParticleSystem, TrailRenderer) with
// the component registry, so templates can name them; safe to call more than once.
void RegisterAnimationComponents(Engine::ComponentRegistry& registry);

}  // namespace Engine
