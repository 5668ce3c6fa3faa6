#pragma once
#include <string>
#include <vector>

#include "engine/datetime/time_span.h"
#include "engine/routines/task.h"

namespace Thornvale::Configs {

// Brings remote config values: started early in the start-up, collected a few steps later.
class IConfigFetcher {
public:
    virtual ~IConfigFetcher() = default;
    // Starts asking for fresh values; returns at once.
    virtual void StartFetching(Engine::TimeSpan fetchLimitTime) = 0;
    // Waits for the fetch or its time limit, whichever comes first, and makes the values active.
    virtual Engine::Task<void> StopFetchingAndApply() = 0;
    virtual std::vector<std::string> GetKeys() = 0;
    virtual std::string GetValue(const std::string& key) = 0;
};

// The config pipeline: fetches, fills every config and caches what it applied.
class IConfigPipeline : public IConfigFetcher {};

// Fired once the start-up has applied the fetched configs.
struct ConfigsApplied {};

}  // namespace Thornvale::Configs
