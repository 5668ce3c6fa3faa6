/*
 * Drives ConfigPipeline with a fake fetcher and a real cache, filler and availability switch, and
 * checks where each config's values come from. The apply step waits for the fetcher, then tries
 * the remote value, then the cached one, and otherwise leaves the values the config object already
 * has. A good remote value is also written to the cache, while a bad one affects just its own
 * config. The fixture gives the objects distinct starting values, 20 and 30, which stand for the
 * asset's, so a number in a check tells which source was used.
 */
#include "persistence/configs/config_pipeline.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/routines/task_completion_source.h"
#include "persistence/configs/config_cache.h"
#include "persistence/configs/features_config.h"
#include "persistence/configs/json_config_filler.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/persistence/configs/sample_configs.h"

namespace {

using namespace Thornvale::Configs;
using Thornvale::Bowfolk::FeaturesConfig;

// A fetcher whose values and activation the test decides.
class FakeFetcher final : public IConfigFetcher {
public:
    // Records the limit in seconds, so a test can check both that fetching started and with which
    // limit.
    void StartFetching(Engine::TimeSpan limit) override { startedWith.push_back(limit.TotalSeconds()); }
    // The returned task stays open until a test completes activation, which lets tests hold the
    // pipeline in its wait or make the activation fail.
    Engine::Task<void> StopFetchingAndApply() override {
        ++stops;
        return activation.task();
    }
    std::vector<std::string> GetKeys() override {
        // Keys come out in alphabetical order because values is a std::map, so expected key lists
        // must be sorted.
        std::vector<std::string> keys;
        for (const auto& [key, value] : values) keys.push_back(key);
        return keys;
    }
    // Throws std::out_of_range for a key that is not in the map.
    std::string GetValue(const std::string& key) override { return values.at(key); }

    std::map<std::string, std::string> values;
    Engine::TaskCompletionSource<void> activation;
    std::vector<double> startedWith;
    int stops = 0;
};

class ConfigPipelineTest : public ::testing::Test {
protected:
    ConfigPipelineTest() {
        // The name is the key under which remote and cached values are looked up, so it must equal
        // the strings used in the tests.
        features->SetName("FeaturesConfig");
        features->ShopUnlockAtLevel = 20;  // the asset's value
        sample->SetName("SampleConfig");
        sample->Count = 30;
        cache->Initialize();
        // The pipeline is wired by hand through its public members. It gets the same cache and
        // factory objects that the tests inspect, so changes on either side are visible to both.
        pipeline.ConfigsInstances = {features, sample};
        pipeline.Fetcher = fetcher;
        pipeline.FetcherAvailability = availability;
        pipeline.Filler = std::make_shared<JsonConfigFiller>();
        pipeline.Cache = cache;
        pipeline.DataFactory = factory;
    }

    // Runs the apply step with the fetcher's activation already done.
    void Apply() {
        // Completed before the apply step starts, so the returned task is already finished and
        // needs no world or scheduler to run it.
        fetcher->activation.TrySetResult();
        Engine::Task<void> apply = pipeline.StopFetchingAndApply();
        ASSERT_TRUE(apply.IsCompletedSuccessfully());
    }
    // Returns an empty string when nothing is cached, since the result of TryGet is ignored.
    std::string Cached(const std::string& name) const {
        std::string value;
        cache->TryGet(name, value);
        return value;
    }

