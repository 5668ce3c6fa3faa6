// The replay whose bombs take the enemy castle apart (tests/scripts/level1_gaps.json, on level 2
// where the bomb unlocks, from tests/fixtures/bomb_ability/):
// the product plays it and draws its two pictures of the broken castle, and in-process it breaks
// most of the castle and plays the same again to the bit, pieces included.
//
// Also in the booted level 1: an enemy archer whose footing breaks under it falls and dies.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/level/level.h"
#include "battle/sides/ai_controller.h"
#include "battle/units/archer.h"
#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_body.h"
#include "engine/app/play_script.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "tests/app/booted_game.h"
#include "tests/app/game_run.h"
#include "tests/app/replay_support.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::BootedGame;

constexpr const char* kScript = "tests/scripts/level1_gaps.json";

TEST(CastleGapsReplay, TheProductPlaysItAndDrawsBothPicturesAfterTheCastleHasBroken) {
    Engine::Testing::TempDirectory data;
    std::filesystem::copy(std::filesystem::path(BOWFOLK_SOURCE_DIR) / "tests/fixtures/bomb_ability",
                          data.path(), std::filesystem::copy_options::recursive);
    const std::string command = std::string("cd '") + data.path().string() + "' && '" + BOWFOLK_EXECUTABLE +
                                "' --headless --seed 1 --data-dir '" + data.path().string() + "' --script '" +
                                BOWFOLK_SOURCE_DIR + "/" + kScript + "' 2>&1";
    const AppTestSupport::GameRun run = AppTestSupport::Run(command);
    if (run.Has("[App] No window could be opened"))
        GTEST_SKIP() << "No OpenGL 3.3 context can be created here; the replay's pictures need one";
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.HasLine("[Script] 20 of 20 steps passed")) << run.output;
    EXPECT_FALSE(run.Has("\n[E] ")) << run.output;
    // The castle has regrouped after its breaks before the first picture is taken.
    const size_t regrouped = run.output.find("DestructionBody.Clusterize - End");
    const size_t picture = run.output.find("screenshot level1_gaps.png: ok");
    ASSERT_NE(regrouped, std::string::npos) << run.output;
    ASSERT_NE(picture, std::string::npos) << run.output;
    EXPECT_LT(regrouped, picture);
    for (const char* file : {"level1_gaps.png", "level1_gaps_after.png"}) {
        const std::string png = Engine::Testing::ReadFile(data.path() / file);
        EXPECT_EQ(png.substr(1, 3), "PNG") << file;
    }
}

// The replay without its pictures, for runs that draw nothing.
Engine::PlayScript WithoutPictures() {
    std::ifstream in(std::filesystem::path(BOWFOLK_SOURCE_DIR) / kScript);
    nlohmann::json script = nlohmann::json::parse(in);
    auto& steps = script["steps"];
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                               [](const nlohmann::json& s) { return s.value("step", "") == "screenshot"; }),
                steps.end());
    std::string error;
    std::optional<Engine::PlayScript> parsed = Engine::PlayScript::Parse(script.dump(), kScript, error);
    EXPECT_TRUE(parsed.has_value()) << error;
    return parsed ? std::move(*parsed) : Engine::PlayScript();
}

