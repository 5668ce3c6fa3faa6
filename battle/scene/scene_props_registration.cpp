/*
 * Enters the scene's component types in the component registry, one Register call per type.
 */
#include "battle/scene/scene_props_registration.h"

#include "battle/scene/balloon.h"
#include "battle/scene/balloon_module.h"
#include "battle/scene/camera_render_depth.h"
#include "battle/scene/castle_flag.h"
#include "battle/scene/cloud.h"
#include "battle/scene/culling_grid.h"
#include "battle/scene/culling_manager.h"
#include "battle/scene/rigid_body_units_damager.h"
#include "battle/scene/scene_lighting.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

void RegisterScenePropsComponents(Engine::ComponentRegistry& registry) {
    // Register takes the type as its template argument, so a prop added to this list also needs
    // its header included above; the list holds types only, no instances or settings.
    registry.Register<Balloon>();
    registry.Register<BalloonModule>();
    registry.Register<RigidBodyUnitsDamager>();
    registry.Register<Cloud>();
    registry.Register<SceneLighting>();
    registry.Register<CastleFlag>();
    registry.Register<CullingGrid>();
    registry.Register<CullingManager>();
    registry.Register<CameraRenderDepth>();
}

}  // namespace Bowfolk
