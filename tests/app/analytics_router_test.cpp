// The built game's analytics router: what runs of the first level, the skins screen, the no-ads
// offer and the menu's daily reward leave in the AppMetrica and AppsFlyer traces and in prefs.json.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

// Launches the built game as a separate process and judges it by its exit status, its captured
// output and the files it leaves behind. A test first puts whatever starting state it needs into a
// temporary directory, then calls Play, which blocks until the game exits and loads the traces and
// prefs into one record. The two analytics lists keep trace order after filtering, so an index is
// a position among reported events and comparing two indices compares their times. Tests assert
// the exit status before they look at any event, because a crashed run would leave partial traces.
struct RouterRun {
    AppTestSupport::GameRun game;
    std::vector<nlohmann::json> appMetrica;  // the reported events only
    std::vector<nlohmann::json> appsFlyer;   // the sent events only
    std::vector<nlohmann::json> battle;
    nlohmann::json prefs;

    // The index of the first event of that name at or after `from`; -1 when none.
    int Find(const std::string& event, int from = 0) const {
        // The search includes `from` itself, so continuing past a hit means passing its index plus
        // one. The result -1 sorts below every real index, so a "less than" check with a missing
        // event on its left would pass unless its presence is proved first.
        for (int i = from; i < static_cast<int>(appMetrica.size()); ++i)
            if (appMetrica[static_cast<size_t>(i)]["event"] == event) return i;
        return -1;
    }
    std::vector<nlohmann::json> Named(const std::string& event) const {
        std::vector<nlohmann::json> out;
        // Matches are copied in trace order. The lookup is on a const object, which requires the
        // key to exist, so every kept record must carry an "event" field.
        for (const nlohmann::json& e : appMetrica)
            if (e["event"] == event) out.push_back(e);
        return out;
    }
    std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        // A prefix picks out a numbered family of events whose full names are not known in
        // advance. Repeated names are kept, so the size of the result counts reports and not
        // distinct names.
        for (const nlohmann::json& e : appMetrica)
            if (e["event"].get<std::string>().starts_with(prefix)) out.push_back(e["event"]);
        return out;
    }
};

// Runs the built game headless from the source tree on the data directory, then reads its traces.
RouterRun Play(const Engine::Testing::TempDirectory& data, const std::string& arguments) {
    // The change of directory lets relative script paths such as tests/scripts/skins.json resolve,
    // and "&&" turns a failed change into a non-zero status. The paths are quoted against spaces,
    // while `arguments` stays unquoted so that the shell splits it into separate options. Standard
    // error is merged in so that failure messages can print everything.
    const std::string command = std::string("cd '") + BOWFOLK_SOURCE_DIR + "' && '" + BOWFOLK_EXECUTABLE +
                                "' --headless --seed 1 --data-dir '" + data.path().string() + "' " +
                                arguments + " 2>&1";
    RouterRun run;
    run.game = AppTestSupport::Run(command);
    // The loop variable is a non-const reference so that a matching record can be moved out.
    // Looking up "call" on a non-const object without that key inserts null, which simply compares
    // unequal and drops the record.
    for (nlohmann::json& line : AppTestSupport::ReadJsonLines(data / "trace/appmetrica.jsonl"))
        if (line["call"] == "ReportEvent") run.appMetrica.push_back(std::move(line));
    for (nlohmann::json& line : AppTestSupport::ReadJsonLines(data / "trace/appsflyer.jsonl"))
        if (line["call"] == "sendEvent") run.appsFlyer.push_back(std::move(line));
    // Kept unfiltered, unlike the two lists above; a reader has to select by "signal" itself.
    run.battle = AppTestSupport::ReadJsonLines(data / "trace/battle.jsonl");
    // If the game wrote no prefs file, `prefs` stays null. A const lookup by key in a null value
    // throws, so a test that expects stored entries fails there and does not read them as empty.
    std::ifstream prefs(data / "prefs.json");
    if (prefs) run.prefs = nlohmann::json::parse(prefs);
    return run;
}

// Copying a directory onto an existing one merges its contents into it, so the fixture's files
// land directly in the data directory. No overwrite option is given, so a file that already exists
// there makes the copy throw. Call it before Play, because the game reads the directory while it
// runs.
void CopyFixture(const Engine::Testing::TempDirectory& data, const char* fixture) {
    std::filesystem::copy(std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/fixtures" / fixture, data.path(),
                          std::filesystem::copy_options::recursive);
}

