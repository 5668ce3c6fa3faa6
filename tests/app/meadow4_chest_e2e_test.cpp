// The booster chest in the real game: Meadow 4's replay shoots the chest open, the bomb it gives
// reaches the saves with the stage mark before the win, and the win reports the opened chest
// (and clears the mark); the saved game of a run stopped between the two shows the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/scene/level_content.h"
#include "battle/sides/ai_controller.h"
#include "battle/units/chest.h"
#include "battle/units/player_ability.h"
#include "engine/app/play_script.h"
#include "engine/app/scripted_play.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "framework/game/battle_signals.h"
#include "game/game_session.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/app/booted_game.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/app/replay_support.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::BootedGame;
using AppTestSupport::GameRun;
using AppTestSupport::PlayIn;
using AppTestSupport::ReadJson;
using LevelState = Bowfolk::Signals::LevelState;

constexpr const char* kReplay = "tests/scripts/meadow4_chest.json";
constexpr const char* kMeadow4Prefs =
    R"({"format": 1, "entries": {"G_CurrentLevel": {"type": "int", "value": 3},)"
    R"( "G_LevelsPlayed": {"type": "int", "value": 3}}})";

std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& data) {
    return AppTestSupport::ReadJsonLines(data / "trace/battle.jsonl");
}

// In the booted game: the chest stands, the replay's first volley opens it, its bomb and the stage
// mark are saved once the picture has flown, and the win reports it and clears the mark.
TEST(Meadow4ChestEndToEnd, TheReplayOpensTheChestForABombThatIsSavedBeforeTheWinReportsIt) {
    BootedGame game(AppTestSupport::BootOptions{
        .seed = 1, .draws = false, .prefs = {{"G_CurrentLevel", 3}, {"G_LevelsPlayed", 3}}});
    ASSERT_TRUE(game.started()) << game.Summary();
    std::optional<Engine::PlayScript> script = AppTestSupport::LoadScript(kReplay);
    ASSERT_TRUE(script.has_value());
    Engine::ScriptedPlay play(game.world(), std::move(*script));
    Engine::Connection watch = game.session().projectCreated().Subscribe(
        [&play](Engine::DiContainer& container) { play.WatchSignals(container.signalBus()); });
    if (Engine::DiContainer* project = game.session().project()) play.WatchSignals(project->signalBus());

    // The enemy side stands the level's chest, with the bomb, left of its castle.
    ASSERT_TRUE(game.RunUntil([&] { return game.enemy() && game.enemy()->chest(); }, 1200)) << game.Summary();
    Bowfolk::Chest* chest = game.enemy()->chest();
    auto economy = game.project().TryResolve<Thornvale::Bowfolk::Save::EconomySave>();
    auto stages = game.project().TryResolve<Thornvale::Bowfolk::Save::GameStagesSave>();
    auto progress = game.project().TryResolve<Thornvale::Bowfolk::Save::GameProgressSave>();
    ASSERT_TRUE(economy && stages && progress);
    const int bombs = economy->BombCount();
    ASSERT_NE(chest->Ability(), nullptr);
    EXPECT_EQ(chest->Ability()->Type(), Thornvale::Bowfolk::AbilityType::Bomb);
    EXPECT_LT(chest->transform().position().x, game.enemy()->Content()->Bounds().min().x);
    EXPECT_EQ(progress->UsedAbilities(), std::vector<std::string>{"Bombs"});

    int opened = 0;
    Engine::Connection opening =
        game.project().signalBus().Subscribe<Bowfolk::Signals::BoosterChestCollected>([&] { ++opened; });
    ASSERT_TRUE(game.RunUntil([&] { return opened > 0; }, AppTestSupport::kFrameLimit)) << play.Summary();
    EXPECT_EQ(AppTestSupport::Lines(game.Trace(), "BoosterChestCollected")[0].value("abilityType", ""),
              "Bomb");
    EXPECT_EQ(economy->BombCount(), bombs) << "the bomb comes with its picture";
    EXPECT_FALSE(stages->ChestDestroyed());
    game.RunFor(1.2);
    EXPECT_EQ(economy->BombCount(), bombs + 1);
    EXPECT_TRUE(stages->ChestDestroyed());
    EXPECT_EQ(game.enemy()->chest(), nullptr) << "the opened chest is gone";

    ASSERT_TRUE(game.RunUntil([&] { return play.ended(); }, AppTestSupport::kFrameLimit));
    ASSERT_TRUE(play.passed()) << play.Summary() << game.Summary();
    EXPECT_EQ(opened, 1);
    ASSERT_NE(game.level(), nullptr);
    EXPECT_EQ(game.level()->state(), LevelState::Win);
    const std::vector<nlohmann::json> results =
        AppTestSupport::Lines(game.Trace(), "LevelBoosterChestResult");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].value("levelNumber", 0), 4);
    EXPECT_TRUE(results[0].value("hadChest", false));
    EXPECT_TRUE(results[0].value("wasOpened", false));
    EXPECT_EQ(results[0].value("abilityName", ""), "bomb");
    EXPECT_FALSE(stages->ChestDestroyed()) << "the win clears the mark";
    EXPECT_EQ(economy->BombCount(), bombs) << "the chest's bomb, less the one the second volley spent";
}

