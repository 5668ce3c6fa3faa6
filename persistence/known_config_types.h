#pragma once
#include "persistence/configs/config_type_registry.h"

namespace Thornvale::Configs {

// The config classes of the framework and the game that this layer defines.
ConfigTypeRegistry KnownConfigTypes();

}  // namespace Thornvale::Configs
