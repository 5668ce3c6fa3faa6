/*
 * Gives each config its values at start-up, trying the fetched value, then the cached one, then
 * leaving what the config already holds. Inject must run first; StartFetching then begins the
 * fetch, and StopFetchingAndApply ends it, copies the fetched values into configsData, fills the
 * configs one by one and saves the cache. GetKeys and GetValue read the same configsData, so they
 * have nothing to show before that copy. With no fetcher, or with the switch off, configs are
 * marked applied without being filled, from the cache or otherwise.
 */
#include "persistence/configs/config_pipeline.h"

#include <exception>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"

namespace Thornvale::Configs {

// Fetcher and DataFactory are looked up with TryGet and tested for null before use. Filler and
// Cache are used without such a test, so they must be set before configs are applied.
void ConfigPipeline::Inject(Engine::Injector& injector) {
    ConfigsInstances = injector.GetAll<IConfig>();
    Fetcher = injector.TryGet<IConfigFetcher>();
    FetcherAvailability = injector.Get<Availability::FetcherAvailability>();
    Filler = injector.Get<IConfigFiller>();
    Cache = injector.Get<Cache::IConfigCache>();
    DataFactory = injector.TryGet<Cache::ConfigDataFactory>();
}

void ConfigPipeline::StartFetching(Engine::TimeSpan fetchLimitTime) {
    if (Fetcher && FetcherAvailability && FetcherAvailability->IsAvailable()) {
        try {
            Fetcher->StartFetching(fetchLimitTime);
        } catch (const std::exception& e) {
            // A failed start is only logged; StopFetchingAndApply still runs its course and can
            // fall back to the cache.
            Engine::Log::Error("[ConfigPipeline] Remote configs fetch could not start: {}", e.what());
        }
        return;
    }
    Engine::Log::Info("Remote configs fetch is disabled");
}

Engine::Task<void> ConfigPipeline::StopFetchingAndApply() {
    // The switch is read again here, separately from the check in StartFetching.
    if (!Fetcher || !FetcherAvailability || !FetcherAvailability->IsAvailable()) {
        MarkAllApplied();
        co_return;
    }
    try {
        Engine::Task<void> activation = Fetcher->StopFetchingAndApply();
        co_await activation;
    } catch (...) {
        // Whatever the service holds now is still read; configs without a value use the cache.
        Engine::Log::Error("[ConfigPipeline] Remote configs could not be activated: {}",
                           Engine::DescribeException(std::current_exception()));
    }
    ReadRemoteValues();

    std::string summary;
    for (const auto& config : ConfigsInstances) {
        if (!config) continue;
        // Each config is filled and marked before the next one is touched, so a handler of the
        // applied event can still see later configs unfilled.
        const char* source = ApplyOne(*config);
        try {
            config->MarkApplied();
        } catch (const std::exception& e) {
            // The config keeps its values and its place in the summary even when a handler throws.
            Engine::Log::Error("[ConfigPipeline] {}: a handler of its applied event failed: {}",
                               config->Name(), e.what());
        }
        if (!summary.empty()) summary += ", ";
        summary += config->Name() + " (" + source + ")";
    }
    try {
        // One save after the loop covers the values ApplyOne added; a failure to save does not
        // undo what the configs took.
        Cache->Save();
    } catch (const std::exception& e) {
        Engine::Log::Error("[ConfigPipeline] The config cache could not be saved: {}", e.what());
    }
    Engine::Log::Info("[ConfigPipeline] Configs applied: {}", summary);
}

void ConfigPipeline::ReadRemoteValues() {
    try {
        // Values are stored one at a time, so when a read throws, the keys read before it stay
        // usable.
        for (const std::string& key : Fetcher->GetKeys()) configsData[key] = Fetcher->GetValue(key);
    } catch (const std::exception& e) {
        Engine::Log::Error("[ConfigPipeline] Remote config values could not be read: {}", e.what());
    }
}

// Returns the name of the source that worked. A failure at one source is logged and the next one
// is tried.
const char* ConfigPipeline::ApplyOne(IConfig& config) {
    const std::string& name = config.Name();
    const auto remote = configsData.find(name);
    // An empty remote value counts as none and goes to the cache without an error line.
    if (remote != configsData.end() && !remote->second.empty()) {
        try {
            // The meta part is checked first, so a value the cache would refuse is not applied.
            if (DataFactory) DataFactory->Create(remote->second);
            Filler->Fill(remote->second, config);
            // Added only after Fill has succeeded, so a value that can not be applied does not
            // replace the cached one the fallback below reads.
            Cache->Add(name, remote->second);
            return "remote";
        } catch (const std::exception& e) {
            Engine::Log::Error(
                "[ConfigPipeline] {}: the remote value could not be applied ({}); using the cached value",
                name, e.what());
        }
    }
    std::string cached;
    if (Cache->TryGet(name, cached)) {
        try {
            Filler->Fill(cached, config);
            return "cache";
        } catch (const std::exception& e) {
            Engine::Log::Error(
                "[ConfigPipeline] {}: the cached value could not be applied ({}); keeping the asset's values",
                name, e.what());
        }
    }
    return "asset";
}

void ConfigPipeline::MarkAllApplied() {
    for (const auto& config : ConfigsInstances) {
        if (!config) continue;
        try {
            config->MarkApplied();
        } catch (const std::exception& e) {
            Engine::Log::Error("[ConfigPipeline] {}: a handler of its applied event failed: {}",
                               config->Name(), e.what());
        }
    }
}

// The keys come out in sorted order, since configsData is a std::map, and include those that match
// no config.
std::vector<std::string> ConfigPipeline::GetKeys() {
    std::vector<std::string> keys;
    keys.reserve(configsData.size());
    for (const auto& [key, value] : configsData) keys.push_back(key);
    return keys;
}

std::string ConfigPipeline::GetValue(const std::string& key) {
    const auto it = configsData.find(key);
    if (it != configsData.end()) return it->second;
    Engine::Log::Error("[ConfigPipeline] No remote config value was read under '{}'", key);
    return {};
}

}  // namespace Thornvale::Configs
