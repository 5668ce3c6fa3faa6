/*
 * Drives the consent manager against a fake Firebase that records the signals it is given, so the
 * checks read what was applied. Consent arrives by three routes: from the stored TCF purpose
 * string, from one yes-or-no answer, and as four separate flags. While Firebase is not ready the
 * answer is held and tried again as world frames pass, so the retry test has to run the world
 * after the call. Refused tries are counted from the log, which makes the wording of those lines
 * part of the check.
 */
#include "services/consent_social_profile/consent/firebase_consent_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "tests/services/consent_social_profile/consent/consent_rig.h"

namespace UCM {
namespace {

using Engine::LogLevel;
using Platform::FirebaseConsentStatus;
using Platform::FirebaseConsentType;

struct SharedPrefs final : Platform::IDefaultSharedPreferences {
    std::string purposes;
    // The key is ignored, so whichever entry is asked for gets the same string. An empty string
    // stands for an absent entry and yields the caller's default.
    std::string GetString(std::string_view, std::string_view defaultValue) const override {
        return purposes.empty() ? std::string(defaultValue) : purposes;
    }
};

// The TCF purpose string decides the four signals: purpose 1 all but personalisation, which
// needs purpose 4 as well.
TEST(FirebaseConsentManager, TheTcfPurposesDecideTheFourSignals) {
    struct Case {
        const char* purposes;
        bool storage, personalisation;
    };
    // Character n of the string is purpose n, counted from 1. In "1110" the fourth is 0, so only
    // personalisation is denied. In "0111" the refused first purpose denies it too, although the
    // fourth is 1. "1" ends before the fourth, and a purpose past the end counts as refused.
    const Case cases[] = {{"1111111111", true, true}, {"1110", true, false}, {"0111", false, false}, {"1", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purposes);
        Engine::World world;
        auto firebase = std::make_shared<Testing::FirebaseConsent>();
        auto prefs = std::make_shared<SharedPrefs>();
        prefs->purposes = c.purposes;
        FirebaseConsentManager manager({&world, firebase, nullptr, prefs, nullptr});
        manager.ApplyConsentFromUmp();
        ASSERT_EQ(firebase->applied.size(), 1u);
        const auto& applied = firebase->applied.back();
        const auto status = [](bool granted) { return granted ? FirebaseConsentStatus::Granted : FirebaseConsentStatus::Denied; };
        EXPECT_EQ(applied.at(FirebaseConsentType::AnalyticsStorage), status(c.storage));
        EXPECT_EQ(applied.at(FirebaseConsentType::AdStorage), status(c.storage));
        EXPECT_EQ(applied.at(FirebaseConsentType::AdUserData), status(c.storage));
        EXPECT_EQ(applied.at(FirebaseConsentType::AdPersonalization), status(c.personalisation));
    }
}

TEST(FirebaseConsentManager, ConsentWaitsForFirebaseOnceASecondAndGivesUpAfterSixtyTries) {
    for (const int startingCalls : {3, 1000}) {
        SCOPED_TRACE(startingCalls);
        Engine::World world;
        auto firebase = std::make_shared<Testing::FirebaseConsent>();
        firebase->startingCalls = startingCalls;
        FirebaseConsentManager manager({&world, firebase, nullptr, nullptr, nullptr});
        Engine::LogCapture log;
        manager.SetConsent(true);
        const auto warnings = [&] {
            size_t n = 0;
            for (const std::string& line : log.Lines(LogLevel::Warning))
                if (line.find("Firebase not yet initialized. Will retry automatically.") != std::string::npos) ++n;
            return n;
        };
        EXPECT_EQ(warnings(), 1u);
        for (int frame = 0; frame < 59; ++frame) world.Frame();
        EXPECT_EQ(warnings(), 1u) << "no retry before a second has passed";
        for (int frame = 0; frame < 62 * 60; ++frame) world.Frame();
        if (startingCalls == 3) {
            // The call itself and two retries are refused; the fourth try gets through.
            EXPECT_EQ(warnings(), 3u) << "one per refused try";
            EXPECT_TRUE(log.ContainsFragment(LogLevel::Info, "[Firebase Consent Manager] Applying pending consent after Firebase init."));
            EXPECT_TRUE(firebase->AllGranted());
        } else {
            EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "[Firebase Consent Manager] Gave up waiting for Firebase after 60s."));
            // One try from the call itself plus sixty retries. The line about giving up has other
            // words and is not counted.
            EXPECT_EQ(warnings(), 61u);
            EXPECT_TRUE(firebase->applied.empty());
        }
    }
}

TEST(FirebaseConsentManager, WithoutFirebaseNothingIsApplied) {
    Engine::World world;
    FirebaseConsentManager manager({&world, nullptr, nullptr, nullptr, nullptr});
    Engine::LogCapture log;
    manager.SetConsentSignals(true, true, true, true);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "Firebase.Analytics.FirebaseAnalytics type not found in loaded assemblies."));
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Info, "[Firebase Consent Manager] Firebase not found!"));
}

}  // namespace
}  // namespace UCM
