/*
 * Holds remote config texts in a map and mirrors that map in one preferences string. Initialize
 * rebuilds the map from the string, Add and TryGet work on memory alone, and Save writes the map
 * back. An added value is therefore lost unless Save follows.
 */
#include "persistence/configs/config_cache.h"

#include <nlohmann/json.hpp>

#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Thornvale::Configs::Cache {

void ConfigCache::Inject(Engine::Injector& injector) {
    DataFactory = injector.Get<ConfigDataFactory>();
    prefs_ = injector.Get<Engine::Prefs>();
}

void ConfigCache::Initialize() {
    // Cleared before the checks, so each early return below leaves an empty cache rather than old
    // entries.
    cache_.clear();
    if (!prefs_ || !prefs_->HasKey(Key)) return;
    Engine::Json document;
    std::string error;
    if (!Engine::ParseJson(prefs_->GetString(Key), document, error)) {
        Engine::Log::Warning("[ConfigCache] The stored config cache does not parse ({}); starting empty",
                             error);
        return;
    }
    const auto cache = document.is_object() ? document.find("Cache") : document.end();
    if (cache == document.end() || !cache->is_object()) {
        Engine::Log::Warning("[ConfigCache] The stored config cache holds no \"Cache\" map; starting empty");
        return;
    }
    for (auto it = cache->begin(); it != cache->end(); ++it) {
        const auto value = it->is_object() ? it->find("Value") : it->end();
        if (value == it->end() || !value->is_string()) {
            Engine::Log::Warning("[ConfigCache] The cached entry of {} holds no value; skipped", it.key());
            continue;
        }
        // The text was split from its meta when it was added, so the factory is not needed here.
        // The stored "Meta" is not read.
        cache_.insert_or_assign(it.key(), ConfigData(value->get<std::string>(), ConfigMeta()));
    }
}

void ConfigCache::Add(const std::string& key, const std::string& value) {
    // With a factory, {"a":1}_meta:{"x":2} is stored as {"a":1}. If Create throws on a broken meta
    // part, the map is still untouched and the earlier entry stays.
    ConfigData data = DataFactory ? DataFactory->Create(value) : ConfigData(value, ConfigMeta());
    cache_.insert_or_assign(key, std::move(data));
}

bool ConfigCache::TryGet(const std::string& key, std::string& value) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) {
        // A miss empties the output, so the caller can not mistake its old text for a cached
        // value.
        value.clear();
        return false;
    }
    value = it->second.Value();
    return true;
}

void ConfigCache::Save() {
    if (!prefs_) return;
    Engine::Json entries = Engine::Json::object();
    for (const auto& [name, data] : cache_) {
        Engine::Json entry = Engine::Json::object();
        entry["Value"] = data.Value();
        entry["Meta"] = Engine::Json{{"Type", data.Meta().Type()}};
        entries[name] = std::move(entry);
    }
    Engine::Json document = Engine::Json::object();
    document["Cache"] = std::move(entries);
    prefs_->SetString(Key, Engine::DumpJson(document, -1));
}

void ConfigCache::Reset() {
    cache_.clear();
    // Saving the empty map overwrites the stored entries; otherwise the next Initialize would
    // bring them back.
    Save();
}

}  // namespace Thornvale::Configs::Cache
