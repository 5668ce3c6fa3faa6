#include "platform/analytics/analytics_stand_ins.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::Testing::ReadFile;
using Engine::Testing::TempDirectory;
using Engine::Testing::WriteFile;
using Platform::AnalyticsStandInSettings;

// Parses each line as a document of its own; parse throws on a malformed or blank line, which
// fails the calling test. The newline that ends the file adds no extra element. nlohmann::json
// sorts members by key, so the result can't show the order in which they were written.
std::vector<nlohmann::json> TraceLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

struct SettingsCase {
    const char* name;
    std::string asset;
    std::string overrides;  // analytics.json, absent when empty
    bool activates;
    int32_t frames;
    std::string conversion;
    size_t warnings;
};

TEST(AnalyticsStandInSettings, TheAssetThenAnalyticsJsonDecideAndABadDocumentIsOneWarningAndTheDefaults) {
    // A bad override is dropped whole, not member by member: in the wrong-kind row
    // appMetricaActivates is a valid false, yet true is expected because the frames beside it are
    // a string. A good override replaces only what it names, so the third row keeps the asset's 5
    // frames.
    const SettingsCase cases[] = {
        {"defaults", "", "", true, 2, "organic", 0},
        {"asset", R"({"appMetricaActivationFrames": 5})", "", true, 5, "organic", 0},
        {"analytics.json over the asset", R"({"appMetricaActivationFrames": 5})",
         R"({"appMetricaActivates": false, "appsFlyerConversionData": "non_organic"})", false, 5,
         "non_organic", 0},
        {"malformed analytics.json", "", R"({"appMetricaActivates": fal)", true, 2, "organic", 1},
        {"a member of the wrong kind", "",
         R"({"appMetricaActivates": false, "appMetricaActivationFrames": "2"})", true, 2, "organic", 1},
        {"negative frames", "", R"({"appMetricaActivationFrames": -1})", true, 2, "organic", 1},
        {"not an object", "", R"([1])", true, 2, "organic", 1},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory assets;
        TempDirectory data;
        // Made for every row, so a row without an asset differs only in the missing file.
        std::filesystem::create_directories(assets.path() / "Settings");
        if (!c.asset.empty()) WriteFile(assets.path() / "Settings/AnalyticsStandInSettings.json", c.asset);
        if (!c.overrides.empty()) WriteFile(data.path() / "analytics.json", c.overrides);
        Engine::AssetStore store(assets.path());
        // Begun after the store is built and just before Load, and anew for each row, so the
        // warnings counted belong to that one load.
        Engine::LogCapture capture;
        const AnalyticsStandInSettings settings = AnalyticsStandInSettings::Load(store, data.path());
        EXPECT_EQ(settings.appMetricaActivates, c.activates);
        EXPECT_EQ(settings.appMetricaActivationFrames, c.frames);
        EXPECT_EQ(settings.appsFlyerConversionData, c.conversion);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), c.warnings);
    }
}

TEST(AppMetricaStandIn, ActivatesTheConfiguredFramesLaterTracesEventsTypedAndNeverTheKey) {
    TempDirectory data;
    Engine::World world;
    Platform::AppMetricaStandIn sdk(world, AnalyticsStandInSettings{}, data.path());
    Platform::AppMetricaConfig config;
    config.apiKey = "secret-api-key";
    // The default is 2 frames: the first Step below leaves the SDK unactivated and the second
    // turns it on. No Tick is needed, unlike for the other two SDKs here.
    sdk.Activate(config);
    EXPECT_FALSE(sdk.IsActivated());
    world.Step(1);
    EXPECT_FALSE(sdk.IsActivated());
    world.Step(1);
    EXPECT_TRUE(sdk.IsActivated());
    sdk.ReportEvent("ab_group", R"({"playtime": 1.5, "payer": 0, "ab_group": "E1:a"})");
    sdk.SendEventsBuffer();
    const std::string text = ReadFile(data / "trace/appmetrica.jsonl");
    // Checks the whole text, since the "<set>" test below covers only the apiKey member of the
    // first line.
    EXPECT_EQ(text.find("secret-api-key"), std::string::npos);
    const auto lines = TraceLines(data / "trace/appmetrica.jsonl");
    // An assertion that stops the test, because the indexing below would run past the end of a
    // shorter vector.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "Activate");
    EXPECT_EQ(lines[0]["apiKey"], "<set>");
    EXPECT_EQ(lines[1]["call"], "Activated");
    EXPECT_EQ(lines[2]["event"], "ab_group");
    // The parameters arrive as JSON text and must keep their number kinds: 1.5 stays a float and 0
    // stays an integer. A trace that turned every number into a double would write 0.0 and fail
    // the next check.
    EXPECT_TRUE(lines[2]["parameters"]["playtime"].is_number_float());
    EXPECT_TRUE(lines[2]["parameters"]["payer"].is_number_integer());
    EXPECT_EQ(lines[3]["call"], "SendEventsBuffer");
}

