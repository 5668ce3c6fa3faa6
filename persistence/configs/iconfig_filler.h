#pragma once
#include <string>

#include "persistence/configs/iconfig.h"

namespace Thornvale::Configs {

// Turns config values into JSON text and back.
class IConfigFiller {
public:
    virtual ~IConfigFiller() = default;
    // Sets the config's members from the JSON text over its class's construction defaults;
    // throws ConfigFillError (the config is then unchanged) when the text does not apply.
    virtual void Fill(const std::string& value, IConfig& configToBeFilled) = 0;
    // The config as indented JSON text, for the debug view.
    virtual std::string Serialize(IConfig& configToBeSerialized) = 0;
};

}  // namespace Thornvale::Configs
