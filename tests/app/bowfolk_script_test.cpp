// The bowfolk executable plays the shipped scripts through the whole game: the showcase, the
// scripts under tests/scripts, and the command line's errors, with their exit status and lines.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;
using AppTestSupport::PlayIn;
using AppTestSupport::PrefInt;

// The same on a fresh data directory.
GameRun Play(const std::string& arguments) {
    Engine::Testing::TempDirectory data;
    return PlayIn(data.path().string(), arguments);
}

// The run's summary line names the battle's outcome: "...; battle: level 1 won at frame 1956".
std::string BattleOutcome(const GameRun& run) {
    const size_t at = run.output.find("; battle: ");
    return at == std::string::npos ? std::string()
                                   : run.output.substr(at + 10, run.output.find('\n', at) - at - 10);
}

TEST(BowfolkScript, TheShowcaseBootsToTheBattleSceneAndWinsLevelOneThroughTheAim) {
    const GameRun run = Play("--script data/Scripts/showcase.json");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine("[I] [Script] 2/16 wait for Battlefield: ok")) << run.output;
    EXPECT_TRUE(run.HasLine("[I] [Script] 15/16 drag 540,1100 to 251,811 over 20 frames: ok")) << run.output;
    EXPECT_TRUE(run.HasLine("[I] [Script] 16 of 16 steps passed")) << run.output;
    EXPECT_TRUE(run.output.ends_with("\n[Script] 16 of 16 steps passed\n")) << "the summary ends stdout";
    EXPECT_TRUE(BattleOutcome(run).starts_with("level 1 won at frame ")) << run.output;
    EXPECT_NE(run.output.find("; wallet: Gold 215, Gem 25,"), std::string::npos)
        << "three kills at 5 gold and the 5 gems of the win: " << run.output;
}

// The level 1 replays: a drag in each player turn, then the win (3 turns) or the loss (6 turns).
TEST(BowfolkScript, TheLevelOneReplaysEndInTheirOutcome) {
    struct Case {
        const char* script;
        const char* passed;
        const char* outcome;
        int playerTurns;
    };
    const Case cases[] = {
        {"tests/scripts/level1_win.json", "[Script] 13 of 13 steps passed", "level 1 won at frame ", 3},
        {"tests/scripts/level1_lose.json", "[Script] 26 of 26 steps passed", "level 1 lost at frame ", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Engine::Testing::TempDirectory data;
        const GameRun run = PlayIn(data.path().string(), std::string("--script ") + c.script);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.HasLine(c.passed)) << run.output;
        EXPECT_TRUE(BattleOutcome(run).starts_with(c.outcome)) << run.output;
        const std::string trace = Engine::Testing::ReadFile(data / "trace/battle.jsonl");
        int turns = 0;
        for (size_t at = 0; (at = trace.find("\"TurnBegin\",\"side\":\"player\"", at)) != std::string::npos;
             ++at)
            ++turns;
        EXPECT_EQ(turns, c.playerTurns) << trace;
    }
}

TEST(BowfolkScript, TheTestScriptsPassOrFailAsTheySay) {
    struct Case {
        const char* script;
        int status;
        const char* line;
    };
    const Case cases[] = {
        {"tests/scripts/open_and_close_exit_dialog.json", 0, "[I] [Script] 11 of 11 steps passed"},
        {"tests/scripts/tap_no_and_wait_for_dialog.json", 0, "[I] [Script] 10 of 10 steps passed"},
        {"tests/scripts/wrong_dialog_title.json", 1,
         "[E] [Script] 6/7 expect UIExitScreen/Panel/Title text \"Stay a while?\": failed: the text is "
         "\"Leave the game?\""},
        {"tests/scripts/no_internet_popup_times_out.json", 1,
         "[E] [Script] 2/3 wait for Popup_NoInternet to be active: failed: timed out after 0.5 s: there is "
         "no "
         "object at Popup_NoInternet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const GameRun run = Play(std::string("--script ") + c.script);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_TRUE(run.HasLine(c.line)) << run.output;
    }
}

// The development build's wallet view: the balance it leaves is in the preferences file and
// in the next run's summary; a fresh run writes no balance at all.
TEST(BowfolkScript, TheWalletDebugViewChangesBalancesThatTheNextRunKeeps) {
    Engine::Testing::TempDirectory data;
    const GameRun fresh = PlayIn(data.path().string(), "");
    EXPECT_EQ(fresh.status, 0) << fresh.output;
    EXPECT_NE(
        fresh.output.find("; wallet: Gold 200, Gem 20, Davizer 0, Zeus 0, Ares 0, Ymir 0, SlingshotTicket 0, "
                          "SlingshotCoin 0; battle: "),
        std::string::npos)
        << fresh.output;
    EXPECT_EQ(Engine::Testing::ReadFile(data / "prefs.json").find("G_Player"), std::string::npos)
        << "reading the start balances writes nothing";

    const GameRun play = PlayIn(data.path().string(), "--script tests/scripts/wallet_debug.json");
    EXPECT_EQ(play.status, 0) << play.output;
    EXPECT_TRUE(play.HasLine("[I] [Script] 17 of 17 steps passed")) << play.output;
    const GameRun next = PlayIn(data.path().string(), "");
    EXPECT_NE(next.output.find("; wallet: Gold 2147483647, Gem 20,"), std::string::npos) << next.output;
}

// The development build's chest button: the chest screen lists the loot it reveals, and the
// preferences hold the start balances plus exactly that loot.
TEST(BowfolkScript, TheDevelopmentChestPaysWhatItsScreenLists) {
    Engine::Testing::TempDirectory data;
    const GameRun run = PlayIn(data.path().string(), "--script tests/scripts/open_chest.json");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine("[I] [Script] 19 of 19 steps passed")) << run.output;
    const std::string prefix = "[I] [OpenChestScreen] The Mega chest opened from Shop shows: ";
    const size_t at = run.output.find(prefix);
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string listed =
        run.output.substr(at + prefix.size(), run.output.find('\n', at) - at - prefix.size());
    // "Gold 1200, Gem 30, ..." in the chest's order.
    std::map<std::string, int> loot;
    std::istringstream entries(listed);
    for (std::string entry; std::getline(entries, entry, ',');) {
        std::istringstream words(entry);
        std::string currency;
        int count = 0;
        words >> currency >> count;
        loot[currency] = count;
    }
    ASSERT_EQ(loot.size(), 4u) << listed;
    const nlohmann::json prefs = nlohmann::json::parse(Engine::Testing::ReadFile(data / "prefs.json"));
    struct Balance {
        const char* currency;
        const char* key;
        int start;
    };
    for (const Balance& b : {Balance{"Gold", "G_PlayerMoney", 200}, Balance{"Gem", "G_PlayerGems", 20},
                             Balance{"Davizer", "G_Davizer", 0}, Balance{"Zeus", "ZeusTokens", 0}}) {
        SCOPED_TRACE(b.currency);
        EXPECT_GT(loot[b.currency], 0) << listed;
        EXPECT_EQ(PrefInt(prefs, b.key), b.start + loot[b.currency]) << prefs.dump();
    }
}

