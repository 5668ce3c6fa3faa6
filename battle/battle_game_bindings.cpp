/*
 * Hands the framework's BowfolkBindings table one bind function for each row the battle layer
 * fills; the functions are only passed on here, not called, so this step builds no battle object
 * itself.
 */
#include "battle/battle_game_bindings.h"

#include "battle/battle_bindings.h"
#include "battle/level/level_service_installer.h"
#include "framework/game/bowfolk_bindings.h"

namespace Bowfolk {

void RegisterBattleGameBindings() {
    using Row = BowfolkBinding;
    BowfolkBindings::Provide(Row::ShootTesterService, &BindShootTesterService);
    BowfolkBindings::Provide(Row::ProjectilePool, &BindProjectilePool);
    BowfolkBindings::Provide(Row::PlayerCastleHolder, &BindPlayerCastleHolder);
    BowfolkBindings::Provide(Row::ThemeHolder, &BindThemeHolder);
    BowfolkBindings::Provide(Row::LevelController, &BindLevelController);
    BowfolkBindings::Provide(Row::LevelService, &BindLevelService);
    BowfolkBindings::Provide(Row::LevelCollection, &BindLevelCollection);
    BowfolkBindings::Provide(Row::TutorialsSettings, &BindTutorialsSettings);
    BowfolkBindings::Provide(Row::LevelLoader, &BindLevelLoader);
    // This row's callback receives the scene fields besides the container, but BindAbilityObserver
    // takes the container alone, so a small lambda drops the second argument.
    BowfolkBindings::Provide(MainSceneBinding::AbilityObserver,
                             [](Engine::DiContainer& container, const ISceneFields&) { BindAbilityObserver(container); });
}

}  // namespace Bowfolk
