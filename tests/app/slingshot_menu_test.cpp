// The built game's slingshot menu, drawn: a coin-paid aerodynamics level unlocks the jetpack access
// button, whose free activation starts the countdown; the coins are stored and the picture taken.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

TEST(SlingshotMenu, AnAerodynamicsLevelForCoinsUnlocksTheJetpackWhoseFreeAccessStartsItsCountdown) {
    Engine::Testing::TempDirectory work;
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directory(data);
    AppTestSupport::CopyFixture("slingshot", data);
    nlohmann::json prefs = AppTestSupport::ReadJson(data / "prefs.json");
    prefs["entries"]["G_SlingshotCoin"] = {{"type", "int"}, {"value", 200}};
    prefs["entries"]["G_SlingshotTicket"] = {{"type", "int"}, {"value", 3}};
    std::ofstream(data / "prefs.json") << prefs.dump(2);
    const std::filesystem::path script =
        std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/scripts/slingshot_menu.json";
    const AppTestSupport::GameRun run =
        AppTestSupport::PlayIn(data, "--script '" + script.string() + "'", work.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Has(AppTestSupport::AllStepsPassed(script))) << run.output;
    EXPECT_FALSE(run.Has("[E] ")) << run.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(work / "slingshot_menu.png"));
}

}  // namespace