TEST(BowfolkScript, AScriptUnfinishedWhenTheFramesRunOutFails) {
    const GameRun run = Play("--frames 20 --script data/Scripts/showcase.json");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(run.HasLine(
        "[E] [Script] 1/16 wait for signal InitializationCompleted: failed: the run ended after 20 "
        "frames"))
        << run.output;
    EXPECT_TRUE(run.HasLine("[Script] 0 of 16 steps passed")) << run.output;
}

// A headless run with a screenshot step draws offscreen (or says plainly that it cannot).
TEST(BowfolkScript, AScreenshotStepAndScreenshotOptionWriteTheirFrames) {
    Engine::Testing::TempDirectory dir;
    const std::string step = (dir / "step.png").string(), last = (dir / "last.png").string();
    Engine::Testing::WriteFile(dir / "shot.json", R"([{"step": "wait", "object": "Battlefield"},
                                                      {"step": "screenshot", "file": ")" +
                                                      step + R"("}, {"step": "wait", "frames": 2}])");
    const GameRun run = Play("--script '" + (dir / "shot.json").string() + "' --screenshot '" + last + "'");
    if (run.output.find("[App] No window could be opened") != std::string::npos) {
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.HasLine("[E] [Script] 2/3 screenshot " + step +
                                ": failed: nothing is drawn in this run (no window or OpenGL context)"));
        GTEST_SKIP() << "No OpenGL 3.3 context can be created here (SDL2 offscreen driver and EGL)";
    }
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine("[I] [Script] 2/3 screenshot " + step + ": ok")) << run.output;
    EXPECT_TRUE(run.HasLine("[I] [Screenshot] 540 x 960 written to " + last)) << run.output;
    for (const std::string& file : {step, last})
        EXPECT_EQ(Engine::Testing::ReadFile(file).substr(1, 3), "PNG") << file;
}

TEST(BowfolkScript, ABadScriptIsOneErrorLineBeforeAnyFrame) {
    Engine::Testing::TempDirectory dir;
    Engine::Testing::WriteFile(dir / "broken.json",
                               "[\n  {\"step\": \"wait\", \"frames\": 1},\n  {\"step\" \"tap\"}\n]");
    Engine::Testing::WriteFile(dir / "unknown.json",
                               "[\n  {\"step\": \"wait\", \"frames\": 1},\n  {\"step\": \"fly\"}\n]");
    struct Case {
        std::string path;
        std::string line;
    };
    const Case cases[] = {
        {(dir / "broken.json").string(),
         (dir / "broken.json").string() +
             ":3: not valid JSON: syntax error while parsing object separator - unexpected string literal; "
             "expected ':'"},
        {(dir / "unknown.json").string(), (dir / "unknown.json").string() +
                                              ":3: step 2: unknown step kind \"fly\" (known: tap, type, key, "
                                              "drag, input, wait, expect, screenshot, "
                                              "showScreen)"},
        {dir.path().string(), dir.path().string() + ": not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const GameRun run = Play("--script '" + c.path + "'");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "[E] [Script] " + c.line + "\n");
    }
}

}  // namespace
