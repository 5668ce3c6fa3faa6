#include "platform/consent/consent_sdk_stand_in.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::LogLevel;
using Engine::Testing::ReadFile;
using Engine::Testing::TempDirectory;
using Engine::Testing::WriteFile;
using Platform::ConsentSdkStandIn;
using Platform::ConsentStandInSettings;
using Platform::UmpConsentStatus;

// consent.json over the defaults: what it may say, and what a broken one leaves.
TEST(ConsentStandInSettings, TheDataDirectoryFileOverridesOrLeavesTheDefaultsWithOneWarning) {
    struct Case {
        const char* file;
        int status;
        const char* formAnswer;
        size_t warnings;
    };
    // The status may be one number or an object keyed by region: with region "us" the second row
    // picks 1, not the 2 given for "de". A status of 7 or an unknown answer word gives one warning
    // and the defaults, status 2 and "ask".
    const Case cases[] = {
        {R"({"statusAfterUpdate": 1, "formAnswer": "deny"})", 1, "deny", 0},
        {R"({"statusAfterUpdate": {"de": 2, "us": 1}, "region": "us"})", 1, "ask", 0},
        {R"({"statusAfterUpdate": 7})", 2, "ask", 1},
        {R"({"formAnswer": "maybe"})", 2, "ask", 1},
        {"{not json", 2, "ask", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDirectory data{"bowfolk-consent-settings"};
        WriteFile(data.path() / "consent.json", c.file);
        // Points at a directory that is never created, so no settings asset takes part and the
        // rows show consent.json over the built-in defaults.
        Engine::AssetStore store(data.path() / "no-assets");
        Engine::LogCapture log;
        const ConsentStandInSettings settings = ConsentStandInSettings::Load(store, data.path());
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(settings.formAnswer, c.formAnswer);
        // The status an update ends with, for the region the settings name.
        Engine::World world;
        ConsentSdkStandIn sdk(world, settings, data.path());
        // No callback is given, so the outcome is read through ConsentStatus after the frames.
        sdk.RequestConsentInfoUpdate(nullptr);
        for (int i = 0; i < 3; ++i) {
            world.Frame();
            sdk.Tick();
        }
        EXPECT_EQ(static_cast<int>(sdk.ConsentStatus()), c.status);
    }
}

// An answered form leaves its TCF string in the device's shared preferences, which the next run
// reads; every call is in the trace.
TEST(ConsentSdkStandIn, AnAnsweredFormIsKeptInTheSharedPreferencesAndTraced) {
    TempDirectory data{"bowfolk-consent-sdk"};
    ConsentStandInSettings settings;
    settings.formAnswer = "consent";
    {
        Engine::World world;
        ConsentSdkStandIn sdk(world, settings, data.path());
        std::optional<bool> dismissed;
        sdk.LoadConsentForm([&](std::optional<Platform::UmpFormError> error) {
            EXPECT_FALSE(error);
            // Started from inside the load callback, so the form needs further frames of its own;
            // the four below cover both steps.
            sdk.ShowConsentForm([&](std::optional<Platform::UmpFormError> shown) { dismissed = !shown; });
        });
        EXPECT_FALSE(dismissed) << "callbacks come at a later frame";
        for (int i = 0; i < 4; ++i) {
            world.Frame();
            sdk.Tick();
        }
        // Tells three outcomes apart: empty means never dismissed, false dismissed with an error,
        // true dismissed without one.
        EXPECT_EQ(dismissed, std::optional<bool>(true));
        EXPECT_EQ(sdk.ConsentStatus(), UmpConsentStatus::Obtained);
    }
    Engine::World world;
    ConsentSdkStandIn next(world, settings, data.path());
    // The first SDK is gone by now, so this value can only come from what it saved.
    EXPECT_EQ(next.GetString("IABTCF_PurposeConsents", ""), "1111111111");
    next.Reset();
    // The fallback differs from the one above, so getting "none" back shows that the entry was
    // removed and not merely blanked.
    EXPECT_EQ(next.GetString("IABTCF_PurposeConsents", "none"), "none");
    const std::string trace = ReadFile(data.path() / "trace/consent.jsonl");
    // LoadConsentForm was called on the first SDK and Reset on the second, so finding both shows
    // that the later run adds to the trace instead of replacing it.
    for (const char* call : {"\"LoadConsentForm\"", "\"ShowForm\"", "\"FormDismissed\"", "\"Reset\""})
        EXPECT_NE(trace.find(call), std::string::npos) << call;
}

}  // namespace
