// The built game pays slingshot tickets for main-game wins once the mode is unlocked, and a
// launch without a ticket opens the free ticket offer, whose closing returns the mode to its menu.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/product_run.h"
#include "tests/framework/services/test_sntp_server.h"
#include "tests/engine/io/temp_directory.h"

namespace {

// Where a signal first occurs at or after `from` (a missing earlier one: from the start); -1 when
// it does not.
int Find(const std::vector<nlohmann::json>& lines, const std::string& signal, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].value("signal", "") == signal) return i;
    return -1;
}

std::filesystem::path Script(const std::string& name) {
    return std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts" / name;
}

TEST(SlingshotTickets, AWonLevelPaysATicketOnlyFromTheModesUnlockLevel) {
    struct Case {
        const char* what;
        int unlockAt;
        int tickets;
    };
    for (const Case& c : {Case{"unlocked at level 1", 1, 1}, Case{"the default unlock at level 2", 2, 0}}) {
        SCOPED_TRACE(c.what);
        Engine::Testing::TempDirectory work;
        const std::filesystem::path data = work / "data";
        std::filesystem::create_directory(data);
        std::ofstream(data / "remote-config.json")
            << nlohmann::json{{"FeaturesConfig",
                               {{"SlingshotModeEnabled", true}, {"SlingshotModeUnlockAtLevel", c.unlockAt}}}}
                   .dump();
        // The ticket's row shows only for a paid ticket: the screen is checked where it does.
        const std::filesystem::path script =
            Script(c.tickets > 0 ? "slingshot_win_ticket.json" : "level1_win.json");
        const AppTestSupport::GameRun run =
            AppTestSupport::PlayIn(data, "--script '" + script.string() + "'", work.path());
        ASSERT_EQ(run.status, 0) << run.output;
        // The included level's repeats count as the steps they write out.
        EXPECT_TRUE(
            run.Has(c.tickets > 0 ? "[Script] 18 of 18 steps passed" : "[Script] 13 of 13 steps passed"))
            << run.output;
        EXPECT_FALSE(run.Has("[E] ")) << run.output;
        const nlohmann::json prefs = AppTestSupport::ReadJson(data / "prefs.json");
        EXPECT_EQ(std::max(0, AppTestSupport::PrefInt(prefs, "G_SlingshotTicket")), c.tickets)
            << "no entry at all when nothing was paid";
        if (c.tickets > 0) {
            EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "win_ticket.png"));
        }
    }
}

// From the mode's proposal on arrival, past its menu, to a launch without a ticket: the offer opens.
const char* const kToTheOffer = R"(
        {"step": "wait", "object": "ScreenCanvas/Screens/OpenSlingshotGameScreen", "active": true},
        {"step": "wait", "seconds": 1.0},
        {"step": "tap", "path": "OpenSlingshotGameScreen/Panel/CloseButton"},
        {"step": "wait", "object": "ScreenCanvas/Screens/OpenSlingshotGameScreen", "active": false},
        {"step": "wait", "seconds": 0.5},
        {"step": "tap", "path": "UIMenuScreen/GoToSlingshotGameButton"},
        {"step": "wait", "object": "ScreenCanvas/Screens/SlingshotUIMenuScreen", "active": true},
        {"step": "wait", "seconds": 0.5},
        {"step": "input", "events": [{"frame": 0, "type": "down", "x": 540, "y": 620}, {"frame": 1, "type": "up", "x": 540, "y": 620}]},
        {"step": "wait", "object": "ScreenCanvas/Screens/SlingshotUIGameScreen", "active": true},
        {"step": "wait", "seconds": 0.5},
        {"step": "drag", "from": [540, 960], "to": [240, 660], "frames": 30},
        {"step": "wait", "object": "ScreenCanvas/Screens/Popup_TicketOffer_Free", "active": true},
        {"step": "wait", "seconds": 0.5},
)";

