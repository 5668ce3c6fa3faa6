/*
 * Makes the trail and preview component types known to the registry, so templates and scenes can
 * name them. A further skins component needs its own line here before a template can use it.
 */
#include "collection/skins/skins_components.h"

#include "collection/skins/preview/skin_preview.h"
#include "collection/skins/preview/skin_preview_pedestal.h"
#include "collection/skins/trails/projectile_trail.h"
#include "collection/skins/trails/projectile_trail_static_preview.h"
#include "collection/skins/trails/skinnable_projectile_trail.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

void RegisterSkinsComponents(Engine::ComponentRegistry& registry) {
    registry.Register<ProjectileTrail>();
    registry.Register<SkinnableProjectileTrail>();
    registry.Register<ProjectileTrailStaticPreview>();
    registry.Register<SkinPreview>();
    registry.Register<SkinPreviewPedestal>();
}

}  // namespace Bowfolk
