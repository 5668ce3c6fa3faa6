/*
 * Builds the two lists of types through which the game's own configs and settings become known to
 * whoever loads them. Each function fills a fresh registry with chained Register calls and returns
 * it by value, so the two lists share no state and asking again gives an equal list. No values are
 * read here; a class takes part only by having a row.
 */
#include "persistence/game_configs/game_config_types.h"

#include "persistence/game_configs/abilities_config.h"
#include "persistence/game_configs/abilities_settings_config.h"
#include "persistence/game_configs/ads_config.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/debug_config.h"
#include "persistence/game_configs/force_update_config.h"
#include "persistence/game_configs/free_reward_config.h"
#include "persistence/game_configs/gear_upgrade_bar_config.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_configs/hero_cage_config.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_configs/levels_config.h"
#include "persistence/game_configs/offers_config.h"
#include "persistence/game_configs/projectile_pool_settings.h"
#include "persistence/game_configs/proposal_config.h"
#include "persistence/game_configs/special_complete_level_events.h"
#include "persistence/game_configs/slingshot_game_config.h"

namespace Thornvale::Bowfolk {

Configs::ConfigTypeRegistry GameConfigTypes() {
    namespace Levels = ::Bowfolk::Levels::Configs;
    Configs::ConfigTypeRegistry types;
    // Each level pack is its own type with its own type name, though all four have the same shape,
    // so another pack needs both a class and a row. DebugConfig is the one row that names a second
    // type.
    types.Register<OffersConfig>()
        .Register<ProposalConfig>()
        .Register<DebugConfig, ::Bowfolk::IDebugSwitches>()
        .Register<SpecialCompleteLevelEvents>()
        .Register<::Bowfolk::FreeRewardConfig>()
        .Register<::Bowfolk::GearUpgradeBarConfig>()
        .Register<Levels::LevelsConfig1>()
        .Register<Levels::LevelsConfig2>()
        .Register<Levels::LevelsConfig3>()
        .Register<Levels::LevelsConfig4>()
        .Register<::Abilities::AbilitiesSettingsConfig>()
        .Register<BalanceConfig>()
        .Register<AbilitiesConfig>()
        .Register<HeroCage::HeroCageConfig>()
        .Register<::Thornvale::ForceUpdate::ForceUpdateConfig>()
        .Register<::Thornvale::Ads::AdsConfig>()
        .Register<::SlingshotGame::SlingshotGameConfig>();
    return types;
}

Settings::SettingsTypeRegistry GameSettingsTypes() {
    Settings::SettingsTypeRegistry types;
    // Only classes derived from TypedSettings have rows here. GameTimersSettings and
    // IslandsCollection do not derive from it and carry an asset name instead.
    types.Register<::Bowfolk::Settings::HeroesSettings>()
        .Register<::Bowfolk::Settings::ProjectilePoolSettings>()
        .Register<GodAssetsCollection>();
    return types;
}

}  // namespace Thornvale::Bowfolk
