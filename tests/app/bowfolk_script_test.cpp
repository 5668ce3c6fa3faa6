// The bowfolk executable plays the shipped scripts through the whole game: the showcase, the
// scripts under tests/scripts, and the command line's errors, with their exit status and lines;
// and every replay of the README's table, on the data directory the table names.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;
using AppTestSupport::PlayIn;
using AppTestSupport::PrefInt;

// Scripts, fixtures and the README are found from the source tree's path, fixed at build time, so
// the test's own working directory does not matter.
const std::filesystem::path kSource = BOWFOLK_SOURCE_DIR;

// The same on a fresh data directory.
GameRun Play(const std::string& arguments) {
    // The directory is gone when this returns, leaving only the status and output. A test that
    // reads files a run left behind, or plays twice on the same data, keeps its own TempDirectory
    // and calls PlayIn.
    Engine::Testing::TempDirectory data;
    return PlayIn(data.path().string(), arguments);
}

// The run's summary line names the battle's outcome: "...; battle: level 1 won at frame 1956".
std::string BattleOutcome(const GameRun& run) {
    // The marker "; battle: " is 10 characters long, so the outcome starts at `at + 10` and runs
    // to the end of its line. If no newline follows, the count becomes huge and substr stops at
    // the end of the output. Without the marker the result is empty, which fails every starts_with
    // check on it.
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
    // The closing line has no "[I] " before it: it is the plain summary, apart from the log line
    // checked above, and nothing may be printed after it.
    EXPECT_TRUE(run.output.ends_with("\n[Script] 16 of 16 steps passed\n")) << "the summary ends stdout";
    EXPECT_TRUE(BattleOutcome(run).starts_with("level 1 won at frame ")) << run.output;
    // A fresh wallet holds 200 gold and 20 gems: 200 + 3 x 5 = 215 gold, and 20 + 5 = 25 gems.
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
        // Each case gets its own directory, kept until the end of the loop body because the trace
        // is read from it after the run.
        Engine::Testing::TempDirectory data;
        const GameRun run = PlayIn(data.path().string(), std::string("--script ") + c.script);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.HasLine(c.passed)) << run.output;
        EXPECT_TRUE(BattleOutcome(run).starts_with(c.outcome)) << run.output;
        const std::string trace = Engine::Testing::ReadFile(data / "trace/battle.jsonl");
        int turns = 0;
        // Counts the player's TurnBegin lines by plain text search, so it relies on "side"
        // following the signal directly and on no spaces between them. The ++at steps off the
        // match just found; without it the same one would be found forever.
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
    // The first two scripts must pass with status 0. The last two are written to fail: the run
    // must end with status 1 and name the step, so "6/7" is the sixth of seven, along with what
    // was found instead.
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
    // The text runs on into "; battle: ", so this pins the whole list of currencies, their order
    // and the start balances, not just the first few.
    EXPECT_NE(
        fresh.output.find("; wallet: Gold 200, Gem 20, Davizer 0, Zeus 0, Ares 0, Ymir 0, SlingshotTicket 0, "
                          "SlingshotCoin 0; battle: "),
        std::string::npos)
        << fresh.output;
    // The prefix covers both G_PlayerMoney and G_PlayerGems, the keys the chest test below reads.
    EXPECT_EQ(Engine::Testing::ReadFile(data / "prefs.json").find("G_Player"), std::string::npos)
        << "reading the start balances writes nothing";

    const GameRun play = PlayIn(data.path().string(), "--script tests/scripts/wallet_debug.json");
    EXPECT_EQ(play.status, 0) << play.output;
    EXPECT_TRUE(play.HasLine("[I] [Script] 17 of 17 steps passed")) << play.output;
    // This run has the same directory and no script, so the changed balance can only come from
    // what the run before it saved. 2147483647 is the largest value of a 32-bit int, and the 20
    // gems show that the other balance was left alone.
    const GameRun next = PlayIn(data.path().string(), "");
    EXPECT_NE(next.output.find("; wallet: Gold 2147483647, Gem 20,"), std::string::npos) << next.output;
}

