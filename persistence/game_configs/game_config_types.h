#pragma once
#include "persistence/configs/config_type_registry.h"
#include "persistence/settings/settings_type_registry.h"

namespace Thornvale::Bowfolk {

// The game's own config classes, for the config module to bind from "Configs/".
Configs::ConfigTypeRegistry GameConfigTypes();
// The game's own settings classes, for the settings loaders.
Settings::SettingsTypeRegistry GameSettingsTypes();

}  // namespace Thornvale::Bowfolk
