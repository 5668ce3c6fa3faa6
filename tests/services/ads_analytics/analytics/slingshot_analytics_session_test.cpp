/*
 * Exercises the slingshot analytics session directly, without signals or a container: the rig
 * passes it callbacks that record the events sent and the results saved, and a clock the tests
 * move by hand. A session nests an attempt, and possibly a block, inside a visit, and the tests
 * check the order in which these open and close. They also cover how progress and time are worked
 * out, which offers resolve a block, and which result an upgrade reports.
 */
#include "services/ads_analytics/analytics/slingshot_analytics_session.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "services/ads_analytics/contracts/offer_analytics_context.h"

namespace {

using Bowfolk::AnalyticsValue;
using Bowfolk::GameEventParameters;
using Bowfolk::Analytics::SlingshotAnalyticsSession;

struct Sent {
    std::string name;
    GameEventParameters parameters;
};

// A session whose clock the test sets, recording what it sends and saves.
struct Rig {
    Rig() {
        session.Initialize(
            [this](const std::string& name, GameEventParameters& p) {
                // Copies the map, because the session passes it by reference and the checks run
                // after the call has returned.
                sent.push_back({name, p});
            },
            [this] { return clock; }, "", [this](const std::string& r) { saved.push_back(r); });
    }
    void Launch(int level = 3, int attemptCount = 1, float length = 200.0f) {
        // The defaults give a level length of 200, so a distance of 2 is one percent in the tests
        // that do not change it.
        session.BeginAttempt(level, "Canyon", 2, 7, attemptCount, length);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Sent& s : sent) out.push_back(s.name);
        return out;
    }
    const GameEventParameters& Last() const { return sent.back().parameters; }

    SlingshotAnalyticsSession session;
    std::vector<Sent> sent;
    std::vector<std::string> saved;
    double clock = 100.0;
};

// Lists the keys in the map's own order, so that a test can check the order of the parameters as
// well as their presence.
std::vector<std::string> Keys(const GameEventParameters& p) {
    std::vector<std::string> out;
    for (const auto& [key, value] : p) out.push_back(key);
    return out;
}

TEST(SlingshotAnalyticsSession, AVisitThenALaunchSendsTheEnterAndALevelStartWithTheAttemptsMapInOrder) {
    Rig rig;
    rig.session.Enter(3);
    rig.Launch();
    ASSERT_EQ(rig.Names(), (std::vector<std::string>{"slingshot_enter", "level_start"}));
    EXPECT_EQ(rig.sent[0].parameters,
              (GameEventParameters{{"level_number", 3}, {"game_mode", std::string("slingshot")}}));
    const GameEventParameters& start = rig.Last();
    EXPECT_EQ(Keys(start), (std::vector<std::string>{"location_number", "level_number", "level_name",
                                                     "level_count", "attempt_count", "level_diff",
                                                     "level_loop", "level_type", "game_mode"}));
    EXPECT_EQ(*start.Find("location_number"), AnalyticsValue(1));
    EXPECT_EQ(*start.Find("level_count"), AnalyticsValue(7))
        << "every launch so far, not the main game's levels";
    EXPECT_EQ(*start.Find("level_diff"), AnalyticsValue(std::string("medium")));
    // A second launch while the attempt is open adds no event, so the count stays at the enter and
    // the start.
    rig.Launch();
    EXPECT_EQ(rig.sent.size(), 2u) << "an open attempt is not started twice";
}

