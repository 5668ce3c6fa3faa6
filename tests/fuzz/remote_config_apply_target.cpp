// The input is the remote value of one config; the pipeline applies it as at start-up (its meta
// checked, the config filled, the value cached), then a second start reads the cache it left.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/task_completion_source.h"
#include "persistence/configs/config_cache.h"
#include "persistence/configs/config_pipeline.h"
#include "persistence/configs/config_value_converters.h"
#include "persistence/configs/json_config_filler.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/persistence/configs/sample_configs.h"

namespace {

using namespace Thornvale::Configs;

// Serves one value under the config's name, already activated.
class OneValueFetcher final : public IConfigFetcher {
public:
    void StartFetching(Engine::TimeSpan) override {}
    Engine::Task<void> StopFetchingAndApply() override { return Engine::Task<void>::CompletedTask(); }
    std::vector<std::string> GetKeys() override { return {"SampleConfig"}; }
    std::string GetValue(const std::string&) override { return value; }
    std::string value;
};

const std::filesystem::path& Folder() {
    // Made on first use and removed with its files when the program ends.
    static const Engine::Testing::TempDirectory folder("bowfolk-fuzz-remote");
    return folder.path();
}

// One start: the pipeline over a fresh config, reading and leaving the cache in `prefs`.
void Start(const std::shared_ptr<Engine::Prefs>& prefs, const std::string* remote) {
    auto registry = std::make_shared<Configurator::ConfigsConfigurator<JsonConverter>>();
    for (auto& converter : CreateValueConverters()) registry->RegisterConverter(converter);
    auto factory = std::make_shared<Cache::ConfigDataFactory>();
    auto cache = std::make_shared<Cache::ConfigCache>(factory, prefs);
    cache->Initialize();
    auto sample = std::make_shared<ConfigsTesting::SampleConfig>();
    sample->SetName("SampleConfig");
    auto fetcher = std::make_shared<OneValueFetcher>();
    if (remote) fetcher->value = *remote;
    ConfigPipeline pipeline;
    pipeline.ConfigsInstances = {sample};
    pipeline.Fetcher = fetcher;
    pipeline.FetcherAvailability = std::make_shared<Availability::FetcherAvailability>(prefs);
    pipeline.Filler = std::make_shared<JsonConfigFiller>(registry);
    pipeline.Cache = cache;
    pipeline.DataFactory = factory;
    Engine::Task<void> apply = pipeline.StopFetchingAndApply();
    // The start-up must never stall on a value, whatever it holds.
    if (!apply.IsCompletedSuccessfully()) abort();
}

}  // namespace

namespace FuzzTargets {

void RemoteConfigApply(Input data) {
    const std::filesystem::path file = Folder() / "prefs.json";
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    auto prefs = std::make_shared<Engine::Prefs>(file);
    const std::string remote(reinterpret_cast<const char*>(data.data()), data.size());
    Start(prefs, &remote);
    prefs->Save();
    // A value the first start applied and cached, the next one applies from the cache.
    Engine::LogCapture second;
    Start(std::make_shared<Engine::Prefs>(file), nullptr);
    if (second.Count(Engine::LogLevel::Error) != 0) abort();
}

}  // namespace FuzzTargets