TEST(SlingshotTicketOffer, ALaunchWithoutATicketOpensTheOfferAndClosingItReturnsToTheMenu) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    AppTestSupport::CopyFixture("slingshot", data);
    Engine::Testing::WriteFile(work / "offer_closed.json", std::string(R"({"timeout": 60, "steps": [)") + kToTheOffer + R"(
        {"step": "screenshot", "file": "offer.png"},
        {"note": "the offer holds the touches: a drag reaches no aim", "step": "drag", "from": [540, 1500], "to": [300, 1300], "frames": 10},
        {"step": "wait", "object": "Trajectory/CurrentPath/Dot", "active": false},
        {"note": "offline the pack waits for network time: nothing is charged", "step": "tap", "path": "Popup_TicketOffer_Free/Panel/Packs/Pack0/BuyButton"},
        {"step": "expect", "pref": "G_PlayerGems", "value": null},
        {"step": "tap", "path": "Popup_TicketOffer_Free/Panel/CloseButton"},
        {"step": "wait", "signal": "SlingshotSwitchToMenu"},
        {"step": "wait", "object": "ScreenCanvas/Screens/SlingshotUIMenuScreen", "active": true},
        {"step": "expect", "pref": "G_SlingshotTicket", "value": null}]})");
    const AppTestSupport::GameRun run =
        AppTestSupport::PlayIn(data, "--script '" + (work / "offer_closed.json").string() + "'", work.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("[Script] 23 of 23 steps passed")) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "offer.png"));

    const std::vector<nlohmann::json> trace = AppTestSupport::ReadJsonLines(data / "trace/slingshot.jsonl");
    const int requested = Find(trace, "SlingshotTicketOfferRequested");
    const int opened = Find(trace, "SlingshotTicketOfferOpened", requested);
    const int closed = Find(trace, "SlingshotTicketOfferClosed", opened);
    ASSERT_GE(requested, 0);
    ASSERT_GT(opened, requested);
    ASSERT_GT(closed, opened);
    EXPECT_EQ(trace[static_cast<size_t>(closed)]["unavailable"], false);
    EXPECT_EQ(trace[static_cast<size_t>(closed)]["requestId"],
              trace[static_cast<size_t>(opened)]["requestId"]);
    EXPECT_GT(Find(trace, "SlingshotSwitchToMenu", closed), closed);
    EXPECT_EQ(Find(trace, "SlingshotStuntmanLaunched"), -1);
}

// With network time from a time server of the test's own on loopback, the offer's free pack can
// be taken: it grants a ticket without charging anything, the popup closes, and the next drag
// launches in the same attempt, with no way back to the menu in between.
TEST(SlingshotTicketOffer, TakingTheFreePackLetsTheNextDragLaunchInTheSameAttempt) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    AppTestSupport::CopyFixture("slingshot", data);
    // The device reports a network (a headless run's is off otherwise), and the time comes from
    // the test's own server: 2026-12-31 12:00:00 UTC in NTP seconds (from 1900).
    Thornvale::Time::Testing::TestSntpServer timeServer(
        Thornvale::Time::Testing::ReplyBuilder(1798718400u + 2208988800u, 0).bytes);
    Engine::Testing::WriteFile(data / "reachability.json", R"({"Mode": "ForceOnline"})");
    Engine::Testing::WriteFile(work / "offer_taken.json", std::string(R"({"timeout": 60, "steps": [)") + kToTheOffer + R"(
        {"step": "tap", "path": "Popup_TicketOffer_Free/Panel/Packs/Pack0/BuyButton"},
        {"step": "wait", "object": "ScreenCanvas/Screens/Popup_TicketOffer_Free", "active": false},
        {"step": "expect", "pref": "G_PlayerGems", "value": null},
        {"step": "wait", "seconds": 0.5},
        {"step": "drag", "from": [540, 960], "to": [240, 660], "frames": 30},
        {"step": "wait", "signal": "SlingshotStuntmanLaunched"}]})");
    const AppTestSupport::GameRun run = AppTestSupport::PlayIn(
        data,
        "--time-server 127.0.0.1:" + std::to_string(timeServer.port()) + " --script '" +
            (work / "offer_taken.json").string() + "'",
        work.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has("[Script] 20 of 20 steps passed")) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;
    EXPECT_FALSE(run.Has("Failed to get time")) << run.output;

    const std::vector<nlohmann::json> trace = AppTestSupport::ReadJsonLines(data / "trace/slingshot.jsonl");
    // A bought ticket fires no close of the offer: the attempt goes on.
    const int opened = Find(trace, "SlingshotTicketOfferOpened");
    const int launched = Find(trace, "SlingshotStuntmanLaunched", opened);
    ASSERT_GE(opened, 0);
    ASSERT_GT(launched, opened);
    EXPECT_EQ(Find(trace, "SlingshotTicketOfferClosed"), -1);
    const int toMenu = Find(trace, "SlingshotSwitchToMenu", opened);
    EXPECT_TRUE(toMenu == -1 || toMenu > launched);
}

}  // namespace
