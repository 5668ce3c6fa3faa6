/*
 * Fills a component registry with the engine's types and then the test components; the overload
 * for a world does the same to that world's registry.
 */
#include "tests/engine/scene/test_components.h"

namespace SceneTests {

void RegisterTestComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterEngineComponents(registry);
    registry.Register<TestHealth>();
    registry.Register<TestBow>();
    registry.Register<TestRecorder>();
}

void RegisterTestComponents(Engine::World& world) {
    RegisterTestComponents(Engine::ComponentRegistry::Of(world));
}

}  // namespace SceneTests
