/*
 * Loads a named template through the world's instantiator system, builds it into that world and
 * returns the first root, or null when loading or building fails.
 */
#include "framework/boot/world_template_instantiator.h"

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"

namespace Bowfolk {

Engine::GameObject* WorldTemplateInstantiator::InstantiateTemplate(
    std::string_view name, const Engine::TemplateInstanceOptions& options) {
    const auto parsed = world_->GetOrCreateSystem<Engine::TemplateInstantiator>().Load(name);
    if (!parsed) return nullptr;  // the instantiator said why
    Engine::ObjectTemplate::BuildOptions build;
    build.parent = options.parent;
    build.scene = options.scene;
    std::string error;
    const std::vector<Engine::GameObject*> roots = parsed->Build(*world_, build, error);
    if (roots.empty()) {
        Engine::Log::Error("[Templates] {}: {}", parsed->source(), error);
        return nullptr;
    }
    // With deferLifecycle set, the object is returned still held back, so the caller can inject it
    // before Awake runs.
    if (!options.deferLifecycle) world_->ReleaseLifecycle(*roots.front());
    return roots.front();
}

}  // namespace Bowfolk
