/*
 * Builds a fresh registry on each call from two config classes named here and the game's own list,
 * which is kept in GameConfigTypes.
 */
#include "persistence/known_config_types.h"

#include "persistence/configs/features_config.h"
#include "persistence/game_configs/game_config_types.h"
#include "persistence/settings/settings_config.h"

namespace Thornvale::Configs {

ConfigTypeRegistry KnownConfigTypes() {
    ConfigTypeRegistry types;
    types.Register<Bowfolk::FeaturesConfig>();
    types.Register<Settings::SettingsConfig>();
    types.AddAll(Bowfolk::GameConfigTypes());
    return types;
}

}  // namespace Thornvale::Configs
