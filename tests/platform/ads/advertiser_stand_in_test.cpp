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
    // Counts the warnings expected from loading this one case. Errors are expected to be zero in
    // every case.
    size_t warnings;
};

TEST(AdvertiserStandInSettings, TheAssetThenAdsJsonDecideAndABadDocumentIsOneWarningAndChangesNothing) {
    // The documents are laid over the defaults one after the other, each as a whole or not at all.
    // With ads.json over the asset, the result becomes Clicked while the asset's delay of 2 stays.
    // In the asset of the wrong kind, delaySeconds 1 is valid by itself but is dropped with the
    // bad adsLoaded, so the delay remains 0.5. A malformed ads.json likewise leaves the asset's 3
    // in force.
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
        {"loads of the wrong kind", "", R"({"rewardedLoads": "fail:3", "delaySeconds": 1})", true,
         AdShowOutcome::Watched, 0.5f, 1},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory assets;
        TempDirectory data;
        std::filesystem::create_directories(assets.path() / "Settings");
        // An empty text means that no file is written, which is not the same as an empty file: a
        // missing document gives no warning.
        if (!c.asset.empty()) WriteFile(assets.path() / "Settings/AdvertiserStandInSettings.json", c.asset);
        if (!c.overrides.empty()) WriteFile(data.path() / "ads.json", c.overrides);
        Engine::AssetStore store(assets.path());
        // A new capture for each case keeps the warnings of one out of the count of the next.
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
        // Puts something other than a regular file at the path where ads.json is looked for.
        make(data.path() / "ads.json");
        Engine::AssetStore store(assets.path());
        Engine::LogCapture capture;
        const AdvertiserStandInSettings settings = AdvertiserStandIn::LoadSettings(store, data.path());
        EXPECT_EQ(settings.result, AdShowOutcome::Watched);
        // Exactly one error is required, so the two fragments looked for below must both stand in
        // that same line.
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

// Words of the grown members: a known word is kept, an unknown one is a warning and the default
// ("ok" for loads, "ask" for shows), and the rest of the document still applies.
TEST(AdvertiserStandInSettings, AnUnknownOutcomeWordIsOneWarningAndOkOrAsk) {
    struct Case {
        const char* name;
        std::string document;
        std::vector<std::string> rewardedLoads;
        std::string showOutcome;
        size_t warnings;
    };
    // Here a bad word costs only itself, unlike a bad result, which drops its whole document. In
    // the second case "fail:" has no code and "maybe" is unknown, so each becomes "ok" with its
    // own warning, while "never" keeps its third place and "watched" still applies.
    const Case cases[] = {
        {"known words",
         R"({"rewardedLoads": ["ok", "fail:204", "never"], "showOutcome": "closed_early"})",
         {"ok", "fail:204", "never"},
         "closed_early",
         0},
        {"unknown load word",
         R"({"rewardedLoads": ["fail:", "maybe", "never"], "showOutcome": "watched"})",
         {"ok", "ok", "never"},
         "watched",
         2},
        {"unknown show word", R"({"showOutcome": "skipped"})", {}, "ask", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory assets;
        TempDirectory data;
        WriteFile(data.path() / "ads.json", c.document);
        Engine::AssetStore store(assets.path());
        Engine::LogCapture capture;
        const AdvertiserStandInSettings settings = AdvertiserStandIn::LoadSettings(store, data.path());
        EXPECT_EQ(settings.rewardedLoads, c.rewardedLoads);
        EXPECT_EQ(settings.showOutcome, c.showOutcome);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), c.warnings);
    }
}

// The stand-in driven as the adapter drives it: initialised, both formats loaded, then shown.
class AdvertiserStandInTest : public ::testing::Test {
protected:
    std::unique_ptr<AdvertiserStandIn> Make(AdvertiserStandInSettings settings) {
        auto ads = std::make_unique<AdvertiserStandIn>(world, settings, data.path());
        auto& r = ads->Callbacks().Rewarded;
        auto& i = ads->Callbacks().Interstitial;
        // These nine events share one signature, so one handler serves them all and tells them
        // apart by address. Both formats give the same word, so heard records what happened but
        // not to which format.
        for (auto* e : {&r.OnAdLoadedEvent, &i.OnAdLoadedEvent, &r.OnAdDisplayedEvent, &i.OnAdDisplayedEvent,
                        &r.OnAdClickedEvent, &i.OnAdClickedEvent, &r.OnAdHiddenEvent, &i.OnAdHiddenEvent,
                        &r.OnAdReceivedRewardEvent})
            connections.push_back(e->Subscribe([this, e, &r, &i](const Platform::MaxAdInfo&) {
                const char* name = e == &r.OnAdLoadedEvent || e == &i.OnAdLoadedEvent         ? "loaded"
                                   : e == &r.OnAdDisplayedEvent || e == &i.OnAdDisplayedEvent ? "displayed"
                                   : e == &r.OnAdClickedEvent || e == &i.OnAdClickedEvent     ? "clicked"
                                   : e == &r.OnAdHiddenEvent || e == &i.OnAdHiddenEvent       ? "hidden"
                                                                                              : "reward";
                heard.emplace_back(name);
            }));
        // A failed display also carries an error, so these two events need a handler of their own.
        for (auto* e : {&r.OnAdDisplayFailedEvent, &i.OnAdDisplayFailedEvent})
            connections.push_back(
                e->Subscribe([this](const Platform::MaxAdInfo&, const Platform::MaxErrorInfo&) {
                    heard.emplace_back("failed");
                }));
        ads->InitializeSdk();
        EXPECT_FALSE(ads->IsInitialized()) << "never inside the call";
        // Initialisation takes effect in a fixed step, and so do the loads below. The loads are
        // requested only after this step.
        ads->FixedTick();
        ads->LoadRewardedAd("r");
        ads->LoadInterstitial("i");
        ads->FixedTick();
        EXPECT_TRUE(ads->IsRewardedAdReady("r"));
        // Drops the two "loaded" entries, so that a test compares nothing but the events of its
        // show. It also clears what an earlier case of the same loop left behind.
        heard.clear();
        return ads;
    }
    Engine::World world;
    TempDirectory data;
    std::vector<std::string> heard;
    std::vector<Engine::Connection> connections;
};

