// The built game plays the slingshot's first shot: the ticket the launch spends, the order of the
// shot's signals in <data dir>/trace/slingshot.jsonl, the short drag that spends nothing, and a
// player without tickets whose release asks for the offer and whose next drag still aims.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

// The trace's lines, in order.
std::vector<nlohmann::json> Trace(const std::filesystem::path& trace) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Where a signal first occurs at or after `from`; -1 when it does not.
int Find(const std::vector<nlohmann::json>& lines, const std::string& signal, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].value("signal", "") == signal) return i;
    return -1;
}

// A copy of the slingshot fixture with that many tickets in the wallet's stored form.
std::filesystem::path SlingshotData(const Engine::Testing::TempDirectory& work, int tickets) {
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    AppTestSupport::CopyFixture("slingshot", data);
    nlohmann::json prefs = AppTestSupport::ReadJson(data / "prefs.json");
    prefs["entries"]["G_SlingshotTicket"] = {{"type", "int"}, {"value", tickets}};
    std::ofstream(data / "prefs.json") << prefs.dump(2);
    return data;
}

TEST(SlingshotShot, ALaunchSpendsATicketFliesAndSettlesShortOfTheFinishAndAShortDragSpendsNothing) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = SlingshotData(work, 3);
    const std::filesystem::path script =
        std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/slingshot_shot.json";
    const AppTestSupport::GameRun run =
        AppTestSupport::PlayIn(data, "--script '" + script.string() + "'", work.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "aim.png"));

    const std::vector<nlohmann::json> trace = Trace(data / "trace/slingshot.jsonl");
    const int started = Find(trace, "SlingshotLevelStarted");
    const int launched = Find(trace, "SlingshotStuntmanLaunched", started);
    ASSERT_GE(started, 0);
    ASSERT_GT(launched, started);
    const nlohmann::json& launch = trace[static_cast<size_t>(launched)];
    EXPECT_EQ(launch["levelNumber"], 1);
    EXPECT_EQ(launch["attemptCount"], 1);
    EXPECT_EQ(launch["totalAttempts"], 1);
    EXPECT_EQ(launch["levelName"], "Area_01");
    EXPECT_FLOAT_EQ(launch["levelDistance"].get<float>(), 150.0f);
    const int finished = Find(trace, "SlingshotStuntmanFinished", launched);
    const int settled = Find(trace, "SlingshotShotSettled", finished);
    const int failing = Find(trace, "SlingshotLevelFailing", settled);
    EXPECT_GT(finished, launched);
    EXPECT_GT(settled, finished);
    ASSERT_GT(failing, settled);
    // A 45 degree pull at four fifths of the full pull carries about 60 m, short of the finish.
    const float distance = trace[static_cast<size_t>(failing)]["distance"].get<float>();
    EXPECT_GT(distance, 40.0f);
    EXPECT_LT(distance, 150.0f);
    EXPECT_EQ(Find(trace, "SlingshotStuntmanLaunched", launched + 1), -1)
        << "the second attempt launches nothing";
    EXPECT_EQ(Find(trace, "SlingshotLevelCreated", failing) > failing, true) << "back on the menu";

    const nlohmann::json prefs = AppTestSupport::ReadJson(data / "prefs.json");
    EXPECT_EQ(AppTestSupport::PrefInt(prefs, "G_SlingshotTicket"), 2);
    // The lose screen's continue paid floor(floor(d) x 1.0) coins, the income of level 0.
    EXPECT_EQ(AppTestSupport::PrefInt(prefs, "G_SlingshotCoin"), static_cast<int>(std::floor(distance)));
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "lose.png"));
    // The aim and the launch vibrate through the scene's manager.
    std::ifstream haptics(data / "trace/haptics.jsonl");
    EXPECT_TRUE(haptics.good());
}

TEST(SlingshotShot, WithoutATicketTheReleaseAsksForTheOfferAndTheNextDragStillAims) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = SlingshotData(work, 0);
    Engine::Testing::WriteFile(work / "no_ticket.json", R"({"timeout": 60, "steps": [
        {"step": "wait", "object": "ScreenCanvas/Screens/OpenSlingshotGameScreen", "active": true},
        {"step": "wait", "seconds": 1.0},
        {"step": "tap", "path": "OpenSlingshotGameScreen/Panel/CloseButton"},
        {"step": "wait", "object": "ScreenCanvas/Screens/OpenSlingshotGameScreen", "active": false},
        {"step": "wait", "seconds": 0.5},
        {"step": "tap", "path": "UIMenuScreen/GoToSlingshotGameButton"},
        {"step": "wait", "object": "ScreenCanvas/Screens/SlingshotUIMenuScreen", "active": true},
        {"step": "wait", "seconds": 0.5},
        {"step": "tap", "path": "SlingshotUIMenuScreen/PlayButton"},
        {"step": "wait", "object": "ScreenCanvas/Screens/SlingshotUIGameScreen", "active": true},
        {"step": "wait", "seconds": 0.5},
        {"step": "drag", "from": [540, 960], "to": [240, 660], "frames": 30},
        {"step": "wait", "signal": "SlingshotTicketOfferRequested"},
        {"step": "wait", "object": "ScreenCanvas/Screens/Popup_TicketOffer_Free", "active": true},
        {"step": "wait", "seconds": 0.5},
        {"step": "tap", "path": "Popup_TicketOffer_Free/Panel/BuyButton"},
        {"step": "expect", "pref": "G_SlingshotTicket", "value": 1},
        {"step": "tap", "path": "Popup_TicketOffer_Free/Panel/CloseButton"},
        {"step": "wait", "object": "ScreenCanvas/Screens/Popup_TicketOffer_Free", "active": false},
        {"step": "wait", "object": "Trajectory/CurrentPath/Dot", "active": false},
        {"step": "input", "events": [{"frame": 0, "type": "down", "x": 540, "y": 960},
                                     {"frame": 3, "type": "move", "x": 440, "y": 860},
                                     {"frame": 6, "type": "move", "x": 340, "y": 760}]},
        {"step": "wait", "object": "Trajectory/CurrentPath/Dot", "active": true},
        {"step": "expect", "pref": "G_SlingshotTicket", "value": 1}]})");
    const AppTestSupport::GameRun run =
        AppTestSupport::PlayIn(data, "--script '" + (work / "no_ticket.json").string() + "'", work.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("[Script] 22 of 22 steps passed")) << run.output;
    const std::vector<nlohmann::json> trace = Trace(data / "trace/slingshot.jsonl");
    EXPECT_GE(Find(trace, "SlingshotTicketOfferRequested"), 0);
    EXPECT_GE(Find(trace, "SlingshotTicketOfferOpened"), 0);
    EXPECT_EQ(Find(trace, "SlingshotTicketOfferClosed"), -1) << "a bought ticket keeps the attempt going";
    EXPECT_EQ(Find(trace, "SlingshotSwitchToMenu", Find(trace, "SlingshotTicketOfferOpened")), -1);
    EXPECT_EQ(Find(trace, "SlingshotStuntmanLaunched"), -1);
}

}  // namespace
