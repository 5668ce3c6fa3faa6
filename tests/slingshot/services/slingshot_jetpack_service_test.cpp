// Jetpack access (free once, then per watched ad) against a clock the test moves, its saved record
// as a tampered file may hold it, and the one boost charge of a flight.
#include "slingshot/services/slingshot_jetpack_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/log/log.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"
#include "persistence/settings/settings_instance.h"
#include "slingshot/services/slingshot_upgrades_settings.h"

namespace {

using SlingshotGame::SlingshotUpgradesSettings;
using SlingshotGame::Services::SlingshotJetpackSave;
using SlingshotGame::Services::SlingshotJetpackService;

constexpr int64_t kSecond = Engine::kTicksPerSecond;
// A fixed moment, so that no result depends on the real clock. The constant is long enough to need
// 64-bit arithmetic.
constexpr int64_t kStart = Engine::kUnixEpochTicks + 1'735'689'600LL * kSecond;

// Returns the same settings object each time, so a test can change a duration after the service
// has been set up and the service will see it.
struct Instance final : Thornvale::Settings::ISettingsInstance<SlingshotUpgradesSettings> {
    std::shared_ptr<SlingshotUpgradesSettings> settings = std::make_shared<SlingshotUpgradesSettings>();
    std::shared_ptr<SlingshotUpgradesSettings> S() const override { return settings; }
};

// The service over a new setup (60 s free, 180 s rewarded, 1.75 s boost) and a clock in ticks.
struct JetpackFixture : testing::Test {
    std::shared_ptr<Instance> instance = std::make_shared<Instance>();
    int64_t now = kStart;
    SlingshotJetpackService jetpack;
    int stateChanges = 0;
    std::vector<bool> activeChanges;
    // Both subscriptions are made as the members are initialized, before the constructor's body
    // sets the service up. The connections and the lists they write to are declared around
    // `jetpack` in an order that lets the connections go first at the end.
    Engine::Connection state = jetpack.StateChanged().Subscribe([this] { ++stateChanges; });
    Engine::Connection active =
        jetpack.ActiveChanged().Subscribe([this](bool a) { activeChanges.push_back(a); });

