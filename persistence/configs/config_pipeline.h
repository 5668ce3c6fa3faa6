#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/fwd.h"
#include "persistence/configs/config_data_factory.h"
#include "persistence/configs/fetcher_availability.h"
#include "persistence/configs/iconfig.h"
#include "persistence/configs/iconfig_cache.h"
#include "persistence/configs/iconfig_fetcher.h"
#include "persistence/configs/iconfig_filler.h"

namespace Thornvale::Configs {

// Fills every bound config at start-up from its remote value, else its cached value, else it
// keeps its asset's values; caches the remote values it applied. One config's bad value
// never stops the others: it is logged with the config's name and falls back.
class ConfigPipeline final : public IConfigPipeline {
public:
    ConfigPipeline() = default;
    void Inject(Engine::Injector& injector);

    // Asks the fetcher when there is one and the switch is on.
    void StartFetching(Engine::TimeSpan fetchLimitTime) override;
    // Completes once every config is marked applied and the cache is saved; never faults.
    Engine::Task<void> StopFetchingAndApply() override;
    std::vector<std::string> GetKeys() override;
    // The value read this start; the empty string (with an error line) for a key it lacks.
    std::string GetValue(const std::string& key) override;

    std::vector<std::shared_ptr<IConfig>> ConfigsInstances;
    std::shared_ptr<IConfigFetcher> Fetcher;  // none when no fetcher module is installed
    std::shared_ptr<Availability::FetcherAvailability> FetcherAvailability;
    std::shared_ptr<IConfigFiller> Filler;
    std::shared_ptr<Cache::IConfigCache> Cache;
    // Checks a remote value's meta part before the config takes the value (optional).
    std::shared_ptr<Cache::ConfigDataFactory> DataFactory;

private:
    void ReadRemoteValues();
    // Where the config's values came from, for the summary line.
    const char* ApplyOne(IConfig& config);
    void MarkAllApplied();

    std::map<std::string, std::string> configsData;
};

}  // namespace Thornvale::Configs