    // The order of these members matters: prefs needs dir, and cache and availability need prefs,
    // each in its own initializer.
    Engine::Testing::TempDirectory dir;
    Engine::LogCapture log;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    std::shared_ptr<Cache::ConfigDataFactory> factory = std::make_shared<Cache::ConfigDataFactory>();
    std::shared_ptr<Cache::ConfigCache> cache = std::make_shared<Cache::ConfigCache>(factory, prefs);
    std::shared_ptr<Availability::FetcherAvailability> availability =
        std::make_shared<Availability::FetcherAvailability>(prefs);
    std::shared_ptr<FakeFetcher> fetcher = std::make_shared<FakeFetcher>();
    std::shared_ptr<FeaturesConfig> features = std::make_shared<FeaturesConfig>();
    std::shared_ptr<ConfigsTesting::SampleConfig> sample = std::make_shared<ConfigsTesting::SampleConfig>();
    ConfigPipeline pipeline;
};

TEST_F(ConfigPipelineTest, ARemoteValueIsAppliedAndCachedAndTheOthersFallBackToTheCache) {
    // SampleConfig has no remote value below, so it should end at 7 from the cache and not at its
    // starting 30.
    cache->Add("SampleConfig", R"({"Count": 7})");
    fetcher->values = {{"FeaturesConfig", R"({"ShopUnlockAtLevel": 3})"}, {"Unused", "{}"}};
    pipeline.StartFetching(Engine::TimeSpan::FromSeconds(5));
    EXPECT_EQ(fetcher->startedWith, (std::vector<double>{5.0}));
    Apply();

    EXPECT_EQ(features->ShopUnlockAtLevel, 3);
    EXPECT_EQ(sample->Count, 7);
    EXPECT_TRUE(features->Applied());
    EXPECT_TRUE(sample->Applied());
    EXPECT_EQ(pipeline.GetKeys(), (std::vector<std::string>{"FeaturesConfig", "Unused"}));
    EXPECT_EQ(pipeline.GetValue("Unused"), "{}");
    const auto stored = nlohmann::json::parse(prefs->GetString("configs.cache"));
    // The cached text is the remote text unchanged, including the space after the colon.
    EXPECT_EQ(stored["Cache"]["FeaturesConfig"]["Value"], R"({"ShopUnlockAtLevel": 3})");
    EXPECT_EQ(stored["Cache"]["SampleConfig"]["Value"], R"({"Count": 7})");
    // A remote key that matches no config instance can be read through GetValue but is not cached.
    EXPECT_FALSE(stored["Cache"].contains("Unused"));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Info,
                     "[ConfigPipeline] Configs applied: FeaturesConfig (remote), SampleConfig (cache)"));
}

TEST_F(ConfigPipelineTest, AnEmptyRemoteValueCountsAsNoneAndKeysMatchExactly) {
    cache->Add("FeaturesConfig", R"({"ShopUnlockAtLevel": 8})");
    // The empty text must not count as a value, and "sampleconfig" must not match SampleConfig
    // because of its case.
    fetcher->values = {{"FeaturesConfig", ""}, {"sampleconfig", R"({"Count": 1})"}};
    Apply();
    EXPECT_EQ(features->ShopUnlockAtLevel, 8);
    // The empty remote value has not overwritten the good cached one.
    EXPECT_EQ(Cached("FeaturesConfig"), R"({"ShopUnlockAtLevel": 8})");
    EXPECT_EQ(sample->Count, 30);  // the asset's value: no remote value, nothing cached
}

TEST_F(ConfigPipelineTest, WithTheSwitchOffOrNoFetcherConfigsKeepTheirAssetValues) {
    // The cached 8 and the remote 3 both differ from the starting 20, so finding 20 below shows
    // that neither was used.
    cache->Add("FeaturesConfig", R"({"ShopUnlockAtLevel": 8})");
    fetcher->values = {{"FeaturesConfig", R"({"ShopUnlockAtLevel": 3})"}};
    struct Case {
        const char* name;
        bool switchOn;
        bool withFetcher;
    };
    for (const Case& c : {Case{"switch off", false, true}, Case{"no fetcher", true, false}}) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's lines; otherwise the "disabled" message of the first case
        // would satisfy the check in the second.
        log.Clear();
        availability->Toggle(c.switchOn);
        pipeline.Fetcher = c.withFetcher ? fetcher : nullptr;
        pipeline.StartFetching(Engine::TimeSpan::FromSeconds(5));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Remote configs fetch is disabled"));
        // Activation is never completed in this test, so a finished task shows that the pipeline
        // did not wait for the fetcher.
        Engine::Task<void> apply = pipeline.StopFetchingAndApply();
        ASSERT_TRUE(apply.IsCompletedSuccessfully());
        EXPECT_EQ(features->ShopUnlockAtLevel, 20);
        EXPECT_TRUE(features->Applied());
        EXPECT_TRUE(sample->Applied());
        // Add alone does not write to the prefs, and a disabled pipeline does not save, so the key
        // must be missing.
        EXPECT_FALSE(prefs->HasKey("configs.cache"));
    }
    EXPECT_TRUE(fetcher->startedWith.empty());
    EXPECT_EQ(fetcher->stops, 0);
}

