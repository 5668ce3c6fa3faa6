/*
 * Replays scripted runs of level signals and frames against the analytics event router and checks
 * which tutorial events come out. The first test is a table: each case builds a fresh rig from a
 * level index and stored prefs, runs its steps in order, then compares the tutorial events with
 * their state, the router's step counter and the copy of that counter in prefs. The second test
 * looks at the parameters of one shot and at a level outside the funnel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "services/ads_analytics/analytics/game_analytics_event_router.h"
#include "tests/services/ads_analytics/analytics/game_analytics_event_router_rig.h"

namespace {

using Bowfolk::AnalyticsValue;
using Bowfolk::GameEventParameters;
using Bowfolk::Signals::LevelState;
using RouterTesting::RouterRig;
using RouterTesting::Sent;
namespace S = Bowfolk::Signals;

const AnalyticsValue* Find(const Sent& sent, const char* key) {
    return sent.parameters.Find(key);
}

// Joins the captured warnings and errors, so that a failed count prints the lines behind it.
std::string Text(const Engine::LogCapture& capture) {
    std::string text;
    for (Engine::LogLevel level : {Engine::LogLevel::Warning, Engine::LogLevel::Error})
        for (const std::string& line : capture.Lines(level)) text += line + "\n";
    return text;
}

// "1_tutorial_02_player_shot InProgress": the tutorial events of a run with their state.
std::vector<std::string> TutorialSteps(const RouterRig& rig) {
    std::vector<std::string> out;
    for (const Sent& s : *rig.log)
        if (s.name.find("_tutorial_") != std::string::npos) {
            // An event without a state shows as "?", which fails the comparison readably instead
            // of dereferencing null. A state that holds something other than a string makes
            // std::get throw.
            const AnalyticsValue* state = Find(s, "state");
            out.push_back(s.name + " " + (state ? std::get<std::string>(*state) : std::string("?")));
        }
    return out;
}

// Event names start with the level index plus one, and the two-digit step counts on across shots,
// restarts and leaves: index 1 at its second step gives "2_tutorial_02_player_shot".
TEST(GameAnalyticsEventRouterTutorial, TheTutorialFunnelFollowsStartsShotsTurnEndsRestartsAndLeaves) {
    using Step = std::function<void(RouterRig&)>;
    const Step start = [](RouterRig& r) { r.Fire(S::LevelStarted(r.Level())); };
    const Step snappedShot = [](RouterRig& r) {
        r.Fire(S::PlayerShot(Bowfolk::ShotData{45.0f, 30.0f, true}));
    };
    const Step shot = [](RouterRig& r) { r.Fire(S::PlayerShot(Bowfolk::ShotData{})); };
    const Step turnEnd = [](RouterRig& r) { r.Fire(S::TurnEnd(LevelState::InProgress)); };
    const Step win = [](RouterRig& r) { r.Fire(S::TurnEnd(LevelState::Win)); };
    const Step restart = [](RouterRig& r) { r.Fire(S::LevelRestarted(r.Level(0.3f), "restart")); };
    const Step leave = [](RouterRig& r) { r.Fire(S::LevelLeaved(r.Level(0.3f), 20.0f)); };
    const Step frame = [](RouterRig& r) { r.Frames(1); };
    // With step 3 stored, the next report is number 4. The case that uses this fires a leave with
    // no level start before it, so the number can come only from prefs.
    const std::string stored =
        R"({"format": 1, "entries": {"local:TutorialFunnelStep": {"type": "string", "value": "3"},)"
        R"( "local:LastLevelTurn": {"type": "string", "value": "player_shot"}}})";
    // "x3" is no number, so the counter starts at 0, the leave is reported as step 1, and one
    // warning is logged.
    const std::string tampered =
        R"({"format": 1, "entries": {"local:TutorialFunnelStep": {"type": "string", "value": "x3"}}})";
    struct Case {
        const char* name;
        int32_t levelIndex;
        std::string prefs;
        std::vector<Step> steps;
        std::vector<std::string> expected;
        // Number of the last step reported, or 0 when the run reports none.
        int32_t storedStep;
    };
    // In the second case the state is already InProgress when the second shot is fired. A router
    // that looked at the state alone would report step 3 as InProgress on the next frame; the
    // expected Win shows that the shot waits for a turn end that comes after it.
    const Case cases[] = {
        {"a shot waits for its turn's end, then reports it",
         0,
         "",
         {start, snappedShot, frame, frame, turnEnd, frame, shot, frame, win, frame},
         {"1_tutorial_01_start InProgress", "1_tutorial_02_player_shot InProgress",
          "1_tutorial_03_player_shot Win"},
         3},
        {"the enemy's turn end before a shot does not end the shot's own wait",
         0,
         "",
         {start, snappedShot, frame, turnEnd, frame, turnEnd, shot, frame, frame, win, frame},
         {"1_tutorial_01_start InProgress", "1_tutorial_02_player_shot InProgress",
          "1_tutorial_03_player_shot Win"},
         3},
        {"a restart while a shot waits reports that shot as restarted, once",
         1,
         "",
         {start, shot, frame, restart, frame, frame, frame},
         {"2_tutorial_01_start InProgress", "2_tutorial_02_player_shot Restart"},
         2},
        {"a restart with no shot waiting reports a shot of its own",
         0,
         "",
         {start, restart, frame, frame},
         {"1_tutorial_01_start InProgress", "1_tutorial_02_player_shot Restart"},
         2},
        {"the third level has no funnel",
         2,
         "",
         {start, shot, frame, turnEnd, frame, restart, frame, leave},
         {},
         0},
        {"leaving after a restart of the app numbers the step from the stored values",
         0,
         stored,
         {leave},
         {"1_tutorial_04_player_shot Leave"},
         4},
        {"a tampered step counts as 0", 0, tampered, {leave}, {"1_tutorial_01_player_shot Leave"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands ahead of the rig so that lines logged while the router is being set up are
        // counted too.
        Engine::LogCapture capture;
        RouterRig rig(c.levelIndex, c.prefs);
        for (const Step& step : c.steps) step(rig);
        EXPECT_EQ(TutorialSteps(rig), c.expected);
        EXPECT_EQ(rig.router->tutorialFunnelStep(), c.storedStep);
        // Prefs hold the counter as decimal text, and "0" is expected there even for the third
        // level, which sends no tutorial event.
        EXPECT_EQ(rig.prefs->GetString("local:TutorialFunnelStep"), std::to_string(c.storedStep));
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), c.prefs == tampered ? 1u : 0u) << Text(capture);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u) << Text(capture);
    }
}

TEST(GameAnalyticsEventRouterTutorial, AShotReportsWhetherItSnappedAndTheThirdLevelStillFollowsTheTurnState) {
    RouterRig tutorial(0);
    tutorial.Fire(S::LevelStarted(tutorial.Level()));
    tutorial.Fire(S::PlayerShot(Bowfolk::ShotData{45.0f, 30.0f, true}));
    tutorial.Fire(S::TurnEnd(LevelState::InProgress));
    tutorial.Frames(1);
    const std::vector<Sent> shots = tutorial.Named("1_tutorial_02_player_shot");
    // An assertion, because shots[0] below would be out of range on an empty list.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].parameters,
              (GameEventParameters{{"Snapped", true}, {"state", std::string("InProgress")}}));

    // The marker "x" would be overwritten if a shot or a turn end still wrote this key.
    RouterRig later(2,
                    R"({"format": 1, "entries": {"local:LastLevelTurn": {"type": "string", "value": "x"}}})");
    later.Fire(S::PlayerShot(Bowfolk::ShotData{}));
    later.Fire(S::TurnEnd(LevelState::Lose));
    later.Frames(2);
    EXPECT_EQ(later.router->levelState(), LevelState::Lose);
    EXPECT_EQ(later.prefs->GetString("local:LastLevelTurn"), "x") << "no longer changes";
}

}  // namespace
