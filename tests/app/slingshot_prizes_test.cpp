// The built game plays the slingshot's prizes: the first shot flies through Area_01's first coin,
// which disappears, is paid with the result and stays collected for its level number, with the
// off-screen markers drawn in flight. A run killed between the pickup and the payment loses
// nothing: the next run finds the coin in its place and pays it when picked up again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using AppTestSupport::GameRun;

constexpr const char* kFirstCoin = "6997850d185c4a189d2aba44d8c36885";
const fs::path kScript = fs::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/slingshot_prizes.json";

fs::path PlayerData(const Engine::Testing::TempDirectory& work, const std::string& name) {
    const fs::path data = work / name;
    AppTestSupport::CopyFixture("slingshot_prizes", data);
    return data;
}

// The first coin's record in the save the last start loaded; null when it has none.
nlohmann::json FirstCoinLoaded(const fs::path& data) {
    const nlohmann::json save = AppTestSupport::ReadJson(data / "savefile.loaded.json");
    const nlohmann::json::json_pointer at("/LevelState/Levels/1/Saveables/" + std::string(kFirstCoin));
    return save.is_object() && save.contains(at) ? save[at] : nlohmann::json();
}

TEST(SlingshotPrizes, TheShotCollectsTheFirstCoinPaysItWithTheResultAndTheNextRunFindsItGone) {
    Engine::Testing::TempDirectory work;
    const fs::path data = PlayerData(work, "data");
    const GameRun run = AppTestSupport::PlayIn(data, "--script '" + kScript.string() + "'", work.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has(AppTestSupport::AllStepsPassed(kScript))) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "markers.png"));
    EXPECT_EQ(AppTestSupport::PrefInt(AppTestSupport::ReadJson(data / "prefs.json"), "G_SlingshotCoin"), 95);

    const GameRun next = AppTestSupport::NextStart(data);
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json coin = FirstCoinLoaded(data);
    EXPECT_EQ(coin.value("$type", ""), "SlingshotGame.Gameplay.Prizes.SlingshotLevelPrizeState, Bowfolk") << coin;
    EXPECT_EQ(coin.value("Collected", false), true) << coin;
}

TEST(SlingshotPrizes, ARunKilledBetweenThePickupAndItsPaymentShowsThePrizeAgain) {
    Engine::Testing::TempDirectory work;
    // The script up to the pickup, then long enough for the pickup's save to reach the disk.
    nlohmann::json pickup = AppTestSupport::ReadJson(kScript);
    nlohmann::json& steps = pickup["steps"];
    size_t hidden = 0;
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].value("object", "").ends_with("/Prize1") && steps[i].value("active", true) == false) {
            hidden = i;
            break;
        }
    ASSERT_GT(hidden, 0u);
    steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(hidden) + 1, steps.end());
    steps.push_back({{"step", "wait"}, {"frames", 90}});
    const fs::path pickupScript = work / "pickup.json";
    std::ofstream(pickupScript) << pickup.dump(2);

    // How many frames the pickup takes on an untouched copy, then the same run killed at its end.
    const fs::path measured = PlayerData(work, "measured");
    const GameRun whole = AppTestSupport::PlayIn(measured, "--script '" + pickupScript.string() + "'", work.path());
    ASSERT_EQ(whole.status, 0) << whole.output;
    std::smatch frames;
    ASSERT_TRUE(std::regex_search(whole.output, frames, std::regex(R"((\d+) frames, )"))) << whole.output;

    const GameRun cut = AppTestSupport::Run(
        "cd '" + work.path().string() + "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen BOWFOLK_KILL_AT_FRAME=" +
        frames[1].str() + " '" + BOWFOLK_EXECUTABLE + "' --headless --seed 1 --data-dir '" +
        PlayerData(work, "cut").string() + "' --script '" + pickupScript.string() + "' 2>&1");
    EXPECT_NE(cut.status, 0) << "killed before its last frame";
    const fs::path cutData = work / "cut";
    EXPECT_LE(AppTestSupport::PrefInt(AppTestSupport::ReadJson(cutData / "prefs.json"), "G_SlingshotCoin"), 0)
        << "nothing was paid";

    const GameRun next = AppTestSupport::NextStart(cutData);
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json coin = FirstCoinLoaded(cutData);
    ASSERT_TRUE(coin.is_object()) << "the pickup's save was written before the kill";
    EXPECT_EQ(coin.value("Collected", true), false) << "its payment never reached the wallet";

    // Back in the mode on the killed folder (the menu proposes it only once): the coin is there.
    const nlohmann::json back = nlohmann::json::parse(R"({"timeout": 30, "steps": [
        {"step": "wait", "object": "ScreenCanvas/Screens/UIMenuScreen", "active": true},
        {"step": "wait", "object": "ScreenCanvas/Screens/Popup_NoAdsOffer", "active": true},
        {"step": "wait", "seconds": 3.0},
        {"step": "tap", "path": "Popup_NoAdsOffer/Panel/CloseButton"},
        {"step": "wait", "object": "ScreenCanvas/Screens/Popup_NoAdsOffer", "active": false},
        {"step": "wait", "seconds": 0.5},
        {"step": "tap", "path": "UIMenuScreen/GoToSlingshotGameButton"},
        {"step": "wait", "signal": "SlingshotLevelCreated"},
        {"step": "wait", "object": "LevelAreaParent/Area_01/Prizes/Prize1", "active": true}]})");
    const fs::path backScript = work / "back.json";
    std::ofstream(backScript) << back.dump(2);
    const GameRun again = AppTestSupport::PlayIn(cutData, "--script '" + backScript.string() + "'", work.path());
    EXPECT_TRUE(again.Has(AppTestSupport::AllStepsPassed(backScript))) << again.output;
}

}  // namespace
