// The development build's debug panel through the built game: the script opens it with the debug
// button, moves the time scale, reads a config's JSON and writes a picture; the value it set is
// in the preferences and sets the next run's speed. A release build places no debug button, so
// the same script stops at its first step there (its registry and templates are tested in
// tests/services/consent_social_profile/debug/).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::GameRun;
using AppTestSupport::PlayIn;

const std::filesystem::path kSource = BOWFOLK_SOURCE_DIR;

TEST(DebugPanelScript, TheScriptMovesTheTimeScaleReadsAConfigAndDrawsThePanel) {
    Engine::Testing::TempDirectory run;
    const std::filesystem::path data = run / "data";
    std::filesystem::create_directory(data);
    const std::filesystem::path script = kSource / "tests/scripts/debug_panel.json";
    const GameRun played = PlayIn(data, "--script '" + script.string() + "'", run.path());
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_TRUE(played.HasLine(AppTestSupport::AllStepsPassed(script))) << played.output;
    EXPECT_TRUE(AppTestSupport::IsHeadlessPicture(run / "debug_panel.png"));
    const nlohmann::json prefs = AppTestSupport::ReadJson(data / "prefs.json");
    const nlohmann::json& entries = prefs.contains("entries") ? prefs["entries"] : prefs;
    ASSERT_TRUE(entries.contains("local:Time Scale")) << prefs.dump();
    EXPECT_EQ(entries["local:Time Scale"]["value"], "1.5");
    EXPECT_EQ(entries["local:DebugPanelLastTabIndex"]["value"], "2") << "the Configs tab was open last";
}

}  // namespace
