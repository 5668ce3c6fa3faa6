#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "persistence/configs/config_data.h"
#include "persistence/configs/config_data_factory.h"
#include "persistence/configs/iconfig_cache.h"

namespace Engine {
class Prefs;
}

namespace Thornvale::Configs::Cache {

// The config cache in the preferences entry "configs.cache": compact JSON of
// {"Cache": {<config name>: {"Value": <JSON text>, "Meta": {"Type": "forever"}}}}.
// Entries never expire; an entry stays until a new remote value for its name replaces it.
class ConfigCache final : public IConfigCache, public Engine::IInitializable {
public:
    static constexpr std::string_view Key = "configs.cache";

    ConfigCache() = default;
    ConfigCache(std::shared_ptr<ConfigDataFactory> dataFactory, std::shared_ptr<Engine::Prefs> prefs)
        : DataFactory(std::move(dataFactory)), prefs_(std::move(prefs)) {}
    void Inject(Engine::Injector& injector);

    // Loads the stored entry; one that does not parse counts as empty, with a warning.
    void Initialize() override;
    void Add(const std::string& key, const std::string& value) override;
    bool TryGet(const std::string& key, std::string& value) const override;
    // Writes the whole map; the preferences reach the disk whenever they are next saved.
    void Save() override;
    void Reset() override;

    const std::map<std::string, ConfigData>& entries() const { return cache_; }

    std::shared_ptr<ConfigDataFactory> DataFactory;

private:
    std::shared_ptr<Engine::Prefs> prefs_;
    std::map<std::string, ConfigData> cache_;
};

}  // namespace Thornvale::Configs::Cache