TEST(AnalyticsRouter, AWonFirstLevelReportsStartUpFunnelAndFinishInOrderAndItsSpecialLevelToAppsFlyerOnly) {
    Engine::Testing::TempDirectory data;
    // Level 1 is listed as a special level here, which is what makes the AppsFlyer event at the
    // end of this test appear; the lost-level test runs without this list and expects none.
    Engine::Testing::WriteFile(
        data / "remote-config.json",
        R"({"SpecialCompleteLevelEvents": {"SpecialLevelCompleteLevels": [{"Value": 1}]}})");
    const RouterRun run = Play(data, "--script tests/scripts/level1_win.json");
    ASSERT_EQ(run.game.status, 0) << run.game.output;

    // init_start is tracked while analytics is locked: the queue is drained in the order tracked.
    const int initStart = run.Find("init_start");
    const int initFinish = run.Find("init_finish");
    const int levelStart = run.Find("level_start");
    const int funnelStart = run.Find("1_tutorial_01_start");
    const int levelFinish = run.Find("level_finish");
    // Fixing the first index at 0 anchors the checks that follow. Each later index must be greater
    // than the one before it, so a missing event, with its -1, breaks the chain and cannot slip
    // through.
    ASSERT_EQ(initStart, 0) << "the first event of the run";
    EXPECT_LT(initStart, initFinish);
    EXPECT_LT(initFinish, levelStart);
    // Exactly one apart: no other AppMetrica event may come between the level start and the first
    // funnel step.
    EXPECT_EQ(funnelStart, levelStart + 1);
    EXPECT_LT(funnelStart, levelFinish);
    const std::vector<std::string> funnel = run.NamesStartingWith("1_tutorial_");
    // The start step plus at least one shot; with fewer, the loop below would check nothing.
    ASSERT_GE(funnel.size(), 2u);
    for (size_t i = 1; i < funnel.size(); ++i) {
        // Index 0 is the start step, so index i holds step i + 1, padded to two digits: i = 1
        // expects 1_tutorial_02_player_shot and i = 9 expects 1_tutorial_10_player_shot. A
        // skipped, repeated or reordered step fails at its own index.
        EXPECT_EQ(funnel[i], "1_tutorial_" + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1) +
                                 "_player_shot");
        EXPECT_LT(run.Find(funnel[i]), levelFinish) << "every shot step comes before the finish";
    }
    for (const char* startUp : {"init_start", "init_finish", "technical"})
        for (const nlohmann::json& e : run.Named(startUp)) {
            // An event reported without parameters counts as an empty object, so it passes as
            // having no default context.
            const nlohmann::json p = e.value("parameters", nlohmann::json::object());
            EXPECT_FALSE(p.contains("playtime") || p.contains("level_count")) << e.dump();
        }

    const nlohmann::json& finish = run.appMetrica[static_cast<size_t>(levelFinish)]["parameters"];
    EXPECT_EQ(finish["result"], "win");
    EXPECT_EQ(finish["level_number"], 1);
    // The type is checked because the JSON library treats 1 and 1.0 as equal, so a value
    // comparison would not notice the change. A win reports a floating-point progress, while the
    // lost level below reports an integer.
    EXPECT_TRUE(finish["progress"].is_number_float());
    EXPECT_TRUE(finish["time"].is_number_integer());
    EXPECT_GT(finish["time"].get<int>(), 0);
    EXPECT_EQ(finish["bombs"], 0);
    EXPECT_TRUE(finish.contains("playtime")) << "with the default context";
    const nlohmann::json& lastShot =
        run.appMetrica[static_cast<size_t>(run.Find(funnel.back()))]["parameters"];
    EXPECT_TRUE(lastShot["Snapped"].is_boolean());

    EXPECT_EQ(run.Find("level_finish1"), -1) << "not for AppMetrica";
    ASSERT_EQ(run.appsFlyer.size(), 1u) << run.game.output;
    EXPECT_EQ(run.appsFlyer[0]["event"], "level_finish1");
    // The field must be an empty object; a null would not compare equal to it.
    EXPECT_EQ(run.appsFlyer[0]["values"], nlohmann::json::object()) << "no parameters";

    // The router's three values under "local:", where the next run of the app reads them.
    const nlohmann::json& entries = run.prefs["entries"];
    EXPECT_EQ(entries["local:LastLevelResult"]["value"], "win");
    EXPECT_EQ(entries["local:LastLevelTurn"]["value"], "player_shot");
    // Steps are numbered from 1 without gaps, so the number of funnel events is also the last
    // step's number. It is stored as text: a start and three shots give "4".
    EXPECT_EQ(entries["local:TutorialFunnelStep"]["value"], std::to_string(funnel.size()));
}

TEST(AnalyticsRouter, ALostFirstLevelReportsItsFinishAsALossAndStoresTheResult) {
    Engine::Testing::TempDirectory data;
    const RouterRun run = Play(data, "--script tests/scripts/level1_lose.json");
    ASSERT_EQ(run.game.status, 0) << run.game.output;
    const std::vector<nlohmann::json> finishes = run.Named("level_finish");
    // Exactly one finish, so a loss reported twice fails here, and indexing the first element
    // afterwards is valid.
    ASSERT_EQ(finishes.size(), 1u) << run.game.output;
    EXPECT_EQ(finishes[0]["parameters"]["result"], "lose");
    EXPECT_TRUE(finishes[0]["parameters"]["progress"].is_number_integer());
    EXPECT_TRUE(run.appsFlyer.empty()) << "the shipped list of special levels is empty";
    EXPECT_EQ(run.prefs["entries"]["local:LastLevelResult"]["value"], "lose");
}

