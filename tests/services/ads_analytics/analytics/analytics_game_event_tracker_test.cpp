/*
 * Runs the game event tracker against a container of fake services and compares the parameters
 * that come out. TrackGameEvent() extends the caller's map with context from the player profiler,
 * the slingshot levels and the A/B group service, then hands it with the tags to the analytics
 * facade. The rig binds the services and keeps a pointer to each, so a test can set inputs before
 * the call and read the recorded events after it. Without a facade the event ends as a warning.
 */
#include "services/ads_analytics/analytics/analytics_game_event_tracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/di_container.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "persistence/configs/firebase_ab_group_service.h"
#include "persistence/game_saves/player_profiler.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Bowfolk::AnalyticsValue;
using Bowfolk::GameEventParameters;
using Thornvale::Analytics::AnalyticsGameEventTracker;
using Thornvale::Analytics::ParameterDictionary;

// The facade as the tracker sees it: the tag lists and dictionaries it is handed.
class RecordingAnalytics final : public Thornvale::Analytics::IAnalytics {
public:
    // The empty overrides just satisfy the interface. The tracker is expected to use the form with
    // a tag list and a dictionary, so an event sent through another overload leaves `sent` empty
    // and fails the size check.
    void TrackGameEvent(const std::string&) override {}
    void TrackGameEvent(const std::string&, const std::string&, int32_t) override {}
    void TrackGameEvent(const std::string&, const std::string&, const std::string&) override {}
    void TrackGameEvent(const std::string&, const ParameterDictionary&) override {}
    void TrackGameEventWithTag(const std::string&, const std::string&) override {}
    void TrackGameEventWithTag(const std::string&, const std::string&, const std::string&, int32_t) override {
    }
    void TrackGameEventWithTag(const std::string&, const std::string&, const std::string&,
                               const std::string&) override {}
    void TrackGameEventWithTag(const std::string&, const std::string&, const ParameterDictionary&) override {}
    void TrackGameEventWithTag(const std::vector<std::string>&, const std::string&) override {}
    void TrackGameEventWithTag(const std::vector<std::string>&, const std::string&, const std::string&,
                               int32_t) override {}
    void TrackGameEventWithTag(const std::vector<std::string>&, const std::string&, const std::string&,
                               const std::string&) override {}
    void TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& eventName,
                               const ParameterDictionary& parameters) override {
        // Stored by value, so the record stays readable after the references passed in are gone.
        sent.push_back({tags, eventName, parameters});
    }
    void Lock() override {}
    Engine::Task<void> Unlock() override { return Engine::Task<void>::CompletedTask(); }

    struct Sent {
        std::vector<std::string> tags;
        std::string name;
        ParameterDictionary parameters;
    };
    std::vector<Sent> sent;
};

// Purchases and playtime are plain fields that a test sets before tracking; the first launch is
// derived from a playtime of exactly 0.
class Profiler final : public Bowfolk::PlayerProfiler::IPlayerProfiler {
public:
    int32_t PurchasesCount() const override { return purchases; }
    float Playtime() const override { return playtime; }
    bool IsFirstLaunch() const override { return playtime == 0.0f; }
    int32_t purchases = 0;
    float playtime = 0.0f;
};

// These levels count from zero and the tracker reports each one higher: 2, 0 and 5 are expected as
// 3, 1 and 6.
class SlingshotLevels final : public Thornvale::Analytics::ISlingshotUpgradeLevels {
public:
    int32_t LaunchForceLevel() const override { return 2; }
    int32_t AerodynamicsLevel() const override { return 0; }
    int32_t IncomeLevel() const override { return 5; }
};

struct TrackerRig {
    TrackerRig() {
        // Default member initializers have all run before the constructor body, so the pointers
        // declared further down are already set when they are bound. The slingshot levels are left
        // out here, as their absence is one of the cases.
        container.Bind<Thornvale::Analytics::IAnalytics>().FromInstance(analytics);
        container.Bind<Bowfolk::PlayerProfiler::IPlayerProfiler>().FromInstance(profiler);
        container.Bind<Bowfolk::Firebase::FirebaseAbGroupService>().FromInstance(groups);
    }
    // Has to stay ahead of `groups`, whose initializer builds a path from it; members are
    // initialized in the order of their declaration.
    Engine::Testing::TempDirectory dir;
    Engine::DiContainer container;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Profiler> profiler = std::make_shared<Profiler>();
    std::shared_ptr<Bowfolk::Firebase::FirebaseAbGroupService> groups =
        std::make_shared<Bowfolk::Firebase::FirebaseAbGroupService>(
            std::make_shared<Engine::Prefs>(dir / "p.json"));
};

