/*
 * Launches the doubled archer's extra arrow through the shared template system, using references
 * to the archer, bow and template that may each have gone by the time of the shot.
 */
#include "battle/units/shadow_shooter.h"

#include "battle/units/archer.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/projectile.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"

namespace Thornvale::Bowfolk::Unit {

// Dereferences Origin unchecked, so the caller must know the archer still exists.
Engine::Transform& ShadowShooter::Transform() const {
    return Origin->transform();
}

::Bowfolk::Projectile* ShadowShooter::Shoot() {
    ::Bowfolk::Archer* origin = Origin.Get();
    Engine::Transform* bow = Bow.Get();
    ::Bowfolk::Projectile* prefab = ArrowPrefab.Get();
    // The message names only the first missing part, in the order archer, bow, template.
    if (!origin || !bow || !prefab) {
        Engine::Log::Error("[ShadowShooter] cannot shoot: its {} is missing", !origin ? "archer"
                                                                              : !bow  ? "bow"
                                                                                      : "arrow template");
        return nullptr;
    }
    Engine::World& world = origin->world();
    // The offset lies on a sphere, not inside it: direction (0, 1, 0) starts the arrow exactly 0.6
    // above the bow.
    const Engine::Vector3 at = bow->position() + world.random().onUnitSphere() * kLaunchSpread;
    ::Bowfolk::Projectile* arrow = world.GetOrCreateSystem<::Bowfolk::ProjectileTemplates>().Create(
        prefab, Instantiator, nullptr, at, Engine::Quaternion::identity());
    if (!arrow) return nullptr;
    arrow->SetDamage(ArrowDamage);
    arrow->SetTeam(Team);
    return arrow;
}

}  // namespace Thornvale::Bowfolk::Unit
