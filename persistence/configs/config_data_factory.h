#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "persistence/configs/config_data.h"

namespace Thornvale::Configs::Cache {

// A remote value whose "_meta" part can not be taken apart.
class ConfigMetaError : public std::runtime_error {
public:
    explicit ConfigMetaError(const std::string& message) : std::runtime_error(message) {}
};

// Splits a remote value into the config's JSON and its meta annotation: the service sends a
// config object followed by "_meta:" and a meta object.
class ConfigDataFactory {
public:
    static constexpr std::string_view MetaProperty = "_meta";

    // The entry for a remote value; throws ConfigMetaError when "_meta" has no complete
    // object after it.
    ConfigData Create(const std::string& raw) const;
    ConfigData SplitConfigAndMeta(const std::string& config, size_t index) const;
    ConfigMeta DeserializeMeta(const std::string& metaString) const;
};

}  // namespace Thornvale::Configs::Cache
