#pragma once
// The skins' scene component types, for the templates and scenes that name them.

namespace Engine {
class ComponentRegistry;
}

namespace Bowfolk {

// The projectile trails (ProjectileTrail, SkinnableProjectileTrail, ProjectileTrailStaticPreview)
// and the skins look's SkinPreview and SkinPreviewPedestal. A projectile whose template has only a
// bare trail renderer gets the registered ProjectileTrail made on it.
void RegisterSkinsComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk
