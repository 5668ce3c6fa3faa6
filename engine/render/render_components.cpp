/*
 * Registers the camera, mesh, sprite, line and light components with the registry it is given; a
 * new render component needs its own line here to be registered along with them.
 */
#include "engine/render/render_components.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"

namespace Engine {

void RegisterRenderComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<MeshFilter>();
    registry.Register<MeshRenderer>();
    registry.Register<SpriteRenderer>();
    registry.Register<LineRenderer>();
    registry.Register<Light>();
}

}  // namespace Engine