TEST_F(AdvertiserStandInTest, AShowEndsOnceAfterItsDelayCountedInFixedStepsWithTheConfiguredCallbacks) {
    struct Case {
        float delaySeconds;
        float fixedDelta;
        // The delay divided by the fixed step, rounded up: 0.5 / 0.02 gives 25 and 0.1 / 0.025
        // gives 4. For 1.0 / 0.033, 30 steps reach only 0.99 s, so the show ends in step 31.
        int steps;  // the fixed step in which it ends
        AdShowOutcome result;
        std::vector<std::string> ending;
    };
    const Case cases[] = {{0.5f, 0.02f, 25, AdShowOutcome::Closed, {"hidden"}},
                          {0.1f, 0.025f, 4, AdShowOutcome::Watched, {"reward", "hidden"}},
                          {1.0f, 0.033f, 31, AdShowOutcome::Clicked, {"clicked", "reward", "hidden"}},
                          {0.1f, 0.025f, 4, AdShowOutcome::NotAvailable, {"failed"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delaySeconds);
        AdvertiserStandInSettings settings;
        settings.delaySeconds = c.delaySeconds;
        settings.result = c.result;
        auto ads = Make(settings);
        // Set after Make, whose own steps come before the show and don't count towards its delay.
        world.time().SetFixedDeltaTime(c.fixedDelta);
        ads->ShowRewardedAd("r", "win_screen_double", {});
        // Frames without fixed steps (the stand-in is not in a container here) count nothing.
        for (int frame = 0; frame < 100; ++frame) world.Frame();
        // Runs one step fewer than the show needs, so it must still be showing afterwards.
        for (int step = 1; step < c.steps; ++step) ads->FixedTick();
        EXPECT_TRUE(ads->showing());
        // This step ends the show. The one after it would add a second ending to heard if the show
        // could end twice.
        ads->FixedTick();
        ads->FixedTick();
        std::vector<std::string> expected = c.ending;
        // A show that isn't available is never displayed: it reports "failed" alone. It still
        // counts as showing until its delay has passed, as the check above requires for every
        // case.
        if (c.result != AdShowOutcome::NotAvailable) expected.insert(expected.begin(), "displayed");
        EXPECT_EQ(heard, expected);
        EXPECT_FALSE(ads->showing());
        EXPECT_FALSE(ads->IsRewardedAdReady("r")) << "a shown ad is used up until the next load";
    }
}

TEST_F(AdvertiserStandInTest, LoadsEndAsListedInOrderAndNothingLoadedFailsTheDisplay) {
    AdvertiserStandInSettings settings;
    // Each rewarded load takes the next entry. The first fails with code 204, the second neither
    // loads nor fails, and the third succeeds.
    settings.rewardedLoads = {"fail:204", "never", "ok"};
    // Made without the fixture's Make, which expects the first rewarded load to succeed.
    auto ads = std::make_unique<AdvertiserStandIn>(world, settings, data.path());
    std::vector<int> failures;
    auto failed = ads->Callbacks().Rewarded.OnAdLoadFailedEvent.Subscribe(
        [&](const std::string&, const Platform::MaxErrorInfo& e) { failures.push_back(e.Code); });
    ads->InitializeSdk();
    ads->FixedTick();
    for (bool ready : {false, false, true}) {
        ads->LoadRewardedAd("r");
        ads->FixedTick();
        EXPECT_EQ(ads->IsRewardedAdReady("r"), ready);
    }
    // One entry for three loads: "never" raises no failure event, so a caller waiting for either
    // outcome would get none.
    EXPECT_EQ(failures, std::vector<int>{204});
    int displayFailures = 0;
    auto display = ads->Callbacks().Interstitial.OnAdDisplayFailedEvent.Subscribe(
        [&](const Platform::MaxAdInfo&, const Platform::MaxErrorInfo&) { ++displayFailures; });
    // No interstitial has been loaded, so this show fails. The failure is reported in the next
    // fixed step and not inside the call.
    ads->ShowInterstitial("i", "lose_screen", {});
    EXPECT_EQ(displayFailures, 0);
    ads->FixedTick();
    EXPECT_EQ(displayFailures, 1);
    ads->SetAdsLoaded(false);
    ads->LoadInterstitial("i");
    ads->FixedTick();
    EXPECT_FALSE(ads->IsInterstitialReady("i")) << "with adsLoaded false no load ends";
}

TEST_F(AdvertiserStandInTest,
       AnAskedShowWaitsForAnAnswerOrAnswersItselfAfterAutoAnswerSecondsWithOneWarning) {
    struct Case {
        float autoAnswerSeconds;
        std::optional<bool> answer;  // Watch (true) or Cancel, given after 90 steps
        std::vector<std::string> ending;
        size_t warnings;
    };
    const Case cases[] = {{1.0f, std::nullopt, {"reward", "hidden"}, 1},
                          {0.0f, false, {"hidden"}, 0},
                          {0.0f, true, {"reward", "hidden"}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoAnswerSeconds);
        AdvertiserStandInSettings settings;
        settings.showOutcome = "ask";
        settings.autoAnswerSeconds = c.autoAnswerSeconds;
        auto ads = Make(settings);
        world.time().SetFixedDeltaTime(0.02f);
        std::vector<std::string> asked;
        auto asking = ads->Asking().Subscribe([&](const std::string& format, const std::string& placement) {
            asked.push_back(format + " " + placement);
        });
        // Starts after Make, so only warnings from the show itself are counted.
        Engine::LogCapture capture;
        ads->ShowRewardedAd("r", "shop_gems", {});
        EXPECT_FALSE(ads->Answer(true)) << "nothing asks inside the call";
        // The question is raised in the first fixed step, and only from then on can Answer
        // succeed.
        ads->FixedTick();
        EXPECT_EQ(asked, std::vector<std::string>{"rewarded shop_gems"});
        for (int step = 0; step < 48; ++step) ads->FixedTick();
        EXPECT_TRUE(ads->asking()) << "49 steps of 0.02 s are short of a second";
        // Another 40 steps add 0.8 s to the 0.98 s already passed. That is beyond the limit of 1 s
        // in the first case and makes no difference where the limit is 0.
        for (int step = 0; step < 40; ++step) ads->FixedTick();
        if (c.answer) {
            EXPECT_TRUE(ads->asking()) << "0 waits for the answer";
            // No fixed step follows before heard is compared, so the ending must be reported
            // inside Answer.
            EXPECT_TRUE(ads->Answer(*c.answer));
        }
        std::vector<std::string> expected = c.ending;
        expected.insert(expected.begin(), "displayed");
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), c.warnings);
    }
}

