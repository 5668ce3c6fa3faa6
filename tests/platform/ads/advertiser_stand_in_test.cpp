#include "platform/ads/advertiser_stand_in.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/engine/io/not_regular_files.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::Testing::ReadFile;
using Engine::Testing::TempDirectory;
using Engine::Testing::WriteFile;
using Platform::AdShowOutcome;
using Platform::AdvertiserStandIn;
using Platform::AdvertiserStandInSettings;

// The settings asset and ads.json (absent when empty), and what the stand-in must answer.
struct SettingsCase {
    const char* name;
    std::string asset;
    std::string overrides;
    bool adsLoaded;
    AdShowOutcome result;
    float delaySeconds;
    size_t warnings;
};

TEST(AdvertiserStandInSettings, TheAssetThenAdsJsonDecideAndABadDocumentIsOneWarningAndChangesNothing) {
    const SettingsCase cases[] = {
        {"defaults", "", "", true, AdShowOutcome::Watched, 0.5f, 0},
        {"asset", R"({"adsLoaded": false, "result": "Closed", "delaySeconds": 2})", "", false,
         AdShowOutcome::Closed, 2.0f, 0},
        {"ads.json over the asset", R"({"result": "Closed", "delaySeconds": 2})", R"({"result": "Clicked"})",
         true, AdShowOutcome::Clicked, 2.0f, 0},
        {"malformed asset", R"({"adsLoaded": fals)", "", true, AdShowOutcome::Watched, 0.5f, 1},
        {"asset of the wrong kind", R"({"delaySeconds": 1, "adsLoaded": "yes"})", "", true,
         AdShowOutcome::Watched, 0.5f, 1},
        {"malformed ads.json", R"({"delaySeconds": 3})", R"([1, 2)", true, AdShowOutcome::Watched, 3.0f, 1},
        {"unknown result", "", R"({"result": "Skipped", "delaySeconds": 1})", true, AdShowOutcome::Watched,
         0.5f, 1},
        {"negative delay", "", R"({"delaySeconds": -1})", true, AdShowOutcome::Watched, 0.5f, 1},
        {"ads.json not an object", "", R"("off")", true, AdShowOutcome::Watched, 0.5f, 1},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory assets;
        TempDirectory data;
        std::filesystem::create_directories(assets.path() / "Settings");
        if (!c.asset.empty()) WriteFile(assets.path() / "Settings/AdvertiserStandInSettings.json", c.asset);
        if (!c.overrides.empty()) WriteFile(data.path() / "ads.json", c.overrides);
        Engine::AssetStore store(assets.path());
        Engine::LogCapture capture;
        const AdvertiserStandInSettings settings = AdvertiserStandIn::LoadSettings(store, data.path());
        EXPECT_EQ(settings.adsLoaded, c.adsLoaded);
        EXPECT_EQ(settings.result, c.result);
        EXPECT_FLOAT_EQ(settings.delaySeconds, c.delaySeconds);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), c.warnings);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    }
}

TEST(AdvertiserStandInSettings, AnAdsJsonThatIsNotARegularFileIsOneErrorAndTheDefaults) {
    for (const auto& [kind, make] : Engine::Testing::kNotRegularFiles) {
        SCOPED_TRACE(kind);
        TempDirectory assets;
        TempDirectory data;
        make(data.path() / "ads.json");
        Engine::AssetStore store(assets.path());
        Engine::LogCapture capture;
        const AdvertiserStandInSettings settings = AdvertiserStandIn::LoadSettings(store, data.path());
        EXPECT_EQ(settings.result, AdShowOutcome::Watched);
        ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(capture.ContainsFragment(
            Engine::LogLevel::Error,
            "[AdvertiserStandIn] Cannot read " + (data.path() / "ads.json").string()))
            << ::testing::PrintToString(capture.Lines(Engine::LogLevel::Error));
        EXPECT_TRUE(
            capture.ContainsFragment(Engine::LogLevel::Error, "the default advertiser settings apply"))
            << ::testing::PrintToString(capture.Lines(Engine::LogLevel::Error));
    }
}