// The inputs of one tracked event: `own` is the map the event brings along, `expected` the same
// map after the tracker has extended it.
struct ContextCase {
    const char* name;
    int32_t purchases;
    float playtime;
    const char* abGroups;  // the remote value applied, "" for none
    bool slingshot;        // the slingshot mode reports its upgrade levels
    GameEventParameters own;
    GameEventParameters expected;
};

TEST(AnalyticsGameEventTracker, TheDefaultContextAddsOnlyMissingKeysInItsOrderEachInItsKind) {
    // The purchase count becomes a payer flag, so 2 purchases give 1 and none give 0. The ab_group
    // key is added when a remote value was applied and is absent otherwise. In the last row the
    // event's own "payer" and "ab_group" keep their values although the profiler and the group
    // service offer others.
    const ContextCase cases[] = {
        {"a fresh player",
         0,
         0.0f,
         "",
         false,
         {},
         {{"playtime", 0.0f},
          {"payer", int32_t{0}},
          {"slingshot_launch_force_level", int32_t{1}},
          {"slingshot_aerodynamics_level", int32_t{1}},
          {"slingshot_income_level", int32_t{1}}}},
        {"a payer in a test group, with the slingshot's upgrades",
         2,
         61.5f,
         "E1:a",
         true,
         {{"action", "add"}},
         {{"action", "add"},
          {"playtime", 61.5f},
          {"payer", int32_t{1}},
          {"slingshot_launch_force_level", int32_t{3}},
          {"slingshot_aerodynamics_level", int32_t{1}},
          {"slingshot_income_level", int32_t{6}},
          {"ab_group", "E1:a"}}},
        {"the event's own values win",
         1,
         5.0f,
         "E1:a",
         false,
         {{"payer", "own"}, {"ab_group", "mine"}},
         {{"payer", "own"},
          {"ab_group", "mine"},
          {"playtime", 5.0f},
          {"slingshot_launch_force_level", int32_t{1}},
          {"slingshot_aerodynamics_level", int32_t{1}},
          {"slingshot_income_level", int32_t{1}}}},
    };
    for (const ContextCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerRig rig;
        rig.profiler->purchases = c.purchases;
        rig.profiler->playtime = c.playtime;
        // Tests the first character, which is zero for an empty string, so the row without a group
        // applies no remote value at all.
        if (*c.abGroups) rig.groups->ApplyRemoteConfigValue(c.abGroups);
        // With no binding the tracker falls back to level 1 for all three upgrades.
        if (c.slingshot)
            rig.container.Bind<Thornvale::Analytics::ISlingshotUpgradeLevels>().FromInstance(
                std::make_shared<SlingshotLevels>());
        AnalyticsGameEventTracker tracker(rig.container);
        // A copy, because the tracker writes into the map it is given and the table row is const.
        GameEventParameters parameters = c.own;
        tracker.TrackGameEvent({"am"}, "ab_group", parameters);
        // ASSERT stops the test on an empty list, before sent[0] is read.
        ASSERT_EQ(rig.analytics->sent.size(), 1u);
        EXPECT_EQ(rig.analytics->sent[0].tags, std::vector<std::string>{"am"});
        EXPECT_EQ(rig.analytics->sent[0].parameters, c.expected);
        EXPECT_EQ(parameters, c.expected) << "the caller's own map is the one extended";
    }
}

TEST(AnalyticsGameEventTracker, WithoutTheFacadeTheEventIsOneWarning) {
    // Nothing is bound here. The tracker can still be constructed, and since the capture starts
    // after that, the warning counted belongs to the tracking call.
    Engine::DiContainer container;
    AnalyticsGameEventTracker tracker(container);
    Engine::LogCapture capture;
    tracker.TrackGameEvent({"am"}, "level_start");
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
}

}  // namespace