// The development build's chest button: the chest screen lists the loot it reveals, and the
// preferences hold the start balances plus exactly that loot.
TEST(BowfolkScript, TheDevelopmentChestPaysWhatItsScreenLists) {
    Engine::Testing::TempDirectory data;
    const GameRun run = PlayIn(data.path().string(), "--script tests/scripts/open_chest.json");
    // Stops here on failure, since the rest takes apart the output and files of a run that must
    // have worked.
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine("[I] [Script] 19 of 19 steps passed")) << run.output;
    const std::string prefix = "[I] [OpenChestScreen] The Mega chest opened from Shop shows: ";
    const size_t at = run.output.find(prefix);
    ASSERT_NE(at, std::string::npos) << run.output;
    // Takes what follows the prefix up to the end of that log line.
    const std::string listed =
        run.output.substr(at + prefix.size(), run.output.find('\n', at) - at - prefix.size());
    // "Gold 1200, Gem 30, ..." in the chest's order.
    std::map<std::string, int> loot;
    std::istringstream entries(listed);
    // Splits at the commas, and >> skips the space after each: "Gold 1200, Gem 30" gives the
    // entries "Gold 1200" and " Gem 30", so loot["Gold"] is 1200 and loot["Gem"] is 30. An entry
    // without a number leaves a count of 0, which the check for more than 0 below turns into a
    // failure.
    for (std::string entry; std::getline(entries, entry, ',');) {
        std::istringstream words(entry);
        std::string currency;
        int count = 0;
        words >> currency >> count;
        loot[currency] = count;
    }
    // Four different currencies, the same four as in the balances below. One listed twice would
    // fill a single map entry and fail here.
    ASSERT_EQ(loot.size(), 4u) << listed;
    const nlohmann::json prefs = nlohmann::json::parse(Engine::Testing::ReadFile(data / "prefs.json"));
    struct Balance {
        const char* currency;
        const char* key;
        int start;
    };
    // With 1200 gold listed, G_PlayerMoney must read 200 + 1200 = 1400. A currency missing from
    // the list is looked up as 0 and fails the first check, so it cannot pass by matching its
    // start balance.
    for (const Balance& b : {Balance{"Gold", "G_PlayerMoney", 200}, Balance{"Gem", "G_PlayerGems", 20},
                             Balance{"Davizer", "G_Davizer", 0}, Balance{"Zeus", "ZeusTokens", 0}}) {
        SCOPED_TRACE(b.currency);
        EXPECT_GT(loot[b.currency], 0) << listed;
        EXPECT_EQ(PrefInt(prefs, b.key), b.start + loot[b.currency]) << prefs.dump();
    }
}

TEST(BowfolkScript, AScriptUnfinishedWhenTheFramesRunOutFails) {
    // 20 frames are too few for even the first step, so the script is cut off while waiting. That
    // has to count as a failure, with status 1 and 0 of 16 steps passed, not as a quiet end.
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
    // The script is pieced together around the picture's path: wait for the battlefield, take the
    // picture, play two more frames. The path goes into the JSON unescaped, so it must hold no
    // quote or backslash.
    Engine::Testing::WriteFile(dir / "shot.json", R"([{"step": "wait", "object": "Battlefield"},
                                                      {"step": "screenshot", "file": ")" +
                                                      step + R"("}, {"step": "wait", "frames": 2}])");
    const GameRun run = Play("--script '" + (dir / "shot.json").string() + "' --screenshot '" + last + "'");
    // Where no window can be opened the run must still fail openly, with status 1 and an error for
    // step 2. Only then is the rest skipped; GTEST_SKIP returns, so the checks below run only
    // where drawing works.
    if (run.output.find("[App] No window could be opened") != std::string::npos) {
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.HasLine("[E] [Script] 2/3 screenshot " + step +
                                ": failed: nothing is drawn in this run (no window or OpenGL context)"));
        GTEST_SKIP() << "No OpenGL 3.3 context can be created here (SDL2 offscreen driver and EGL)";
    }
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine("[I] [Script] 2/3 screenshot " + step + ": ok")) << run.output;
    EXPECT_TRUE(run.HasLine("[I] [Screenshot] 540 x 960 written to " + last)) << run.output;
    // Both ways of taking a picture are checked, the script's step and the command line option. A
    // PNG file starts with one non-text byte and then the letters PNG, hence the three characters
    // from index 1.
    for (const std::string& file : {step, last})
        EXPECT_EQ(Engine::Testing::ReadFile(file).substr(1, 3), "PNG") << file;
}

