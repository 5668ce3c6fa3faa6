#include "services/consent_social_profile/consent/user_consent_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "services/consent_social_profile/consent/open_cmp_button.h"
#include "tests/services/consent_social_profile/consent/consent_rig.h"
#include "tests/services/consent_social_profile/consent/test_user_consent.h"

namespace UCM {
namespace {

using Engine::LogLevel;
using Testing::Answers;
using Testing::ConsentRig;

// Stands before the manager's log lines and also before the texts of the errors thrown for a bad
// step list.
constexpr const char* kPrefix = "[Ombrel User Consent Manager] ";

// Looks for the whole line at Info level; checks that need only a part of a line, or another
// level, call the capture directly.
bool Logged(const Engine::LogCapture& log, const std::string& line) {
    return log.Contains(LogLevel::Info, kPrefix + line);
}

TEST(UserConsentManager, FirstStartAsksBothWindowsInOrderAndTheSecondStartAsksNothing) {
    // One rig serves both starts, so the second finds the preferences that the first one stored.
    ConsentRig rig;
    {
        // This capture ends with the block, so the lines checked after the second start cannot
        // come from the first.
        Engine::LogCapture log;
        rig.Start();
        ASSERT_TRUE(rig.PlayUntil([&] { return rig.ui.Exists("GDPRWindow/Window/Panel/AcceptButton"); }));
        // Five extra frames give the form a chance to open too early; checked at once, its absence
        // would prove little.
        rig.Play(5);
        EXPECT_FALSE(rig.ui.Exists("ConsentForm")) << "the consent form waits for the terms window";
        ASSERT_TRUE(rig.ui.Click("GDPRWindow/Window/Panel/AcceptButton"));
        ASSERT_TRUE(rig.PlayUntil([&] { return rig.ui.Exists("ConsentForm/Window/ConsentButton"); }));
        EXPECT_FALSE(rig.finished);
        ASSERT_TRUE(rig.ui.Click("ConsentForm/Window/ConsentButton"));
        ASSERT_TRUE(rig.PlayUntil([&] { return rig.finished; }));
        EXPECT_TRUE(Logged(log, "Region is: fr"));
        EXPECT_TRUE(Logged(log, "PrewarmedAttStep is skipped!"));
        EXPECT_TRUE(Logged(log, "UCM flow finished!"));
        EXPECT_TRUE(rig.firebase->AllGranted());
        EXPECT_EQ(rig.prefs->GetInt("cons"), 1);
        EXPECT_EQ(rig.prefs->GetString("constpver"), "1.0");
        EXPECT_EQ(rig.prefs->GetString("consver"), "6.2.0");
        EXPECT_TRUE(rig.prefs->HasKey("conscmp"));
        EXPECT_EQ(rig.prefs->GetString("CMP_region_code"), "fr");
        EXPECT_EQ(rig.prefs->GetString("CMP_CountryCodes"), "at, fr, de") << "stored as received";
        // The stored string keeps its blanks, and the settings split it into bare codes: "at, fr,
        // de" becomes three entries without blanks.
        EXPECT_EQ(rig.settings->CmpCountryCodes(), (std::vector<std::string>{"at", "fr", "de"}));
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
    Engine::LogCapture log;
    // The number of requests so far. It has to be read before the second start, as an unchanged
    // count afterwards is the proof that nothing was fetched.
    const size_t asked = rig.answers.asked.size();
    rig.Start();
    // Nobody clicks anything here, so a window that opened after all would hold the flow and run
    // into the limit of 120 frames.
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.finished; }, 120));
    EXPECT_FALSE(rig.ui.Exists("GDPRWindow"));
    EXPECT_FALSE(rig.ui.Exists("ConsentForm"));
    EXPECT_TRUE(Logged(log, "Found GDPR consent, skip the step."));
    EXPECT_TRUE(Logged(log, "Not fetching geoip, since last successful fetch was less than 1 day ago."));
    EXPECT_TRUE(Logged(log, "CMP was shown once, so we'll skip showing cmp!"));
    EXPECT_TRUE(Logged(log, "UCM flow finished!"));
    EXPECT_EQ(rig.answers.asked.size(), asked) << "both lookups come from the day's cache";
    EXPECT_TRUE(rig.manager->NeedShowCmpButton());
}

