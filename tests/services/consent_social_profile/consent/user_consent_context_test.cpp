/*
 * Checks which consent answers survive a restart and how they are read back. The context saves to
 * a preferences file, and a second store opened on the same file shows what got there. Some
 * entries are written past the context's setters, to show how values of the wrong kind or form are
 * read. A virtual clock sets the age of the form answer, so thirty days pass without waiting. The
 * flags of the present run and the version parser are checked here too.
 */
#include "services/consent_social_profile/consent/user_consent_context.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.h"
#include "engine/datetime/date_time.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "tests/engine/io/temp_directory.h"

namespace UCM {
namespace {

using Engine::Testing::ReadFile;
using Engine::Testing::TempDirectory;

struct UserConsentContextTest : ::testing::Test {
    // The order of the members is needed: prefs takes the path of dir, and context takes prefs and
    // clock.
    TempDirectory dir{"bowfolk-consent"};
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir.path() / "prefs.json");
    std::shared_ptr<Engine::VirtualClock> clock = std::make_shared<Engine::VirtualClock>();
    UserConsentContext context{VersionNumber(6, 2, 0), prefs, clock};

    // What a fresh start reads from the file the context saved.
    std::unique_ptr<Engine::Prefs> Reloaded() const {
        return std::make_unique<Engine::Prefs>(dir.path() / "prefs.json");
    }
};

TEST_F(UserConsentContextTest, EveryAnswerIsStoredUnderItsKeyAndSavedAtOnce) {
    Engine::LogCapture log;
    context.SetGdprConsent(true);
    context.SetAttAnswered();
    context.SaveVersionOfUcmAsCurrent();
    context.SaveTermsPrivacyVersion(VersionNumber(1, 0));
    const auto stored = Reloaded();
    EXPECT_EQ(stored->GetInt("cons", -1), 1);
    EXPECT_EQ(stored->GetInt("consatt", -1), 1);
    EXPECT_EQ(stored->GetString("consver"), "6.2.0");
    EXPECT_EQ(stored->GetString("constpver"), "1.0");
    // Straight under the keys: no stored-value prefix.
    EXPECT_FALSE(stored->HasKey("local:cons"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "[Ombrel User Consent Manager] Save current version of UCM: 6.2.0!"));
}

TEST_F(UserConsentContextTest, RefusingTheConsentDeletesItsKey) {
    context.SetGdprConsent(true);
    EXPECT_TRUE(context.GdprConsent());
    EXPECT_TRUE(context.GdprEverAnswered());
    // A refusal is not stored as 0 but removes the key, so the context can no longer tell it from
    // a question that was never asked.
    context.SetGdprConsent(false);
    EXPECT_FALSE(context.GdprConsent());
    EXPECT_FALSE(context.GdprEverAnswered());
    EXPECT_FALSE(Reloaded()->HasKey("cons"));
}

// A store edited by hand: an answer of the wrong kind is no answer, so the player is asked again.
TEST_F(UserConsentContextTest, AnswersOfTheWrongKindCountAsNeverGiven) {
    prefs->SetString("cons", "1");
    prefs->SetFloat("consatt", 1.0f);
    prefs->SetInt("constpver", 1);
    EXPECT_FALSE(context.GdprConsent());
    EXPECT_FALSE(context.GdprEverAnswered());
    EXPECT_FALSE(context.AttEverAnswered());
    EXPECT_FALSE(context.IsTermsPrivacyVersionMatch(VersionNumber(1, 0)));
    // A 0 of the right kind does count as an answer, though not as consent.
    prefs->SetInt("cons", 0);
    EXPECT_FALSE(context.GdprConsent());
    EXPECT_TRUE(context.GdprEverAnswered());
}

TEST_F(UserConsentContextTest, TheTermsVersionMatchesOnlyItsOwnText) {
    EXPECT_FALSE(context.IsTermsPrivacyVersionMatch(VersionNumber(1, 0)));
    context.SaveTermsPrivacyVersion(VersionNumber(1, 0));
    EXPECT_TRUE(context.IsTermsPrivacyVersionMatch(VersionNumber(1, 0)));
    EXPECT_FALSE(context.IsTermsPrivacyVersionMatch(VersionNumber(1, 1)));
    // 1.0 and 1.0.0 differ: the number of parts counts, not just their values.
    EXPECT_FALSE(context.IsTermsPrivacyVersionMatch(VersionNumber(1, 0, 0)));
}

TEST_F(UserConsentContextTest, TheConsentFormAnswerIsFreshForThirtyDays) {
    context.SetCmpAnswered();
    EXPECT_TRUE(context.CmpEverShown());
    EXPECT_EQ(prefs->GetString("conscmp"), "01/01/2025 00:00:00");
    // The limit is exclusive: an answer of 1 January at midnight is stale from 31 January at
    // midnight. An answer dated in the future, as after the clock was set back by a day, still
    // counts as fresh.
    struct {
        double days;
        bool fresh;
    } const cases[] = {{-1.0, true}, {29.9, true}, {30.0, false}, {45.0, false}};
    // Taken before the loop because the loop moves the clock; the cases are then measured from the
    // answer and not from one another.
    const int64_t answered = clock->UtcNowTicks();
    for (const auto& c : cases) {
        clock->SetUtcNowTicks(answered + static_cast<int64_t>(c.days * Engine::TimeSpan::kTicksPerDay));
        EXPECT_EQ(context.CmpEverShown(), c.fresh) << c.days << " days";
    }
}

TEST_F(UserConsentContextTest, AConsentFormDateThatDoesNotReadIsDeleted) {
    prefs->SetString("conscmp", "not a date");
    // Asking is enough to delete the unreadable value: this getter writes to the store.
    EXPECT_FALSE(context.CmpEverShown());
    EXPECT_FALSE(prefs->HasKey("conscmp"));
    context.SetCmpAnswered();
    context.ResetCmpAnswered();
    EXPECT_FALSE(context.CmpEverShown());
}

TEST_F(UserConsentContextTest, RunFlagsOnlyEverTurnOn) {
    EXPECT_FALSE(context.IsGdprShownThisTime());
    context.SetGdprShownThisTime();
    context.SetCmpShownThisTime();
    EXPECT_TRUE(context.IsGdprShownThisTime());
    EXPECT_TRUE(context.IsCmpShownThisTime());
    EXPECT_FALSE(context.IsAttShownThisTime());
    // Marking the form as shown says nothing about its outcome, so the status stays unknown.
    EXPECT_EQ(context.CmpConsentStatus, UserConsentContext::CmpConsentUnknown);
}

TEST(VersionNumberTest, ReadsDottedVersionsAndRefusesTheRest) {
    EXPECT_EQ(VersionNumber::Parse("1.0")->ToString(), "1.0");
    EXPECT_EQ(VersionNumber::Parse("6.2.0")->ToString(), "6.2.0");
    // One part is too few and five are too many; signs, letters, blanks and empty parts are
    // refused as well.
    for (const char* bad : {"", "1", "1.", ".1", "1.x", "-1.0", "1.0.0.0.0", "1 .0"})
        EXPECT_FALSE(VersionNumber::Parse(bad).has_value()) << bad;
}

}  // namespace
}  // namespace UCM