TEST(BowfolkScript, ABadScriptIsOneErrorLineBeforeAnyFrame) {
    Engine::Testing::TempDirectory dir;
    // The colon after the second "step" is missing, and that step is on the file's third line,
    // which is where the ":3:" in the expected message comes from.
    Engine::Testing::WriteFile(dir / "broken.json",
                               "[\n  {\"step\": \"wait\", \"frames\": 1},\n  {\"step\" \"tap\"}\n]");
    // This one is valid JSON with a step kind that does not exist, so the message gives both the
    // line, 3, and the step's number, 2.
    Engine::Testing::WriteFile(dir / "unknown.json",
                               "[\n  {\"step\": \"wait\", \"frames\": 1},\n  {\"step\": \"fly\"}\n]");
    struct Case {
        std::string path;
        std::string line;
    };
    // The third case passes the directory itself as the script, a path that exists but is not a
    // file.
    const Case cases[] = {
        {(dir / "broken.json").string(),
         (dir / "broken.json").string() +
             ":3: not valid JSON: syntax error while parsing object separator - unexpected string literal; "
             "expected ':'"},
        {(dir / "unknown.json").string(), (dir / "unknown.json").string() +
                                              ":3: step 2: unknown step kind \"fly\" (known: tap, type, key, "
                                              "drag, input, wait, expect, screenshot, expectFile, "
                                              "showScreen)"},
        {dir.path().string(), dir.path().string() + ": not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const GameRun run = Play("--script '" + c.path + "'");
        EXPECT_EQ(run.status, 1);
        // Compares the entire output, not one line of it: anything logged by a boot or a frame
        // would make this fail.
        EXPECT_EQ(run.output, "[E] [Script] " + c.line + "\n");
    }
}

// A row of the README's table of replays: the script and, as written there, what its data
// directory holds.
struct ReadmeReplay {
    std::string script;
    std::string data;
};
// gtest finds this function by its name and argument type and uses it to show the parameter of a
// failed replay.
[[maybe_unused]] void PrintTo(const ReadmeReplay& r, std::ostream* os) {
    *os << r.script << " on " << r.data;
}

std::vector<ReadmeReplay> ReadmeReplays() {
    std::ifstream in(kSource / "README.md");
    std::vector<ReadmeReplay> rows;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        // A "## " heading switches the table on or off, so rows under other sections are ignored.
        // A "### " heading does not match, because its third character is not a space, and leaves
        // the state as it is.
        if (line.rfind("## ", 0) == 0) inTable = line == "## Replays";
        // Only rows whose first cell opens with a backtick are replays; this passes over a
        // separator row such as "|---|---|".
        if (!inTable || line.rfind("| `", 0) != 0) continue;
        // The script starts at index 3, just after "| `", and ends at the next backtick. The
        // second cell lies between the next two bars: "| `a.json` | empty |" gives the script
        // "a.json" and the data " empty ", trimmed to "empty" by the next lines.
        const size_t from = 3, to = line.find('`', from);
        const size_t cell = line.find('|', to) + 1, cellEnd = line.find('|', cell);
        std::string data = line.substr(cell, cellEnd - cell);
        data = data.substr(data.find_first_not_of(' '));
        data = data.substr(0, data.find_last_not_of(' ') + 1);
        rows.push_back({line.substr(from, to - from), data});
    }
    return rows;
}

