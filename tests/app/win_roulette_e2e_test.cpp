// The win screen's two ways on after level 1, played by the built game under the sanitizers: the
// roulette claimed with the free attempt (drawn offscreen, its picture taken while the needle
// runs) pays the extra gold of the multiplier the needle stopped on without an interstitial, and
// the decline takes the continue path with its interstitial. Both reach level 2's main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;

// "[Script] N of N steps passed": every step of the script, its includes counted in.
bool AllPassed(const GameRun& run) {
    static const std::regex summary(R"(\[Script\] (\d+) of (\d+) steps passed)");
    std::smatch m;
    return std::regex_search(run.output, m, summary) && m[1] == m[2];
}

std::string Tail(const GameRun& run) {
    return run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
}

TEST(WinRouletteEndToEnd, AClaimWithTheFreeAttemptPaysTheStoppedMultipliersExtraWithoutAnInterstitial) {
    Engine::Testing::TempDirectory folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data);
    const GameRun run = AppTestSupport::PlayIn(
        data, std::string("--script '") + BOWFOLK_SOURCE_DIR + "/tests/scripts/level1_win_roulette.json'",
        folder.path());
    EXPECT_EQ(run.status, 0) << Tail(run);
    EXPECT_TRUE(AllPassed(run)) << Tail(run);
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(folder.path() / "win.png"));
}

TEST(WinRouletteEndToEnd, TheDeclineTakesTheContinuePathWithItsInterstitial) {
    Engine::Testing::TempDirectory data;
    const GameRun run = AppTestSupport::PlayIn(data.path(), "--script tests/scripts/level1_win_decline.json");
    EXPECT_EQ(run.status, 0) << Tail(run);
    EXPECT_TRUE(AllPassed(run)) << Tail(run);
}

}  // namespace
