/*
 * Sets up a parentless context whose new objects go to the don't-destroy-on-load scene.
 */
#include "engine/di/project_context.h"

namespace Engine {

ProjectContext::ProjectContext(World& world) : Context(world, nullptr) {
    container().SetWorld(world, &world.dontDestroyOnLoadScene());
    container().Bind<World>().FromInstance(world);
}

}  // namespace Engine