TEST_F(AdvertiserStandInTest, EveryCallAndEveryEndIsALineOfTheTraceAndTheKeyIsNever) {
    {
        AdvertiserStandInSettings settings;
        // With no delay the show is displayed and finished in the single fixed step below.
        settings.delaySeconds = 0.0f;
        settings.result = AdShowOutcome::Clicked;
        auto ads = Make(settings);
        ads->SetSdkKey("the-key-value");
        ads->CreateBanner("b", Platform::MaxBannerPosition::BottomCenter);
        ads->ShowBanner("b");
        ads->ShowRewardedAd("r", "skins_shop", {});
        ads->FixedTick();
        ads->HideBanner("b");
        // The banner is already hidden, so this second call must leave no line.
        ads->HideBanner("b");
    }
    const std::string trace = ReadFile(data.path() / "trace" / "ads.jsonl");
    // Parts of lines in the order they must appear. Other lines may stand between them, such as
    // the load of the interstitial that Make requests.
    const char* expected[] = {
        R"("call":"InitializeSdk")",
        R"("call":"Load","format":"rewarded","outcome":"ok")",
        R"("call":"SetSdkKey","given":true)",
        R"("call":"ShowBanner")",
        R"("call":"Show","format":"rewarded","placement":"skins_shop")",
        R"("call":"Displayed","format":"rewarded","placement":"skins_shop")",
        R"("call":"Finished","format":"rewarded","placement":"skins_shop","result":"Clicked")",
        R"("call":"Hidden","format":"rewarded","placement":"skins_shop")",
        R"("call":"HideBanner")"};
    size_t at = 0;
    for (const char* line : expected) {
        // The search goes on from the last match, so a line that exists only earlier in the trace
        // counts as missing.
        const size_t found = trace.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in\n" << trace;
        at = found;
    }
    EXPECT_EQ(trace.find("the-key-value"), std::string::npos);
    // After the loop, at is the position of the HideBanner match, so searching from one character
    // further finds only a second one.
    EXPECT_EQ(trace.find(R"("call":"HideBanner")", at + 1), std::string::npos)
        << "hiding no banner is no line";
}

}  // namespace