    JetpackFixture() {
        // The clock reads the fixture's `now` through `this`, so a test moves time simply by
        // changing that field.
        jetpack.Use(instance, [this] { return now; });
        jetpack.PrepareInitial();
    }
    // Rounds to the nearest tick and accepts negative steps, which stand for a device clock set
    // back.
    void Seconds(double seconds) { now += static_cast<int64_t>(std::llround(seconds * kSecond)); }
    // Replaces the service's whole record, the free activation included, so a test can start from
    // any saved state without playing up to it.
    void Load(bool freeUsed, int64_t expires, int64_t observed) {
        auto save = std::make_shared<SlingshotJetpackSave>();
        save->FreeActivationUsed = freeUsed;
        save->AccessExpiresAtUtcTicks = expires;
        save->AccessLastObservedUtcTicks = observed;
        jetpack.Deserialize(save, Engine::DateTime());
    }
};

TEST_F(JetpackFixture, TheFreeActivationComesOnceAndRewardedOnesOnlyAfterItAndBetweenAccesses) {
    EXPECT_TRUE(jetpack.HasFreeActivation());
    EXPECT_FALSE(jetpack.HasAccess());
    EXPECT_FALSE(jetpack.TryActivateRewardedAccess()) << "the free activation comes first";
    ASSERT_TRUE(jetpack.TryActivateFreeAccess());
    EXPECT_FLOAT_EQ(jetpack.AccessRemainingDuration(), 60.0f);
    EXPECT_EQ(stateChanges, 1);
    EXPECT_FALSE(jetpack.HasFreeActivation());
    EXPECT_FALSE(jetpack.TryActivateRewardedAccess()) << "access is running";
    // The clock now stands exactly on the end. Access counts as over at that moment, not one tick
    // later.
    Seconds(60);
    EXPECT_FALSE(jetpack.HasAccess()) << "expired at its end";
    EXPECT_FALSE(jetpack.TryActivateFreeAccess()) << "free once per save";
    ASSERT_TRUE(jetpack.TryActivateRewardedAccess());
    EXPECT_FLOAT_EQ(jetpack.AccessRemainingDuration(), 180.0f);
    EXPECT_FALSE(jetpack.TryActivateRewardedAccess());
}

// After the free grant the device clock moves; what is left and whether access survives.
TEST_F(JetpackFixture, TheClockSetBackMoreThanFiveSecondsEndsAccessAndForwardOnlyShortensIt) {
    struct Case {
        const char* name;
        std::vector<double> moves;  // seconds, read after each
        float left;
    };
    // A clock up to 5 s behind the latest moment seen is tolerated; beyond that access ends for
    // good. After 10 s, back 4 s leaves 60 - 6 = 54 s. Going back 4 s again puts the clock 8 s
    // behind the latest moment, not 4, so access ends. Once ended, moving forward again does not
    // bring it back.
    for (const Case& c : {Case{"running", {10}, 50.0f}, Case{"back 4 s", {10, -4}, 54.0f},
                          Case{"back 5 s exactly", {10, -5}, 55.0f}, Case{"back 6 s", {10, -6}, 0.0f},
                          Case{"back 6 s, then forward again", {10, -6, 6}, 0.0f},
                          Case{"back 4 s twice from the latest seen", {10, -4, -4}, 0.0f},
                          Case{"forward 59.5 s", {59.5}, 0.5f}, Case{"expired", {60}, 0.0f},
                          Case{"far ahead", {86'400}, 0.0f}}) {
        SCOPED_TRACE(c.name);
        // Each row needs its own service, because the free activation can be used only once.
        SlingshotJetpackService fresh;
        fresh.Use(instance, [this] { return now; });
        fresh.PrepareInitial();
        now = kStart;
        ASSERT_TRUE(fresh.TryActivateFreeAccess());
        float left = -1.0f;
        int64_t latest = now;
        for (double move : c.moves) {
            Seconds(move);
            latest = std::max(latest, now);
            // Reading the remaining time is also what makes the service observe the clock; nothing
            // ticks in this loop. It must follow each move, or a step back that is later undone
            // would pass unseen.
            left = fresh.AccessRemainingDuration();
        }
        EXPECT_NEAR(left, c.left, 1e-3f);
        EXPECT_EQ(fresh.HasAccess(), c.left > 0.0f);
        const std::shared_ptr<SlingshotJetpackSave> saved = fresh.Serialize();
        EXPECT_TRUE(saved->FreeActivationUsed) << "ending access never gives the free one back";
        // Ended access is wiped from the record instead of being left as an expiry in the past,
        // which is why a later move of the clock cannot revive it.
        if (c.left == 0.0f) {
            EXPECT_EQ(saved->AccessExpiresAtUtcTicks, 0);
            EXPECT_EQ(saved->AccessLastObservedUtcTicks, 0);
        } else {
            // In the row that goes back 4 s this is the moment 10 s after the grant, not the
            // current one at 6 s. Were the lower time stored, small steps back could be repeated
            // without end.
            EXPECT_EQ(saved->AccessLastObservedUtcTicks, latest) << "the latest moment seen is kept";
        }
    }
}

// Saved records as a file may hold them, read at `kStart`.
TEST_F(JetpackFixture, StoredRecordsAreGuardedAgainstTampering) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        const char* name;
        int64_t expires, observed;
        float left;
        size_t warnings;
    };
    // Without an observation the expiry is judged by its distance from now: 185 s, which is 180 +
    // 5, still passes, and 600 s is refused. With an observation that distance is not limited, as
    // the largest expiry shows. An expiry before its observation, or an observation 200 s ahead of
    // the clock, ends access with a warning. Negative ticks read as no access, without one.
    for (const Case& c : {
             Case{"none", 0, 0, 0.0f, 0},
             Case{"running, observed", kStart + 30 * kSecond, kStart - 10 * kSecond, 30.0f, 0},
             Case{"older save: 100 s ahead, no observation", kStart + 100 * kSecond, 0, 100.0f, 0},
             Case{"older save: 185 s ahead, no observation", kStart + 185 * kSecond, 0, 185.0f, 0},
             Case{"older save: 10 min ahead, no observation", kStart + 600 * kSecond, 0, 0.0f, 1},
             Case{"ends before it was granted", kStart + 30 * kSecond, kStart + 40 * kSecond, 0.0f, 1},
             Case{"negative ticks", -5, -7, 0.0f, 0},
             Case{"observed in the future", kStart + 300 * kSecond, kStart + 200 * kSecond, 0.0f, 1},
             Case{"the largest expiry", kMax, kStart,
                  static_cast<float>(static_cast<double>(kMax - kStart) / kSecond), 0},
         }) {
        SCOPED_TRACE(c.name);
        // Capturing begins before Load, so warnings from the load, the reading and the tick are
        // counted together.
        Engine::LogCapture log;
        Load(true, c.expires, c.observed);
        // The allowed difference grows with the value, since a float cannot hold the seconds of
        // the largest expiry exactly. The fixed part covers the rows that expect zero.
        EXPECT_NEAR(jetpack.AccessRemainingDuration(), c.left, c.left * 1e-6f + 1e-3f);
        jetpack.Tick();  // whole seconds of a huge expiry stay in range
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
        // The loaded record marks the free activation as used, and a rejected expiry must not hand
        // it back.
        EXPECT_FALSE(jetpack.TryActivateFreeAccess());
    }
}

TEST_F(JetpackFixture, TheRecordReadsBackByteForByte) {
    // The observation is a single tick past the clock, which any rounding to seconds would lose.
    // It is also well within the 5 s allowed, so the record is not ended on loading.
    Load(true, kStart + 42 * kSecond, kStart + 1);
    Engine::JsonWriter first;
    jetpack.Serialize()->Visit(first);
    auto read = std::make_shared<SlingshotJetpackSave>();
    Engine::JsonReader reader(first.document());
    read->Visit(reader);
    // The record that was read goes back through the service before the second writing, so the
    // comparison covers loading as well as the JSON itself.
    jetpack.Deserialize(read, Engine::DateTime());
    Engine::JsonWriter second;
    jetpack.Serialize()->Visit(second);
    EXPECT_EQ(first.document().dump(), second.document().dump());
    EXPECT_EQ(read->AccessExpiresAtUtcTicks, kStart + 42 * kSecond);
    EXPECT_EQ(read->AccessLastObservedUtcTicks, kStart + 1);
    EXPECT_TRUE(read->FreeActivationUsed);
}

TEST_F(JetpackFixture, ABadSetupDurationGrantsNothing) {
    for (float bad : {0.0f, -60.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        // The previous turn left the free activation used, so it is given back before the free
        // grant is tried.
        Load(false, 0, 0);
        // The settings are changed in place after the service was set up; the service takes the
        // duration at the moment of the grant. Infinity is in the list because a check for a
        // positive number alone would let it through.
        instance->settings->Jetpack.FreeAccessDuration = bad;
        instance->settings->Jetpack.RewardedAccessDuration = bad;
        EXPECT_FALSE(jetpack.TryActivateFreeAccess());
        EXPECT_TRUE(jetpack.HasFreeActivation()) << "a refused grant keeps the free activation";
        // With the free activation marked as used and no access running, the bad duration is the
        // only reason left to refuse the rewarded grant.
        Load(true, 0, 0);
        EXPECT_FALSE(jetpack.TryActivateRewardedAccess());
        EXPECT_FALSE(jetpack.HasAccess());
    }
}

TEST_F(JetpackFixture, TheFrameTickAnnouncesEachWholeSecondAndTheEnd) {
    ASSERT_TRUE(jetpack.TryActivateFreeAccess());
    // Drops the change announced by the grant itself, so that only those from the ticks are
    // counted.
    stateChanges = 0;
    // 240 frames of 0.25 s make exactly 60 s. Remaining time is announced only when its whole
    // second changes, so 59.75 s left is silent and 59 s is not. That gives 59 announcements and
    // one more for the end.
    for (int frame = 0; frame < 4 * 60; ++frame) {  // 60 s at 4 frames a second
        Seconds(0.25);
        jetpack.Tick();
    }
    EXPECT_EQ(stateChanges, 60) << "59 .. 1 seconds left, then the end";
    jetpack.Tick();
    EXPECT_EQ(stateChanges, 60);
}

TEST_F(JetpackFixture, AFlightFiresOneBoostThatDrainsAndNeverRefills) {
    jetpack.ResetForShot();
    EXPECT_FALSE(jetpack.CanActivate()) << "no access";
    EXPECT_FALSE(jetpack.TryActivate());
    // The clock stands still in this test, so this access lasts through all the flights below.
    // Only the boost, which drains by the step passed to Tick, changes.
    ASSERT_TRUE(jetpack.TryActivateFreeAccess());
    EXPECT_FLOAT_EQ(jetpack.NormalizedCharge(), 1.0f);
    ASSERT_TRUE(jetpack.TryActivate());
    EXPECT_FALSE(jetpack.TryActivate()) << "once per flight";
    // Leaves 1.75 - 0.75 = 1.0 s, the value checked after the two bad steps.
    jetpack.Tick(0.75f);
    jetpack.Tick(-5.0f);
    jetpack.Tick(std::nanf(""));
    EXPECT_FLOAT_EQ(jetpack.RemainingDuration(), 1.0f)
        << "negative or bad steps drain nothing and refill nothing";
    // A step longer than the 1.0 s left ends the boost at a charge of zero, not below it.
    jetpack.Tick(2.0f);
    EXPECT_FALSE(jetpack.IsActive());
    EXPECT_FLOAT_EQ(jetpack.NormalizedCharge(), 0.0f);
    EXPECT_FALSE(jetpack.TryActivate()) << "spent for this flight";
    jetpack.ResetForShot();
    EXPECT_FLOAT_EQ(jetpack.NormalizedCharge(), 1.0f);
    ASSERT_TRUE(jetpack.TryActivate()) << "the next flight has its own boost";
    // Resetting while a boost is running ends it first, which listeners hear as a change to
    // inactive.
    jetpack.ResetForShot();
    ASSERT_TRUE(jetpack.TryActivate());
    jetpack.Stop();
    jetpack.Stop();
    // Three boosts give three pairs: the first ends by draining, the second by the reset and the
    // third by Stop. The second Stop finds nothing active and announces nothing.
    EXPECT_EQ(activeChanges, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(SlingshotJetpackService, WithoutSettingsNothingBoostsAndTheTuningFallsBack) {
    int64_t now = kStart;
    SlingshotJetpackService jetpack;
    // Null settings are an accepted state: every grant and boost is refused, while the tuning
    // values still answer with usable defaults.
    jetpack.Use(nullptr, [&now] { return now; });
    jetpack.PrepareInitial();
    EXPECT_FALSE(jetpack.TryActivateFreeAccess());
    jetpack.ResetForShot();
    EXPECT_FALSE(jetpack.CanActivate());
    // With a total duration of zero there is no charge to express as a share, so the result is a
    // plain 0 and not NaN.
    EXPECT_FLOAT_EQ(jetpack.NormalizedCharge(), 0.0f);
    EXPECT_FLOAT_EQ(jetpack.BoostAngle(), 20.0f);
    EXPECT_FLOAT_EQ(jetpack.MaxHorizontalSpeed(), 100.0f);
    EXPECT_FLOAT_EQ(jetpack.TotalDuration(), 0.0f);
}

}  // namespace

namespace {

TEST(SlingshotJetpackService, UpgradesSettingsWithoutAJetpackSetupHaveNoJetpackAndSayItOnce) {
    auto instance = std::make_shared<Instance>();
    const Engine::Json without = Engine::Json::parse(R"({"Setups": [], "MilestoneStep": 5})");
    Engine::JsonReader reader(without);
    // A default settings object does have a jetpack setup, as the fixture's tests rely on. Reading
    // JSON without the "Jetpack" key is what clears the flag.
    instance->settings->Visit(reader);
    ASSERT_FALSE(instance->settings->HasJetpackSetup);

    // Capturing starts before the service is set up, so the error is caught whichever of the calls
    // below raises it first.
    Engine::LogCapture log;
    int64_t now = kStart;
    SlingshotJetpackService jetpack;
    jetpack.Use(instance, [&now] { return now; });
    jetpack.PrepareInitial();
    EXPECT_FALSE(jetpack.HasSetup());
    EXPECT_FALSE(jetpack.TryActivateFreeAccess());
    jetpack.ResetForShot();
    EXPECT_FALSE(jetpack.CanActivate());
    EXPECT_FLOAT_EQ(jetpack.BoostAngle(), 20.0f) << "the tuning falls back";
    // Comparing the whole list checks the count too: several calls above meet the absent setup,
    // but the error is logged once.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{
                  "[SlingshotJetpackService] The upgrades' settings have no jetpack setup; there is no jetpack"});

    const Engine::Json with = Engine::Json::parse(R"({"Setups": [], "Jetpack": {"Duration": 2}})");
    Engine::JsonReader again(with);
    // Reads into the same settings object with no new call to Use. The service looks at the
    // settings as they are now, so the jetpack appears with the duration just read.
    instance->settings->Visit(again);
    EXPECT_TRUE(jetpack.HasSetup());
    EXPECT_FLOAT_EQ(jetpack.TotalDuration(), 2.0f);
}

}  // namespace