TEST(CastleGapsReplay, TheBombsBreakMostOfTheEnemyCastleAndTheSameSeedBreaksItTheSameAgain) {
    std::vector<AppTestSupport::Replay> runs;
    for (int run = 0; run < 2; ++run) {
        BootedGame game(AppTestSupport::BootOptions{
            .seed = 1, .draws = false, .prefs = {{"G_CurrentLevel", 1}, {"G_LevelsPlayed", 1}}});
        ASSERT_TRUE(game.started());
        std::string summary;
        ASSERT_TRUE(AppTestSupport::Play(game, WithoutPictures(), summary)) << summary;
        // Played to its end; what the battle left behind is read as the shipped replays read it.
        AppTestSupport::Replay replay;
        replay.passed = true;
        replay.frames = game.world().time().frameCount();
        replay.state = game.level() ? game.level()->state() : AppTestSupport::LevelState::InProgress;
        for (Bowfolk::Unit* unit : game.world().FindObjectsOfType<Bowfolk::Unit>(true)) {
            replay.units.push_back(unit->gameObject().name());
            const Engine::Vector3 p = unit->transform().position();
            for (float f : {p.x, p.y, p.z}) replay.positionBits.push_back(std::bit_cast<uint32_t>(f));
        }
        int enemyCastlePieces = 0;
        for (Bowfolk::DestructionPiece* piece :
             game.world().FindObjectsOfType<Bowfolk::DestructionPiece>(true)) {
            replay.brokenPieces += piece->broken() ? 1 : 0;
            const Engine::Vector3 p = piece->transform().position();
            for (float f : {p.x, p.y, p.z}) replay.pieceBits.push_back(std::bit_cast<uint32_t>(f));
            enemyCastlePieces += p.x > 40.0f ? 1 : 0;
        }
        EXPECT_EQ(replay.state, AppTestSupport::LevelState::Win);
        // The first level's castle has 50 pieces, 10 of them its anchored bottom row.
        EXPECT_GE(replay.brokenPieces, 30u) << "the castle is taken apart down to its stump";
        EXPECT_GE(enemyCastlePieces, 10);
        runs.push_back(std::move(replay));
    }
    AppTestSupport::ExpectSameReplay(runs[0], runs[1]);
}

// The column under an enemy archer is broken out and its pieces thrown clear, as a blast would:
// the archer drops with it and its fall kills it.
TEST(CastleGapsReplay, AnEnemyArcherWhoseFootingBreaksFallsWithItAndDies) {
    BootedGame game(AppTestSupport::BootOptions{.seed = 1, .draws = false, .prefs = {}});
    ASSERT_TRUE(game.RunUntilPlayersFirstTurn()) << game.Summary();
    Bowfolk::Archer* archer = nullptr;
    for (Bowfolk::Unit* unit : game.enemy()->GetUnits())
        if (auto* a = dynamic_cast<Bowfolk::Archer*>(unit); a && !archer) archer = a;
    ASSERT_NE(archer, nullptr);
    Bowfolk::DestructionBody* footing = archer->destructionBody();
    ASSERT_NE(footing, nullptr) << "the spawner stood the archer on the structure under its slot";
    ASSERT_TRUE(game.RunUntil([&] { return footing->canBreak(); }, 600));
    const size_t kills = AppTestSupport::Lines(game.Trace(), "UnitKilled").size();
    const Engine::Vector3 feet = archer->transform().position();

    // Every breakable piece of the column under the archer goes, down to the anchored bottom row.
    int taken = 0;
    for (int slot = 0; slot < footing->Graph().NodeCount(); ++slot) {
        const Bowfolk::DestructionPiece* piece = footing->Graph().PieceAt(slot);
        if (!piece || piece->broken()) continue;
        const Engine::Vector3 p = piece->transform().position();
        if (std::abs(p.x - feet.x) >= 0.6f || p.y >= feet.y || !footing->BreakPiece(slot)) continue;
        ++taken;
        // A blast throws what it breaks; a piece merely let go would stay stacked where it stood.
        if (auto* body = piece->gameObject().GetComponent<Engine::Rigidbody>())
            body->AddForce({0.0f, 2.0f, p.z < feet.z ? -12.0f : 12.0f}, Engine::ForceMode::VelocityChange);
    }
    ASSERT_GE(taken, 4);
    footing->TryClusterization();
    ASSERT_TRUE(game.RunUntil([&] { return archer->IsDead(); }, 3 * 60)) << "the archer falls into the hole";
    EXPECT_LT(archer->transform().position().y, feet.y - 1.2f);
    game.RunFor(0.2);
    EXPECT_EQ(AppTestSupport::Lines(game.Trace(), "UnitKilled").size(), kills + 1) << "its death is paid";
}

}  // namespace