// The product: the whole replay passes with the chest in its trace; a run stopped a moment after
// the chest opened, before the win, leaves a save whose next start (the development build writes
// what it loaded) shows the extra bomb and the stage mark.
TEST(Meadow4ChestEndToEnd, TheSavedGameBetweenTheOpeningAndTheWinHoldsTheBombAndTheMark) {
    Engine::Testing::TempDirectory run;
    const std::filesystem::path whole = run.path() / "whole" / "data";
    const std::filesystem::path stopped = run.path() / "stopped" / "data";
    for (const auto& dir : {whole, stopped}) {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "prefs.json") << kMeadow4Prefs;
    }
    const GameRun game = PlayIn(whole, std::string("--script '") + BOWFOLK_SOURCE_DIR + "/" + kReplay + "'",
                                whole.parent_path());
    ASSERT_EQ(game.status, 0) << game.output;
    EXPECT_TRUE(game.Has("[Script] 21 of 21 steps passed")) << game.output;
    EXPECT_FALSE(game.Has("\n[E] ")) << game.output;
    const std::vector<nlohmann::json> trace = ReadTrace(whole);
    const std::vector<nlohmann::json> opened = AppTestSupport::Lines(trace, "BoosterChestCollected");
    const std::vector<nlohmann::json> results = AppTestSupport::Lines(trace, "LevelBoosterChestResult");
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(opened[0].value("abilityType", ""), "Bomb");
    EXPECT_TRUE(results[0].value("wasOpened", false));
    EXPECT_EQ(results[0].value("abilityName", ""), "bomb");

    // Stopped a second and a half after the opening: the picture has landed, the win is far off.
    const int64_t openedAt = opened[0].value("frame", int64_t{0});
    const int64_t wonAt = results[0].value("frame", int64_t{0});
    const int64_t stopAt = openedAt + 90;
    ASSERT_LT(stopAt, wonAt);
    const GameRun cut = PlayIn(
        stopped,
        "--frames " + std::to_string(stopAt) + " --script '" + BOWFOLK_SOURCE_DIR + "/" + kReplay + "'",
        stopped.parent_path());
    EXPECT_EQ(AppTestSupport::Lines(ReadTrace(stopped), "BoosterChestCollected").size(), 1u) << cut.output;
    EXPECT_TRUE(AppTestSupport::Lines(ReadTrace(stopped), "LevelWin").empty()) << cut.output;
    const GameRun next = PlayIn(stopped, "--frames 60", stopped.parent_path());
    ASSERT_EQ(next.status, 0) << next.output;
    const nlohmann::json loaded = ReadJson(stopped / "savefile.loaded.json");
    ASSERT_TRUE(loaded.is_object()) << next.output;
    ASSERT_TRUE(loaded.contains("Economy") && loaded.contains("GameStages")) << loaded.dump(1);
    EXPECT_EQ(loaded["Economy"].value("BombCount", -1), 4) << "a fresh save's three and the chest's one";
    EXPECT_TRUE(loaded["GameStages"].value("ChestDestroyed", false));
    EXPECT_EQ(loaded["GameProgress"].value("UsedAbilities", nlohmann::json::array()),
              nlohmann::json::array({"Bombs"}));
}

}  // namespace