// Fills `data` as the README's words say; false, with why, for words this test does not know.
bool PrepareAsTheReadmeSays(const std::string& words, const std::filesystem::path& data, std::string& why) {
    static const std::regex empty("empty");
    // Group 1 is the fixture's folder without its closing slash; group 2 is matched only when the
    // README adds that the game was started once before.
    static const std::regex copy("a copy of `(tests/fixtures/[a-z0-9_]+)/`(, started once before .*)?");
    static const std::regex prefs("`(tests/[a-z0-9_/]+\\.json)` as `prefs\\.json`");
    std::smatch m;
    // regex_match needs the whole cell to fit, so a cell with extra words falls through to the
    // error at the end. An empty data directory needs no work.
    if (std::regex_match(words, empty)) return true;
    if (std::regex_match(words, m, copy)) {
        std::filesystem::copy(kSource / m[1].str(), data, std::filesystem::copy_options::recursive);
        if (m[2].matched) {
            // A plain start on the copied data, so the replay meets a directory the game has
            // already opened once. If that start fails, its output becomes the reason, which keeps
            // it apart from a failure of the replay itself.
            const GameRun first = PlayIn(data.string(), "");
            if (first.status != 0) {
                why = "the first start failed:\n" + first.output;
                return false;
            }
        }
        return true;
    }
    if (std::regex_match(words, m, prefs)) {
        // The file may have any name in the tests folder; the game's directory gets it as
        // prefs.json.
        std::filesystem::copy_file(kSource / m[1].str(), data / "prefs.json");
        return true;
    }
    // New wording in the README fails its replay with the accepted forms spelled out, so the table
    // and the patterns above have to be changed together.
    why = "the README's data directory \"" + words +
          "\" is none of: empty; a copy of `tests/fixtures/NAME/` (, started once before ...); `FILE` as "
          "`prefs.json`";
    return false;
}

// Holds no state of its own: each test gets one row of the table as its parameter.
class TheReadmesReplay : public ::testing::TestWithParam<ReadmeReplay> {};

// Every replay the README names passes on the data directory it names, with the flags it names,
// from a directory of its own (where its pictures land).
TEST_P(TheReadmesReplay, PassesOnTheDataDirectoryTheReadmeNames) {
    const ReadmeReplay& replay = GetParam();
    Engine::Testing::TempDirectory run;
    // The data directory is a subfolder of the run's folder, so pictures written to the working
    // directory land beside the game's data and not among it.
    const std::filesystem::path data = run / "data";
    std::filesystem::create_directory(data);
    std::string why;
    ASSERT_TRUE(PrepareAsTheReadmeSays(replay.data, data, why)) << why;
    // The script's path is made absolute because the game starts in run.path(), where a path
    // relative to the source tree would not be found.
    const GameRun played = PlayIn(data, "--script '" + (kSource / replay.script).string() + "'", run.path());
    EXPECT_EQ(played.status, 0) << played.output;
    // The \1 repeats the first number, so "16 of 16" matches and "15 of 16" does not. The $ asks
    // for this line at the very end of the output.
    static const std::regex passed("\n\\[Script\\] ([0-9]+) of \\1 steps passed\n$");
    EXPECT_TRUE(std::regex_search(played.output, passed)) << played.output;
}

// gtest takes only letters, digits and underscores in a test name, so "tests/scripts/big-win.json"
// becomes "big_win". Names must also be unique: two rows with the same script file name would
// clash.
std::string ReplayName(const ::testing::TestParamInfo<ReadmeReplay>& info) {
    const std::string file = std::filesystem::path(info.param.script).stem().string();
    std::string name;
    // isalnum is undefined for negative values, which a plain char can have, hence the cast.
    for (char c : file) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The rows are read when the test program starts, so a row added to the README becomes a test
// without a change here.
INSTANTIATE_TEST_SUITE_P(Readme, TheReadmesReplay, ::testing::ValuesIn(ReadmeReplays()), ReplayName);

// The table above is read from the README: a README without it would test nothing.
TEST(BowfolkScript, TheReadmeHasATableOfReplaysWithScriptsThatExist) {
    const std::vector<ReadmeReplay> rows = ReadmeReplays();
    ASSERT_FALSE(rows.empty()) << "no table of replays under \"## Replays\" in README.md";
    // A mistyped script path is reported here by name, which is easier to read than a replay that
    // fails to start.
    for (const ReadmeReplay& row : rows)
        EXPECT_TRUE(std::filesystem::is_regular_file(kSource / row.script)) << row.script;
}

}  // namespace