TEST(AnalyticsRouter, TheSkinsScreenReportsItsPurchasesAndTheirRewardedAdvertisements) {
    Engine::Testing::TempDirectory data;
    CopyFixture(data, "skins");
    const RouterRun run = Play(data, "--script tests/scripts/skins.json");
    ASSERT_EQ(run.game.status, 0) << run.game.output;
    std::vector<std::string> bought;
    for (const nlohmann::json& e : run.Named("skin_bought")) {
        EXPECT_EQ(e["parameters"]["source"], "screen");
        bought.push_back(e["parameters"]["name"]);
    }
    // Compares the whole list, so the order of the purchases matters and an extra or repeated
    // purchase fails as well.
    EXPECT_EQ(bought, (std::vector<std::string>{"GreenSkin", "RomanSpearman"})) << run.game.output;
    const std::vector<nlohmann::json> watched = run.Named("video_ads_watch");
    ASSERT_EQ(watched.size(), 2u);
    for (const nlohmann::json& e : watched) {
        EXPECT_EQ(e["parameters"]["ad_type"], "rewarded");
        EXPECT_EQ(e["parameters"]["result"], "watched");
        EXPECT_EQ(e["parameters"]["level_number"], 16);
    }
}

// Every pop-up record of the run becomes one "pop_up" event, in order, with the default context.
void ExpectEveryPopupRecordReported(const RouterRun& run) {
    // Each side is flattened to one "id/reason/result/tab" string per record, so a single
    // comparison catches a missing, extra, altered or reordered event. Two empty lists are equal
    // too, so a test that needs a pop-up to have happened must count them first, as the daily
    // reward test does.
    std::vector<std::string> records, reported;
    for (const nlohmann::json& line : run.battle)
        if (line["signal"] == "PopupAnalyticsEvent")
            records.push_back(line["popupId"].get<std::string>() + "/" +
                              line["showReason"].get<std::string>() + "/" +
                              line["result"].get<std::string>() + "/" + line["tabId"].get<std::string>());
    for (const nlohmann::json& e : run.Named("pop_up")) {
        const nlohmann::json& p = e["parameters"];
        EXPECT_TRUE(p.contains("playtime")) << e.dump();
        reported.push_back(p["pop_up_id"].get<std::string>() + "/" + p["show_reason"].get<std::string>() +
                           "/" + p["result"].get<std::string>() + "/" + p["tab_id"].get<std::string>());
    }
    EXPECT_EQ(reported, records);
}

TEST(AnalyticsRouter, TheMenusDailyRewardReportsItsPopupRecordAsAPopUpEvent) {
    Engine::Testing::TempDirectory data;
    // Written before the launch so that the game starts as a returning player. No script is played
    // here: the menu has to bring up the reward by itself within the 180 frames.
    Engine::Testing::WriteFile(data / "prefs.json",
                               R"({"format": 1, "entries": {"G_CurrentLevel": {"type": "int", "value": 4},)"
                               R"( "G_LevelsPlayed": {"type": "int", "value": 4}}})");
    const RouterRun run = Play(data, "--frames 180");
    ASSERT_EQ(run.game.status, 0) << run.game.output;
    ASSERT_EQ(run.Named("pop_up").size(), 1u) << run.game.output;
    ExpectEveryPopupRecordReported(run);
}

TEST(AnalyticsRouter, TheNoAdsOfferReportsTheRecordsItsPopupGivesTheTrackers) {
    Engine::Testing::TempDirectory data;
    CopyFixture(data, "proposals");
    const RouterRun run = Play(data, "--script tests/scripts/no_ads_offer.json");
    ASSERT_EQ(run.game.status, 0) << run.game.output;
    ExpectEveryPopupRecordReported(run);
    const std::vector<nlohmann::json> offers = run.Named("offer");
    // Fatal, because the loop below indexes the first two offers directly.
    ASSERT_GE(offers.size(), 2u) << "both offers are shown\n" << run.game.output;
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(offers[i]["parameters"]["offer_id"], i == 0 ? "no_ads" : "no_ads_full_pack");
    // The player closed the popup: the offers were shown and nothing else.
    for (const nlohmann::json& e : offers) EXPECT_EQ(e["parameters"]["action"], "show") << e.dump();
    for (const nlohmann::json& e : offers) EXPECT_TRUE(e["parameters"].contains("playtime")) << e.dump();
}

}  // namespace
