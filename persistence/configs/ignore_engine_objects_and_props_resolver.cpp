#include "persistence/configs/ignore_engine_objects_and_props_resolver.h"

#include "persistence/configs/config_json_values.h"

namespace Thornvale::Configs {

bool IgnoreEngineObjectsAndPropsResolver::IgnoresName(std::string_view member) const {
    for (const std::string& ignored : propsToIgnore_)
        if (Detail::EqualsIgnoringCase(ignored, member)) return true;
    return false;
}

}  // namespace Thornvale::Configs