class AdvertiserStandInTest : public ::testing::Test {
protected:
    AdvertiserStandIn Make(float delaySeconds, AdShowOutcome result = AdShowOutcome::Watched) {
        AdvertiserStandInSettings settings;
        settings.delaySeconds = delaySeconds;
        settings.result = result;
        return AdvertiserStandIn(world, settings, data.path());
    }
    Engine::World world;
    TempDirectory data;
};

TEST_F(AdvertiserStandInTest, AnAdvertisementEndsOnceAfterItsDelayCountedInFixedSteps) {
    struct Case {
        float delaySeconds;
        float fixedDelta;
        int steps;  // the fixed step in which it ends
        AdShowOutcome result;
    };
    const Case cases[] = {{0.5f, 0.02f, 25, AdShowOutcome::Closed},
                          {0.1f, 0.025f, 4, AdShowOutcome::Watched},
                          {1.0f, 0.033f, 31, AdShowOutcome::Clicked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delaySeconds);
        AdvertiserStandIn ads = Make(c.delaySeconds, c.result);
        world.time().SetFixedDeltaTime(c.fixedDelta);
        std::vector<AdShowOutcome> outcomes;
        ads.ShowRewarded("win_screen_double", [&](AdShowOutcome o) { outcomes.push_back(o); });
        // Frames without fixed steps (the stand-in is not in a container here) count nothing.
        for (int frame = 0; frame < 100; ++frame) world.Frame();
        for (int step = 1; step < c.steps; ++step) ads.FixedTick();
        EXPECT_TRUE(outcomes.empty());
        EXPECT_TRUE(ads.showing());
        ads.FixedTick();
        ads.FixedTick();
        EXPECT_EQ(outcomes, std::vector<AdShowOutcome>{c.result});
        EXPECT_FALSE(ads.showing());
    }
}

TEST_F(AdvertiserStandInTest, NothingLoadedOrAnotherShowingEndsAtOnceAsNotAvailable) {
    AdvertiserStandIn ads = Make(1.0f);
    std::vector<AdShowOutcome> outcomes;
    ads.ShowRewarded("a", [&](AdShowOutcome o) { outcomes.push_back(o); });
    ads.ShowInterstitial("b", [&](AdShowOutcome o) { outcomes.push_back(o); });
    ASSERT_EQ(outcomes, std::vector<AdShowOutcome>{AdShowOutcome::NotAvailable});

    AdvertiserStandIn none = Make(0.0f);
    std::vector<bool> changes;
    auto connection = none.LoadedChanged().Subscribe([&](bool loaded) { changes.push_back(loaded); });
    none.SetAdsLoaded(false);
    none.SetAdsLoaded(false);
    EXPECT_FALSE(none.IsRewardedLoaded());
    EXPECT_FALSE(none.IsInterstitialLoaded());
    std::optional<AdShowOutcome> outcome;
    none.ShowRewarded("c", [&](AdShowOutcome o) { outcome = o; });
    EXPECT_EQ(outcome, AdShowOutcome::NotAvailable);
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(AdvertiserStandInTest, EveryCallAndEveryEndIsALineOfTheTrace) {
    {
        AdvertiserStandIn ads = Make(0.0f, AdShowOutcome::Clicked);
        ads.ShowBanner(3);
        ads.ShowRewarded("skins_shop", nullptr);
        ads.HideBanner();
    }
    const std::string trace = ReadFile(data.path() / "trace" / "ads.jsonl");
    const char* expected[] = {
        R"("call":"ShowBanner","level":3)", R"("call":"Show","format":"rewarded","placement":"skins_shop")",
        R"("call":"Finished","format":"rewarded","placement":"skins_shop","result":"Clicked")",
        R"("call":"HideBanner")"};
    size_t at = 0;
    for (const char* line : expected) {
        const size_t found = trace.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << trace;
        at = found;
    }
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 4);
}

}  // namespace