TEST_F(ConfigPipelineTest, EachBadValueFallsBackOnItsOwnAndTheApplyStillCompletes) {
    auto other = std::make_shared<ConfigsTesting::SampleConfig>();
    other->SetName("OtherConfig");
    other->Count = 40;
    // Replaces the fixture's list so that a config with a good value comes after the two with bad
    // ones; a failure that stopped the loop would leave it at 40.
    pipeline.ConfigsInstances = {features, sample, other};
    cache->Add("FeaturesConfig", R"({"ShopUnlockAtLevel": 8})");
    fetcher->values = {
        {"FeaturesConfig", R"({"ShopUnlockAtLevel": "many"})"},  // wrong kind: the cached value
        {"SampleConfig", R"({"Count": 5}_meta:)"},               // bad meta, nothing cached: the asset's
        {"OtherConfig", R"({"Count": 6})"},                      // fine
    };
    Apply();

    EXPECT_EQ(features->ShopUnlockAtLevel, 8);
    EXPECT_EQ(sample->Count, 30);
    EXPECT_EQ(other->Count, 6);
    // Applied() belongs to Config and not to IConfig, hence the cast. A config that fell back must
    // be marked as applied too.
    for (const auto& config :
         {std::static_pointer_cast<IConfig>(features), std::static_pointer_cast<IConfig>(sample),
          std::static_pointer_cast<IConfig>(other)})
        EXPECT_TRUE(dynamic_cast<Config&>(*config).Applied()) << config->Name();
    // Text that could not be filled in must not replace the cached value; otherwise the next start
    // would have no good value to fall back on.
    EXPECT_EQ(Cached("FeaturesConfig"), R"({"ShopUnlockAtLevel": 8})");
    EXPECT_EQ(Cached("SampleConfig"), "");
    EXPECT_EQ(Cached("OtherConfig"), R"({"Count": 6})");
    // The cache is saved even though two of the three values failed.
    EXPECT_TRUE(prefs->HasKey("configs.cache"));
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error, "[ConfigPipeline] FeaturesConfig: the remote value"));
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error, "[ConfigPipeline] SampleConfig: the remote value"));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "Could not extract meta."));
}

TEST_F(ConfigPipelineTest, ABrokenCachedValueKeepsTheAssetValues) {
    // Add accepts this cut-off JSON because it has no meta marker; the error shows up when the
    // value is filled into the config.
    cache->Add("FeaturesConfig", R"({"ShopUnlockAtLevel": )");
    Apply();
    EXPECT_EQ(features->ShopUnlockAtLevel, 20);
    EXPECT_TRUE(features->Applied());
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error, "[ConfigPipeline] FeaturesConfig: the cached value"));
}

TEST_F(ConfigPipelineTest, AFailedActivationIsLoggedAndTheValuesTheFetcherHoldsAreStillApplied) {
    fetcher->values = {{"FeaturesConfig", R"({"ShopUnlockAtLevel": 2})"}};
    Engine::Task<void> apply = pipeline.StopFetchingAndApply();
    EXPECT_FALSE(apply.IsCompleted());  // waits for the fetcher
    // Ends the wait with an error. The apply task must still succeed: the error is logged and the
    // fetcher's value 2 is used.
    fetcher->activation.TrySetException(std::make_exception_ptr(std::runtime_error("activation failed")));
    ASSERT_TRUE(apply.IsCompletedSuccessfully());
    EXPECT_EQ(features->ShopUnlockAtLevel, 2);
    EXPECT_TRUE(features->Applied());
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "activation failed"));
}

TEST_F(ConfigPipelineTest, AKeyThatWasNotReadIsAnError) {
    Apply();
    // An unknown key gives an empty string and an error line, and no exception reaches the caller.
    EXPECT_EQ(pipeline.GetValue("Nothing"), "");
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[ConfigPipeline] No remote config value"));
}

}  // namespace