// Where the region decides, and where an unknown one leaves the decision to the consent SDK.
TEST(UserConsentManager, TheRegionDecidesOnlyWhenItIsKnown) {
    struct Case {
        const char* name;
        const char* regionBody;  // null: the device is offline
        bool decidedByRegion;
        const char* stored;  // the cached region afterwards; "" = none
    };
    const Case cases[] = {
        {"outside the list", R"({"country_code":"us"})", true, "us"},
        {"offline first start", nullptr, false, ""},
        {"a region that is no code", R"({"country_code":"<html>"})", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ConsentStandInSettings sdk;
        // The form has to deny: if it consented, everything would be granted on both paths and the
        // check on AllGranted could not tell them apart.
        sdk.formAnswer = "deny";
        ConsentRig rig(sdk);
        if (c.regionBody)
            rig.answers.byUrl[rig.settings->GeoIpUrl] = Answers::Body(c.regionBody);
        else
            rig.network->state = Platform::NetworkReachability::NotReachable;
        Engine::LogCapture log;
        rig.Start(true);
        ASSERT_TRUE(rig.PlayUntil([&] { return rig.finished; }));
        EXPECT_EQ(log.ContainsFragment(LogLevel::Info, "Module decided, that CMP not required!"), c.decidedByRegion);
        // Either line shows that the decision went on to the SDK, so one of them is enough, and
        // neither may appear once the region has decided.
        EXPECT_EQ(log.ContainsFragment(LogLevel::Info, "RequestConsentInfoUpdate") ||
                      log.ContainsFragment(LogLevel::Info, "CMP consent status received from provider: Required"),
                  !c.decidedByRegion);
        // Only the region's decision grants everything; otherwise the form's denial stands.
        EXPECT_EQ(rig.firebase->AllGranted(), c.decidedByRegion);
        EXPECT_EQ(rig.prefs->GetInt("cons"), 1) << "an unattended run accepts the terms";
        EXPECT_EQ(rig.prefs->GetString("CMP_region_code"), c.stored);
    }
}

TEST(UserConsentManager, ASilentSdkAndAFormThatNeverLoadsEndInTheirTimeLimits) {
    struct Case {
        const char* update;
        const char* formLoad;
        const char* timeoutLine;
        float seconds;
    };
    // Each case silences one stage and leaves the other working, so the wait that runs out is
    // known: 15 seconds for the update, 20 for loading the form.
    const Case cases[] = {{"never", "ok", "Init step timed out waiting for Google UMP response.", 15.0f},
                          {"ok", "never", "CMP form load timed out.", 20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeoutLine);
        Platform::ConsentStandInSettings sdk;
        sdk.update = c.update;
        sdk.formLoad = c.formLoad;
        ConsentRig rig(sdk);
        Engine::LogCapture log;
        rig.Start(true);
        // The rig plays 60 frames a second, so 15 seconds are 900 frames. After 890 of them the
        // flow must still be waiting, and the next 120 must see it end; that margin also takes in
        // the frames spent on earlier steps.
        const int limitFrames = static_cast<int>(c.seconds * 60.0f);
        rig.Play(limitFrames - 10);
        EXPECT_FALSE(rig.finished) << "the step still waits inside its limit";
        ASSERT_TRUE(rig.PlayUntil([&] { return rig.finished; }, 120));
        EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, c.timeoutLine) ||
                    log.ContainsFragment(LogLevel::Info, c.timeoutLine));
        EXPECT_FALSE(rig.prefs->HasKey("conscmp")) << "a failed form stores no answer time";
        EXPECT_FALSE(rig.manager->NeedShowCmpButton());
    }
}

TEST(UserConsentManager, TheStepListIsCheckedWhenTheManagerIsMade) {
    struct Case {
        std::vector<std::string> steps;
        const char* message;
    };
    // A list can break more than one rule, and the message then shows which is reported: AttStep
    // alone lacks the CMP step too, yet the GDPR step is the one named.
    const Case cases[] = {
        {{"CmpStep", "GdprStep", "AttStep"}, "GDPR step should be first!"},
        {{"GdprStep", "CmpStep"}, "ATT step is required for IOS 14.5+!"},
        {{"GdprStep", "AttStep", "CmpStep"}, "ATT step should be after CMP step!"},
        {{"GdprStep", "PrewarmedAttStep"}, "CMP step is required!"},
        {{"AttStep"}, "GDPR step is required!"},
    };
    for (const Case& c : cases) {
        ConsentRig rig;
        // The list must be in the settings before Start, since it is checked while the manager is
        // being made.
        rig.settings->steps = c.steps;
        try {
            rig.Start();
            // Reached only when Start did not throw; without it such a case would pass unnoticed.
            // It records the failure and lets the remaining cases run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string(kPrefix) + c.message);
        }
    }
}

