// Listing the battle's types in a function the app calls keeps them in the program when the
// layer is linked as a static library.
#include "battle/battle_registration.h"

#include "battle/armies/battle_groups_config.h"
#include "battle/armies/nav_mesh_service.h"
#include "battle/armies/nav_mesh_warrior.h"
#include "battle/armies/warrior_summoner.h"
#include "battle/level/level.h"
#include "battle/level/material_replacer.h"
#include "battle/scene/axe_explosion.h"
#include "battle/scene/axe_trigger.h"
#include "battle/scene/camera_controller.h"
#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/scene/castle_stack_zone.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/explosive_collision.h"
#include "battle/scene/ground.h"
#include "battle/scene/ground_segment.h"
#include "battle/scene/hammer_explosion.h"
#include "battle/scene/level_content.h"
#include "battle/scene/magic_explosion.h"
#include "battle/scene/scene_props_registration.h"
#include "battle/scene/stone_trigger.h"
#include "battle/scene/theme.h"
#include "battle/scene/tutorial_bomb_points.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/shoot_trajectory.h"
#include "battle/units/archer.h"
#include "battle/units/boss.h"
#include "battle/units/chest.h"
#include "battle/units/defence.h"
#include "battle/units/destruction/combined_mesh_proxy.h"
#include "battle/units/destruction/combined_mesh_proxy_runtime_builder.h"
#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_body.h"
#include "battle/units/destruction/destruction_body_kinematic.h"
#include "battle/units/destruction/destruction_cluster.h"
#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/destruction/destruction_manager.h"
#include "battle/units/destruction/destruction_open_list.h"
#include "battle/units/destruction/player_castle_debris.h"
#include "battle/units/hero_cage.h"
#include "battle/units/projectiles/arrow.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "battle/units/projectiles/axe.h"
#include "battle/units/projectiles/ball.h"
#include "battle/units/projectiles/explosion.h"
#include "battle/units/projectiles/heavy_projectile.h"
#include "battle/units/projectiles/heavy_projectile_trigger.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/projectiles/snowball_explosion.h"
#include "battle/units/projectiles/trajectory.h"
#include "battle/units/ragdoll_contoller.h"
#include "battle/units/skeleton.h"
#include "battle/units/unit.h"
#include "battle/units/unit_death_tracker.h"
#include "battle/units/warrior.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// Everything goes into the registry passed in; the function keeps no state of its own. A class is
// named here as a template argument, so a new battle component needs both its header among the
// includes and a line in this list. Registering a class makes its type known and is separate from
// binding it: Level, for instance, is listed here, yet it finds its partners through the injector.
void RegisterBattleComponents(Engine::ComponentRegistry& registry) {
    registry.Register<LevelContent>();
    registry.Register<TutorialBombPoints>();
    registry.Register<Theme>();
    registry.Register<MaterialReplacer>();
    // Level gets its data by two routes once a scene names it: Inject fills in the services and
    // the other scene objects, while Visit covers the sounds, the effect and the startX and endX
    // limits.
    registry.Register<Level>();
    // Level looks up PlayerController, AIController, CameraController and Ground in its Inject and
    // tests each one before use, so a scene that lacks one of them still gets through Level's own
    // code.
    registry.Register<PlayerController>();
    registry.Register<ShootTrajectory>();
    registry.Register<AIController>();
    // Projectile is listed beside Arrow, Axe and Ball because each call covers just the one class
    // it names.
    registry.Register<Projectile>();
    registry.Register<Arrow>();
    registry.Register<Axe>();
    registry.Register<Ball>();
    registry.Register<HeavyProjectile>();
    registry.Register<HeavyProjectileTrigger>();
    registry.Register<Trajectory>();
    registry.Register<CameraController>();
    registry.Register<Ground>();
    registry.Register<GroundSegment>();
    // Adds a further group of components to the same registry. Their types are listed inside that
    // function, so a new scene prop belongs there and not in this list.
    RegisterScenePropsComponents(registry);
    registry.Register<Unit>();
    registry.Register<Archer>();
    registry.Register<RagdollContoller>();
    registry.Register<Boss>();
    registry.Register<UnitDeathTracker>();
    registry.Register<Castle>();
    registry.Register<CastleModule>();
    registry.Register<CastleStackZone>();
    registry.Register<CastleUnitSpawner>();
    registry.Register<Warrior>();
    registry.Register<Defence>();
    registry.Register<CombinedMeshProxyRuntimeBuilder>();
    registry.Register<CombinedMeshProxy>();
    registry.Register<DestructionBody>();
    // No include above carries this class's name; it comes in through one of the other headers, so
    // take care when trimming the destruction includes.
    registry.Register<DestructionPiece>();
    registry.Register<DestructionBodyKinematic>();
    registry.Register<DestructionCluster>();
    registry.Register<DestructionManager>();
    registry.Register<DestructionOpenList>();
    registry.Register<PlayerCastleDebris>();
    registry.Register<DestructionExplosion>();
    // The full path is needed. Inside this namespace the plain name Unit means the class
    // registered above, whereas WarriorSummoner lives in a namespace that is also called Unit,
    // under Thornvale::Bowfolk.
    registry.Register<Thornvale::Bowfolk::Unit::WarriorSummoner>();
    registry.Register<Armies::BattleGroupsConfig>();
    registry.Register<NavMeshService>();
    registry.Register<NavMeshWarrior>();
    // Status effects and the unit-damaging blasts.
    registry.Register<Skeleton>();
    registry.Register<Explosion>();
    registry.Register<ArrowExplosion>();
    registry.Register<SnowballExplosion>();
    // The axe, hammer and stone classes sit in the nested Gameplay namespace, so they need the
    // prefix; the explosions around them are directly in Bowfolk and do without it.
    registry.Register<Gameplay::AxeExplosion>();
    registry.Register<Gameplay::AxeTrigger>();
    registry.Register<Gameplay::HammerExplosion>();
    registry.Register<Gameplay::StoneTrigger>();
    registry.Register<MagicExplosion>();
    registry.Register<ExplosiveCollision>();
    // The booster chest and the hero cage the enemy side stands on the field.
    registry.Register<Chest>();
    registry.Register<HeroCage>();
}

}  // namespace Bowfolk
