#pragma once
#include <string>
#include <string_view>
#include <utility>

namespace Thornvale::Configs::Cache {

// The kinds of cache entry there are.
struct ConfigMetaType {
    static constexpr std::string_view Forever = "forever";
};

// What the cache knows about an entry beyond its value: how long it lives (always for ever).
class ConfigMeta {
public:
    const std::string& Type() const { return type_; }

private:
    std::string type_{ConfigMetaType::Forever};
};

// One cached config: its remote JSON text without the meta part, and the meta.
class ConfigData {
public:
    ConfigData(std::string value, ConfigMeta meta) : value_(std::move(value)), meta_(std::move(meta)) {}
    const std::string& Value() const { return value_; }
    const ConfigMeta& Meta() const { return meta_; }

private:
    std::string value_;
    ConfigMeta meta_;
};

}  // namespace Thornvale::Configs::Cache