TEST(AppMetricaStandIn, ThatNeverActivatesStaysUnactivated) {
    Engine::World world;
    AnalyticsStandInSettings settings;
    settings.appMetricaActivates = false;
    Platform::AppMetricaStandIn sdk(world, settings, {});
    sdk.Activate({});
    // Far more than the 2 frames after which default settings would have activated.
    world.Step(100);
    EXPECT_FALSE(sdk.IsActivated());
}

TEST(AppsFlyerStandIn, TheConversionDataComesAtTheNextFrameAndTheKeysAreOnlySaidToBeSetOrEmpty) {
    TempDirectory data;
    Engine::World world;
    Platform::AppsFlyerStandIn sdk(world, AnalyticsStandInSettings{}, data.path());
    std::vector<std::string> heard;
    Platform::AppsFlyerConversionListener listener;
    listener.onConversionDataSuccess = [&](const std::string& text) { heard.push_back(text); };
    sdk.initSDK("dev-key", "", listener);
    sdk.startSDK();
    // A caller may still be setting itself up when startSDK returns, so the listener must not run
    // inside either call; the Tick below delivers the data.
    EXPECT_TRUE(heard.empty()) << "never inside the call";
    sdk.Tick();
    // The configured word is wrapped as JSON under af_status, so the default "organic" reaches the
    // listener as text it has to parse.
    EXPECT_EQ(heard, std::vector<std::string>{R"({"af_status":"organic"})"});
    const auto lines = TraceLines(data / "trace/appsflyer.jsonl");
    // Only a lower bound, as the checks below depend on nothing but the first line, the one for
    // initSDK.
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0]["devKey"], "<set>");
    EXPECT_EQ(lines[0]["appId"], "<empty>");
    EXPECT_EQ(ReadFile(data / "trace/appsflyer.jsonl").find("dev-key"), std::string::npos);
}

TEST(FacebookStandIn, InitCompletesAFrameLaterAndEventsKeepTheirKinds) {
    TempDirectory data;
    Engine::World world;
    Platform::FacebookStandIn sdk(world, AnalyticsStandInSettings{}, data.path());
    int completed = 0;
    sdk.Init([&] { ++completed; });
    // This Tick falls in the same frame as Init and must not complete it. Completion takes a world
    // step followed by a Tick, in that order.
    sdk.Tick();
    EXPECT_EQ(completed, 0);
    world.Step(1);
    sdk.Tick();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sdk.IsInitialized());
    // One int32_t and one float go in, to show that the trace keeps 3 an integer and 0.5 a float.
    // The event is the third and last line.
    sdk.LogAppEvent("level_start", std::nullopt,
                    Platform::FacebookParameters{{"level", int32_t{3}}, {"t", 0.5f}});
    const auto lines = TraceLines(data / "trace/facebook.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[2]["parameters"]["level"].is_number_integer());
    EXPECT_TRUE(lines[2]["parameters"]["t"].is_number_float());
}

}  // namespace

namespace {

TEST(AppsFlyerStandIn, AdRevenueIsTracedWithItsParametersInOrderAndTheUninstallTokenOnlyAsSet) {
    TempDirectory data;
    Engine::World world;
    Platform::AppsFlyerStandIn sdk(world, AnalyticsStandInSettings{}, data.path());
    // Called without initSDK or startSDK; the revenue line is still written, and the count of two
    // below shows that nothing else comes before it.
    sdk.logAdRevenue({"TestNetwork", Platform::MediationNetwork::ApplovinMax, "USD", 0.012},
                     {{"country", "US"}, {"ad_unit", "unit"}, {"ad_type", "Rewarded"}, {"placement", "p"}});
    sdk.updateServerUninstallToken("secret-device-token");
    EXPECT_EQ(ReadFile(data / "trace/appsflyer.jsonl").find("secret-device-token"), std::string::npos);
    const auto lines = TraceLines(data / "trace/appsflyer.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "logAdRevenue");
    EXPECT_EQ(lines[0]["monetizationNetwork"], "TestNetwork");
    EXPECT_EQ(lines[0]["mediationNetwork"], "ApplovinMax");
    EXPECT_EQ(lines[0]["revenue"], 0.012);
    // Searches the raw text because TraceLines would lose the order: sorted by key, ad_type would
    // come first, while the caller gave country first.
    EXPECT_NE(
        ReadFile(data / "trace/appsflyer.jsonl")
            .find(
                R"("additionalParameters":{"country":"US","ad_unit":"unit","ad_type":"Rewarded","placement":"p"})"),
        std::string::npos)
        << "in the order given";
    EXPECT_EQ(lines[1]["call"], "updateServerUninstallToken");
    EXPECT_EQ(lines[1]["token"], "<set>");
}

}  // namespace
