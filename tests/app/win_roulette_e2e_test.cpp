// The roulette claimed after level 1, played by the built game under the sanitizers and drawn
// offscreen: its picture is taken while the needle runs, and the claim with the free attempt pays
// the extra gold of the multiplier the needle stopped on without an interstitial (the script's
// own expectations), reaching level 2's main menu. The README's replay table plays the decline.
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

}  // namespace
