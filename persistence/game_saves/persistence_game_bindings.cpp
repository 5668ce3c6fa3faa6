/*
 * Hands the installer's binding table a callback for each row this layer owns. Nothing is bound
 * while this function runs through the rows; a callback does its binding only when it is called
 * with a container. The lambdas capture nothing, so the container they are given is the only state
 * they work on.
 */
#include "persistence/game_saves/persistence_game_bindings.h"

#include <string>

#include "engine/di/di_container.h"
#include "framework/commands/binder_extensions.h"
#include "framework/game/bowfolk_bindings.h"
#include "framework/game/bowfolk_installer.h"
#include "persistence/game_configs/game_timers_settings.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_configs/islands_collection.h"
#include "persistence/game_configs/projectile_pool_settings.h"
#include "persistence/game_saves/game_saves_installer.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Bowfolk {

void RegisterPersistenceGameBindings() {
    using Row = ::Bowfolk::BowfolkBinding;
    using ::Bowfolk::BowfolkBindings;
    using ::Bowfolk::BowfolkInstaller;
    BowfolkBindings::Provide(Row::GameTimersSettings, [](Engine::DiContainer& container) {
        // The settings path comes from the installer, so this row and the islands row read from
        // the same place. The rows that go through BindSettingsInstance name only their type and
        // leave the source to that helper.
        Core::FromResourceSettings(container.Bind<::Bowfolk::Settings::GameTimersSettings>(),
                                   BowfolkInstaller::SettingsPath);
    });
    BowfolkBindings::Provide(Row::HeroesSettings, [](Engine::DiContainer& container) {
        Settings::BindSettingsInstance<::Bowfolk::Settings::HeroesSettings>(container);
    });
    BowfolkBindings::Provide(Row::ProjectilePoolSettings, [](Engine::DiContainer& container) {
        Settings::BindSettingsInstance<::Bowfolk::Settings::ProjectilePoolSettings>(container);
    });
    BowfolkBindings::Provide(Row::IslandsCollection, [](Engine::DiContainer& container) {
        Core::FromResourceSettings(container.Bind<::Bowfolk::Islands::IslandsCollection>(),
                                   BowfolkInstaller::SettingsPath);
    });
    BowfolkBindings::Provide(Row::GodAssetsCollection, [](Engine::DiContainer& container) {
        Settings::BindSettingsInstance<GodAssetsCollection>(container);
    });
    // The save rows pass the functions themselves, so their signatures must keep fitting the
    // callback that Provide takes.
    BowfolkBindings::Provide(Row::SaveComponents, &Save::BindGameSaveComponents);
    BowfolkBindings::Provide(Row::PlayerProfiler, &Save::BindPlayerProfiler);
}

}  // namespace Thornvale::Bowfolk