// The consent-settings button shows only with privacy options required, no SDK error this run
// (a failed initialisation), a network, and a fresh answer (never shown: none).
TEST(UserConsentManager, TheConsentSettingsButtonRule) {
    struct Case {
        const char* name;
        bool privacyOptionsRequired;
        const char* update;
        bool online;
        bool answered;
        bool shown;
    };
    // Each hidden case differs from the first in a single value, so each condition is shown to
    // hide the button by itself.
    const Case cases[] = {
        {"required and answered", true, "ok", true, true, true},
        {"not required", false, "ok", true, true, false},
        {"failed update", true, "error", true, true, false},
        {"offline", true, "ok", false, true, false},
        {"never answered", true, "ok", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ConsentStandInSettings sdk;
        sdk.privacyOptionsRequired = c.privacyOptionsRequired;
        sdk.update = c.update;
        sdk.formAnswer = "consent";
        ConsentRig rig(sdk);
        // With de the region does not settle the matter and the SDK is asked; with us it would
        // decide alone, and the SDK settings of the case would have no effect.
        rig.answers.byUrl[rig.settings->GeoIpUrl] = Answers::Body(R"({"country_code":"de"})");
        UserConsentManager& manager = rig.Start(true);
        ASSERT_TRUE(rig.PlayUntil([&] { return rig.finished; }));
        // Answer and network are changed only after the flow has ended. A reset before it would be
        // undone by the answer given during the run, and starting offline would send the flow down
        // another path.
        if (!c.answered) rig.manager->flow().context->ResetCmpAnswered();
        if (!c.online) rig.network->state = Platform::NetworkReachability::NotReachable;
        EXPECT_EQ(manager.NeedShowCmpButton(), c.shown);
        // The consent-settings button follows the rule, decided when it starts.
        Engine::DiContainer container;
        container.Bind<::Bowfolk::IUserConsentManager>().FromInstance(Testing::NotOwned(manager));
        OpenCMPButton* button = Testing::MakeButton<OpenCMPButton>(rig, container, "CmpButton");
        // The button makes its decision when it starts, so frames have to pass before its state
        // can be read.
        rig.Play(2);
        EXPECT_EQ(button->gameObject().activeSelf(), c.shown);
    }
}

TEST(UserConsentManager, OnlyOnePrivacyOptionsFormOpensAtATime) {
    ConsentRig rig;
    // The region us settles consent without a form, so the form seen below can only be the one
    // opened from the settings.
    rig.answers.byUrl[rig.settings->GeoIpUrl] = Answers::Body(R"({"country_code":"us"})");
    rig.Start(true);
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.finished; }));
    Engine::LogCapture log;
    Engine::Task<void> first = rig.manager->ShowCmpFromSettings();
    Engine::Task<void> second = rig.manager->ShowCmpFromSettings();
    // The refused call is complete before a single frame is played, while the first one goes on
    // and still finishes.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(Logged(log, "Another instance of CMP settings is showing, or preparing to show!"));
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.ui.Exists("ConsentForm/Window/DenyButton"); }));
    ASSERT_TRUE(rig.ui.Click("ConsentForm/Window/DenyButton"));
    ASSERT_TRUE(rig.PlayUntil([&] { return first.IsCompleted(); }));
    EXPECT_TRUE(Logged(log, "Settigns cmp is finished"));
    // The key holds one digit for each purpose, 0 meaning no consent, so a denial leaves ten
    // zeros.
    EXPECT_EQ(rig.sdk->GetString("IABTCF_PurposeConsents", ""), "0000000000");
}

}  // namespace
}  // namespace UCM

namespace UCM {
namespace {

// Starting over forgets the consent answers and nothing else the player keeps.
TEST(TestUserConsent, StartingOverAsksAgainAndKeepsThePlayersOtherKeys) {
    ConsentRig rig;
    rig.answers.byUrl[rig.settings->GeoIpUrl] = Answers::Body(R"({"country_code":"us"})");
    rig.Start(true);
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.finished; }));
    // A key that has nothing to do with consent, set before the reset to show that it survives.
    rig.prefs->SetInt("local:LastLevelTurn", 4);
    Testing::TestUserConsent::ForgetConsent(*rig.prefs, rig.sdk.get());
    EXPECT_FALSE(rig.prefs->HasKey("cons"));
    EXPECT_FALSE(rig.prefs->HasKey("CMP_region_code"));
    EXPECT_EQ(rig.prefs->GetInt("local:LastLevelTurn"), 4);
    // Begun after the first run, so the window line below can only come from the second start.
    Engine::LogCapture log;
    rig.Start(true);
    ASSERT_TRUE(rig.PlayUntil([&] { return rig.finished; }));
    EXPECT_TRUE(Logged(log, "GDPR window is shown! Wait for confirmation"));
}

}  // namespace
}  // namespace UCM
