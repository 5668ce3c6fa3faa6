#include "persistence/configs/known_config_types.h"

#include "persistence/configs/features_config.h"
#include "persistence/settings/settings_config.h"

namespace Thornvale::Configs {

ConfigTypeRegistry KnownConfigTypes() {
    ConfigTypeRegistry types;
    types.Register<Bowfolk::FeaturesConfig>();
    types.Register<Settings::SettingsConfig>();
    return types;
}

}  // namespace Thornvale::Configs
