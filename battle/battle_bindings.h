#pragma once

namespace Engine {
class DiContainer;
}

namespace Bowfolk {

// The battle's bindings, one function per row of the game's composition root. The project-wide
// ones go in the project container; BindAbilityObserver goes in the battle scene's.

// ShootTesterService, single, as itself.
void BindShootTesterService(Engine::DiContainer& container);
// ProjectilePool, single, as itself and its interfaces.
void BindProjectilePool(Engine::DiContainer& container);
// PlayerCastleHolder, single, as itself and its interfaces.
void BindPlayerCastleHolder(Engine::DiContainer& container);
// ThemeHolder, single, as itself and its interfaces.
void BindThemeHolder(Engine::DiContainer& container);
// LevelController, single, as itself.
void BindLevelController(Engine::DiContainer& container);
// LevelCollection, the settings asset "Settings/LevelCollection" (also as ILevelCollection),
// with every pack given its levels config.
void BindLevelCollection(Engine::DiContainer& container);
// TutorialsSettings, the settings asset "Settings/TutorialsSettings".
void BindTutorialsSettings(Engine::DiContainer& container);
// LevelLoader, single, as itself; and the real level-loading step of the start-up sequence.
void BindLevelLoader(Engine::DiContainer& container);
// PlayerAbilityCollection, the run's shared collection read from "Settings/PlayerAbilityCollection"
// (its abilities live as long as the world).
void BindPlayerAbilityCollection(Engine::DiContainer& container);
// AbilityObserver, single, as itself and its interfaces (battle scene), and what it reaches
// through its interfaces: the PlayerController's turns, the open battle screen's ability buttons
// and the battle its abilities act on (the player's services, the side and the Level).
void BindAbilityObserver(Engine::DiContainer& container);
// The providers of the battle scene's Level: as Level, and as what the menu's play button starts.
void BindLevelProvider(Engine::DiContainer& container);
// LevelPresentationController, single, as itself (battle scene).
void BindLevelPresentationController(Engine::DiContainer& container);
// The volley runner of the battle scene, one per scene (its row in the scene installer), and the
// view limits it takes from the scene's PlayerController and AIController.
void BindBarrageController(Engine::DiContainer& container);
// PlayerShootService, single, as itself and disposable (battle scene).
void BindPlayerShootService(Engine::DiContainer& container);
// UnitsBoostService, single, as itself (battle scene).
void BindUnitsBoostService(Engine::DiContainer& container);
// PlayerGameplayData, the settings asset "Settings/PlayerGameplayData" (project).
void BindPlayerGameplayData(Engine::DiContainer& container);
// ShootTutorialSettings, the settings asset "Settings/ShootTutorialSettings" (battle scene).
void BindShootTutorialSettings(Engine::DiContainer& container);
// The enemy's volley service, single, as itself (battle scene).
void BindAIShootService(Engine::DiContainer& container);
// PlayerHeroesService, single, as itself (battle scene).
void BindPlayerHeroesService(Engine::DiContainer& container);
// GodUnitsService, single, as itself (battle scene).
void BindGodUnitsService(Engine::DiContainer& container);
// The enemy's army service, single, as itself and as the army its summoners call into (battle scene).
void BindAIArmyService(Engine::DiContainer& container);
// The battle's power figures, single, as itself (battle scene).
void BindPowerData(Engine::DiContainer& container);
// EnemyShootSettings, the settings asset "Settings/EnemyShootSettings" (battle scene).
void BindEnemyShootSettings(Engine::DiContainer& container);
// PeekSettings, the settings asset "Settings/PeekSettings" (battle scene).
void BindPeekSettings(Engine::DiContainer& container);
// BattleArmiesController, single, as itself, made when the scene starts (battle scene).
void BindBattleArmiesController(Engine::DiContainer& container);
// ExplosionBricksSettings, the settings asset "Settings/ExplosionBricksSettings" (battle scene).
void BindExplosionBricksSettings(Engine::DiContainer& container);

}  // namespace Bowfolk