TEST(SlingshotAnalyticsSession, ALaunchWithoutAVisitOpensOneFirstAndALevelBelowOneIsOneWithOneWarning) {
    Rig rig;
    Engine::LogCapture log;
    // Level 0 is raised to 1 in both events. The launch uses the number twice, for the visit it
    // opens and for the attempt, but warns once.
    rig.Launch(0);
    ASSERT_EQ(rig.Names(), (std::vector<std::string>{"slingshot_enter", "level_start"}));
    EXPECT_EQ(*rig.sent[0].parameters.Find("level_number"), AnalyticsValue(1));
    EXPECT_EQ(*rig.sent[1].parameters.Find("level_number"), AnalyticsValue(1));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

struct FinishCase {
    const char* name;
    const char* result;
    float distance;
    float length;
    // Holds an integer for a loss and a float for a win; the type is part of the comparison.
    AnalyticsValue progress;
};

TEST(SlingshotAnalyticsSession, AFinishReportsProgressAsAWholePercentOfTheLevelAndAWinAsTheFloatHundred) {
    // 50 of 200 is 25 percent. 250 of 200 would be 125 and is cut to 100, and -5 is raised to 0.
    // 1.99 of 200 is 0.995 percent, which is cut down to 0, not rounded to 1. A length of 0 gives
    // 0 instead of a division by zero. A win ignores the distance: 120 of 200 would be 60, yet it
    // reports 100.
    const FinishCase cases[] = {
        {"a quarter", "lose", 50.0f, 200.0f, 25},
        {"past the finish", "lose", 250.0f, 200.0f, 100},
        {"backwards", "lose", -5.0f, 200.0f, 0},
        {"just short of a percent", "lose", 1.99f, 200.0f, 0},
        {"a level of no length", "lose", 50.0f, 0.0f, 0},
        {"a win", "win", 120.0f, 200.0f, 100.0f},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.Launch(3, 1, c.length);
        rig.session.Finish(c.result, c.distance, true);
        EXPECT_EQ(rig.Names().back(), "level_finish");
        const GameEventParameters& finish = rig.Last();
        EXPECT_EQ(*finish.Find("progress"), c.progress);
        EXPECT_EQ(*finish.Find("result"), AnalyticsValue(std::string(c.result)));
        EXPECT_EQ(*finish.Find("flight_control_used"), AnalyticsValue(true));
        EXPECT_EQ(*finish.Find("continue"), AnalyticsValue(0));
        EXPECT_EQ(rig.saved, std::vector<std::string>{c.result});
        // Finishing ends the attempt, so a new launch can open another.
        EXPECT_FALSE(rig.session.HasAttempt());
    }
}

struct TimeCase {
    const char* name;
    // The attempt is launched at clock 100, so entries below that happen before it.
    std::vector<std::pair<double, bool>> pauses;  // clock, paused
    double finishedAt;
    int32_t time;
};

TEST(SlingshotAnalyticsSession, TheTimeOfAnAttemptLeavesOutItsPauses) {
    // Only running time after the launch counts, in whole seconds. 40.5 gives 40; a pause from 105
    // to 135 leaves 40 - 30 = 10. A pause still open at the finish stops the time at 110, which
    // gives 10. One that began at 90 and ends at 120 leaves the 10 seconds up to 130.
    const TimeCase cases[] = {
        {"no pause", {}, 140.5, 40},
        {"a 30 s pause in 40 s", {{105.0, true}, {135.0, false}}, 140.0, 10},
        {"finished while paused", {{110.0, true}}, 200.0, 10},
        {"paused before the launch", {{90.0, true}, {120.0, false}}, 130.0, 10},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // The pauses are replayed in two passes around the launch. The last case needs both: it
        // pauses at 90 and resumes at 120, so the session must remember a pause that is older than
        // the attempt.
        for (const auto& [at, paused] : c.pauses)
            if (at < 100.0) {
                rig.clock = at;
                rig.session.SetPaused(paused);
            }
        rig.clock = 100.0;
        rig.Launch();
        for (const auto& [at, paused] : c.pauses)
            if (at >= 100.0) {
                rig.clock = at;
                rig.session.SetPaused(paused);
            }
        rig.clock = c.finishedAt;
        rig.session.Finish("lose", 10.0f, false);
        EXPECT_EQ(*rig.Last().Find("time"), AnalyticsValue(c.time));
    }
}

TEST(SlingshotAnalyticsSession, LeavingTheModeClosesTheAttemptThenTheBlockThenTheVisitAndOnlyOnce) {
    Rig rig;
    rig.session.Enter(3);
    rig.Launch();
    // The last distance the session hears of: 42 of 200 gives the progress of 21 in the finish
    // that Exit sends.
    rig.session.UpdateDistance(42.0f);
    // Opened while the attempt is still running, so that Exit has both to close and its order
    // becomes visible.
    const int32_t block = rig.session.Block(3, 2);
    rig.session.Exit(false);
    // Nothing is open any more, so this second call must send nothing.
    rig.session.Exit(false);
    ASSERT_EQ(rig.Names(),
              (std::vector<std::string>{"slingshot_enter", "level_start", "slingshot_attempt_blocked",
                                        "level_finish", "slingshot_attempt_block_result", "slingshot_exit"}));
    EXPECT_EQ(block, 1);
    EXPECT_EQ(*rig.sent[3].parameters.Find("result"), AnalyticsValue(std::string("leave")));
    EXPECT_EQ(*rig.sent[3].parameters.Find("progress"), AnalyticsValue(21));
    // A block still open at the exit counts as declined.
    EXPECT_EQ(*rig.sent[4].parameters.Find("result"), AnalyticsValue(std::string("declined")));
    EXPECT_EQ(rig.sent[5].parameters,
              (GameEventParameters{
                  {"level_number", 3}, {"shots_count", 1}, {"game_mode", std::string("slingshot")}}));
    EXPECT_TRUE(rig.saved.empty()) << "a leave is no result";
}

TEST(SlingshotAnalyticsSession, ABlockOpensOnceAndOnlyItsOwnIdOrAMatchingTicketPurchaseClosesIt) {
    Rig rig;
    EXPECT_EQ(rig.session.Block(2, 4), 1);
    // The repeated call returns the id of the open block and sends no second event.
    EXPECT_EQ(rig.session.Block(2, 4), 1) << "a second offer while blocked";
    EXPECT_EQ(rig.Names(), std::vector<std::string>{"slingshot_attempt_blocked"});
    EXPECT_EQ(rig.Last(), (GameEventParameters{{"level_number", 2},
                                               {"attempt_count", 4},
                                               {"reason", std::string("not_enough_tickets")},
                                               {"game_mode", std::string("slingshot")}}));
    // The open block has id 1, so a call with id 0 must be ignored.
    rig.session.ResolveBlock(0, "declined", "", "", "");
    const Bowfolk::OfferAnalyticsContext other("slingshot_tickets_free", "base", "shop_window",
                                               "not_enough_tickets", "", false, 1, -1, 10.0f, "hard");
    // The same offer bought from the "shop_window" placement does not resolve the block;
    // "tickets_offer_free" below does.
    rig.session.OnOffer(&other, "purchase");
    const Bowfolk::OfferAnalyticsContext ticket("slingshot_tickets_free", "base", "tickets_offer_free",
                                                "not_enough_tickets", "", false, 1, -1, 10.0f, "hard");
    rig.session.OnOffer(&ticket, "show");
    EXPECT_EQ(rig.sent.size(), 1u) << "an older id, another placement and a show leave it open";
    rig.session.OnOffer(&ticket, "purchase");
    ASSERT_EQ(rig.sent.size(), 2u);
    // The level and the attempt count come from the block, the offer id and the currency from the
    // context. The currency "hard" is given as the method "gems".
    EXPECT_EQ(rig.Last(), (GameEventParameters{{"level_number", 2},
                                               {"attempt_count", 4},
                                               {"result", std::string("purchased")},
                                               {"offer_id", std::string("slingshot_tickets_free")},
                                               {"purchase_method", std::string("gems")},
                                               {"currency", std::string("hard")},
                                               {"game_mode", std::string("slingshot")}}));
    EXPECT_FALSE(rig.session.HasBlock());
    // Ids are not used again after a block closes, so a late call with the old id cannot close the
    // new block.
    EXPECT_EQ(rig.session.Block(2, 5), 2) << "the id only grows";
}

TEST(SlingshotAnalyticsSession, AnUpgradeCarriesTheLastStoredResult) {
    Rig rig;
    // Sent without a visit or an attempt: an upgrade does not depend on either and does not open
    // one.
    rig.session.Upgrade("aerodynamics", 3);
    EXPECT_EQ(rig.Last(), (GameEventParameters{{"resource", std::string("aerodynamics")},
                                               {"level", 3},
                                               {"last_level_result", std::string("")},
                                               {"game_mode", std::string("slingshot")}}));
    rig.Launch();
    rig.session.Finish("win", 200.0f, false);
    // The win is picked up from the finish just before, without a new Initialize.
    rig.session.Upgrade("income", 2);
    EXPECT_EQ(*rig.Last().Find("last_level_result"), AnalyticsValue(std::string("win")));
}

}  // namespace
