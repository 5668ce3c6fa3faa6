// The first byte picks the document kind (even: template, odd: scene); the rest is its text. A
// document that parses is built once, its components' fields read, and destroyed again.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "tests/fuzz/fuzz_targets.h"

namespace FuzzTargets {

void ObjectTemplateParse(Input data) {
    if (data.empty()) return;
    // The engine's types, registered once for every input.
    static const Engine::ComponentRegistry& types = []() -> const Engine::ComponentRegistry& {
        static Engine::ComponentRegistry registry;
        Engine::RegisterEngineComponents(registry);
        return registry;
    }();
    const auto kind =
        data[0] % 2 == 0 ? Engine::ObjectTemplate::Kind::Template : Engine::ObjectTemplate::Kind::Scene;
    const std::string_view text(reinterpret_cast<const char*>(data.data()) + 1, data.size() - 1);
    std::string error;
    const auto parsed = Engine::ObjectTemplate::ParseText(types, text, kind, "Fuzz.json", error);
    if (!parsed) return;
    Engine::World world;
    const std::vector<Engine::GameObject*> roots = parsed->Build(world, {}, error);
    for (Engine::GameObject* root : roots) world.ReleaseLifecycle(*root);
    world.Step(1);
    for (Engine::GameObject* root : roots) world.DestroyImmediate(root);
}

}  // namespace FuzzTargets
