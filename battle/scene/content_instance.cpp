/*
 * Maps the parent, optional container and wake flag onto the options of the world's
 * TemplateInstantiator, which does the building.
 */
#include "battle/scene/content_instance.h"

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/scene/template_instantiator.h"

namespace Bowfolk {

Engine::GameObject* InstantiateContent(Engine::World& world, const Engine::ObjectTemplate& content,
                                       Engine::Transform* parent, Engine::DiContainer* container,
                                       bool wake) {
    Engine::InstantiateOptions options;
    options.parent = parent;
    options.releaseLifecycle = wake;
    // The hook captures the bare pointer, so the container must outlive its use; without one it
    // stays unset.
    if (container)
        options.inject = [container](Engine::GameObject& root) { container->InjectGameObject(root); };
    return world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(content, options);
}

}  // namespace Bowfolk
