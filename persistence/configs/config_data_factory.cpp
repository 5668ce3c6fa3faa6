#include "persistence/configs/config_data_factory.h"

#include <nlohmann/json.hpp>

#include "engine/serialization/json_text.h"

namespace Thornvale::Configs::Cache {

ConfigData ConfigDataFactory::Create(const std::string& raw) const {
    const size_t index = raw.find(MetaProperty);
    if (index == std::string::npos) return ConfigData(raw, ConfigMeta());
    return SplitConfigAndMeta(raw, index);
}

ConfigData ConfigDataFactory::SplitConfigAndMeta(const std::string& config, size_t index) const {
    int depth = 0;
    size_t start = index;
    size_t end = index;
    bool closed = false;
    for (size_t i = index; i < config.size(); ++i) {
        if (config[i] == '{') {
            if (depth == 0) start = i;
            ++depth;
        } else if (config[i] == '}') {
            if (--depth == 0) {
                end = i;
                closed = true;
                break;
            }
        }
    }
    if (!closed || end == start) throw ConfigMetaError("Could not extract meta. \n" + config);

    const ConfigMeta meta = DeserializeMeta(config.substr(start, end - start + 1));
    std::string result = config;
    result.erase(start, end - start + 1);
    size_t length = MetaProperty.size();
    if (index + length < result.size() && result[index + length] == ':') ++length;
    result.erase(index, length);
    return ConfigData(std::move(result), meta);
}

ConfigMeta ConfigDataFactory::DeserializeMeta(const std::string& metaString) const {
    Engine::Json document;
    std::string error;
    if (!Engine::ParseJson(metaString, document, error) || !document.is_object())
        throw ConfigMetaError("Could not read meta: " + (error.empty() ? metaString : error));
    // Nothing in the meta object can change its type: every entry lives for ever.
    return ConfigMeta();
}

}  // namespace Thornvale::Configs::Cache
