// The balloon level of the first land in the real game: its shipped replay pops the balloon with
// the first volley, the platform falls onto the keep and kills whom it lands on, and the module
// leaves the enemy castle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/scene/balloon.h"
#include "battle/scene/balloon_module.h"
#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/scene/rigid_body_units_damager.h"
#include "battle/sides/ai_controller.h"
#include "battle/units/unit.h"
#include "engine/app/play_script.h"
#include "engine/app/scripted_play.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/physics/rigidbody.h"
#include "game/game_session.h"
#include "tests/app/booted_game.h"
#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/replay_support.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::BootedGame;
using AppTestSupport::BootOptions;

// Plays one shipped replay in two ways. The first test boots the game inside the test process and
// inspects live objects on each frame, since the module and its place in the castle's list are
// gone once the balloon pops. The second runs the executable as a player would and checks its
// output, trace and screenshot. Both start from the same level and seed; the first holds the level
// in a constant, the second writes it into prefs.json.
constexpr const char* kReplay = "tests/scripts/balloon_level.json";
// Meadow 3, 0-based.
constexpr int kBalloonLevel = 2;

BootOptions AtBalloonLevel() {
    return BootOptions{.seed = 1,
                       .draws = false,
                       .prefs = {{"G_CurrentLevel", kBalloonLevel}, {"G_LevelsPlayed", kBalloonLevel}}};
}

Bowfolk::Castle* EnemyCastle(BootedGame& game) {
    Bowfolk::AIController* enemy = game.enemy();
    // Each link may be absent, so a missing enemy, castle object or component comes back as null,
    // and callers test the result before using it.
    Engine::GameObject* root = enemy ? enemy->Castle() : nullptr;
    return root ? root->GetComponent<Bowfolk::Castle>() : nullptr;
}

bool HasBalloonModule(const Bowfolk::Castle& castle) {
    // The list holds references whose target may be gone, so each is checked before its object is
    // asked for the component.
    return std::any_of(castle.Modules().begin(), castle.Modules().end(), [](const auto& m) {
        return m.Get() && m.Get()->gameObject().template GetComponent<Bowfolk::BalloonModule>();
    });
}

TEST(BalloonLevelEndToEnd, ShootingTheBalloonDropsThePlatformOntoTheKeepAndTheModuleLeavesTheCastle) {
    Engine::Testing::TempDirectory scratch;
    std::string error;
    std::optional<Engine::PlayScript> script =
        Engine::PlayScript::Load(AppTestSupport::WithoutScreenshots(kReplay, scratch.path()), error);
    ASSERT_TRUE(script.has_value()) << error;
    BootedGame game(AtBalloonLevel());
    ASSERT_TRUE(game.started());
    Engine::ScriptedPlay play(game.world(), std::move(*script));
    // Covers a project container created from now on, while the check that follows covers one that
    // already exists. Without both, signals the script waits for could be missed, depending on
    // when the session creates its project.
    Engine::Connection watch = game.session().projectCreated().Subscribe(
        [&play](Engine::DiContainer& container) { play.WatchSignals(container.signalBus()); });
    if (Engine::DiContainer* project = game.session().project()) play.WatchSignals(project->signalBus());

    // Watched from the frame the module stands: its crew, the castle's list, and the pop.
    Engine::Ref<Bowfolk::BalloonModule> module;
    // Held as references and not raw pointers because the module is destroyed during the replay;
    // Get() then yields null, which the checks after the run rely on.
    Engine::Ref<Engine::Rigidbody> platform;
    Engine::Ref<Bowfolk::RigidBodyUnitsDamager> damager;
    size_t crew = 0;
    bool listedBeforePop = false;
    // Negative means "not popped yet". It also keeps the search below from starting again once the
    // module has gone.
    int64_t popFrame = -1;
    Engine::Connection popped;
    std::vector<Engine::Ref<Bowfolk::Unit>> below;
    std::vector<bool> seenDead;
    size_t crushed = 0;
    game.RunUntil(
        [&] {
            // Runs on every check of the condition until the module is captured, then is skipped.
            if (!module.Get() && popFrame < 0) {
                const auto found = game.world().FindObjectsOfType<Bowfolk::BalloonModule>();
                // A module can be found before its balloon and crew are in place; capturing it
                // then would leave nothing to subscribe to and a crew of zero.
                if (!found.empty() && found.front()->balloon() && !found.front()->Units().empty()) {
                    module = found.front();
                    platform = module->platform();
                    damager = module->damager();
                    crew = module->Units().size();
                    Bowfolk::Castle* castle = EnemyCastle(game);
                    // Sampled now, because after the pop the module is expected to be off this
                    // list.
                    listedBeforePop = castle && HasBalloonModule(*castle);
                    popped = module->balloon()->OnBalloonPop.Subscribe(
                        [&] { popFrame = game.world().time().frameCount(); });
                    // The keep's units, under the hanging platform.
                    const std::vector<Bowfolk::Unit*> onBoard = module->Units();
                    // Collects the enemy side's units that are not on the platform. The crew is
                    // left out so that their own deaths cannot pass for the platform crushing
                    // somebody.
                    for (Bowfolk::Unit* unit : game.world().FindObjectsOfType<Bowfolk::Unit>())
                        if (unit->Team() == 1 &&
                            std::find(onBoard.begin(), onBoard.end(), unit) == onBoard.end())
                            below.emplace_back(unit);
                    // Runs parallel to `below`: the same index means the same unit in both, so
                    // neither may be reordered or resized alone.
                    seenDead.assign(below.size(), false);
                }
            }
            // A unit of the keep that dies with the fallen platform right on it was crushed.
            if (popFrame >= 0)
                if (Engine::Rigidbody* fallen = platform.Get())
                    for (size_t i = 0; i < below.size(); ++i) {
                        Bowfolk::Unit* unit = below[i].Get();
                        // Skips a unit that is gone, already counted or still alive, so each death
                        // is examined once.
                        if (!unit || seenDead[i] || !unit->IsDead()) continue;
                        // Set before the distance is measured, so only the frame in which the
                        // death is first seen decides. A unit that died elsewhere is not counted
                        // later when the platform comes closer.
                        seenDead[i] = true;
                        const Engine::Vector3 gap =
                            unit->transform().position() - fallen->transform().position();
                        // Measures between the two origins in all three axes: a gap of (1, 2, 1)
                        // is about 2.45 and counts, while (0, 3, 0) is exactly 3 and does not.
                        if (gap.magnitude() < 3.0f) ++crushed;
                    }
            // The replay's end stops the loop; if it never ends, the frame limit does, and the
            // check that it passed then fails.
            return play.ended();
        },
        AppTestSupport::kFrameLimit);
    ASSERT_TRUE(play.passed()) << play.Summary();

    EXPECT_EQ(crew, 2u) << "two archers on the platform, each counted once";
    EXPECT_TRUE(listedBeforePop);
    // Fatal, because the kill count below compares frames with this value and would take in every
    // kill if it were still -1.
    ASSERT_GE(popFrame, 0) << "the balloon never popped";
    EXPECT_EQ(module.Get(), nullptr) << "the module is gone";
    Bowfolk::Castle* castle = EnemyCastle(game);
    ASSERT_NE(castle, nullptr);
    EXPECT_FALSE(HasBalloonModule(*castle)) << "and off the castle's active list";
    ASSERT_NE(platform.Get(), nullptr) << "the platform outlives its module";
    // A kinematic body is not moved by gravity, so the platform can fall only once this flag is
    // off.
    EXPECT_FALSE(platform->isKinematic());
    ASSERT_NE(damager.Get(), nullptr);
    EXPECT_TRUE(damager->enabled());

    // Killed after the pop: someone of the keep under the platform.
    size_t killsAfterPop = 0;
    // A kill without a frame reads as -1, below any pop frame, and is left out. Kills in the pop's
    // own frame are included.
    for (const nlohmann::json& kill : AppTestSupport::Lines(game.Trace(), "UnitKilled"))
        if (kill.value("frame", int64_t{-1}) >= popFrame) ++killsAfterPop;
    EXPECT_GE(killsAfterPop, 1u);
    EXPECT_GE(crushed, 1u) << "the platform lands on the keep's archers";
}

TEST(BalloonLevelEndToEnd, TheProductPlaysTheReplayAndTracesTheKills) {
    Engine::Testing::TempDirectory run;
    const std::filesystem::path data = run.path() / "data";
    std::filesystem::create_directories(data);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the game starts.
    std::ofstream(data / "prefs.json")
        << R"({"format": 1, "entries": {"G_CurrentLevel": {"type": "int", "value": 2},)"
           R"( "G_LevelsPlayed": {"type": "int", "value": 2}}})";
    // The working directory is the temporary one, so the replay's screenshot lands there and not
    // in the source tree; the script therefore needs its full path. The two SDL variables select
    // drivers that need neither a sound device nor a display.
    const AppTestSupport::GameRun game =
        AppTestSupport::Run("cd '" + run.path().string() +
                            "' && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" BOWFOLK_EXECUTABLE
                            "' --headless --seed 1 --data-dir '" +
                            data.string() + "' --script '" BOWFOLK_SOURCE_DIR "/" + kReplay + "' 2>&1");
    ASSERT_EQ(game.status, 0) << game.output;
    EXPECT_TRUE(game.Has("[Script] 26 of 26 steps passed")) << game.output;
    EXPECT_TRUE(game.Has("[Balloon] Popped")) << game.output;
    std::ifstream trace(data / "trace" / "battle.jsonl");
    ASSERT_TRUE(trace.good());
    size_t kills = 0;
    // A record without a "signal" reads as empty text and adds nothing, while a line that is not
    // valid JSON throws and fails the test.
    for (std::string line; std::getline(trace, line);)
        kills += nlohmann::json::parse(line).value("signal", "") == "UnitKilled" ? 1 : 0;
    EXPECT_GE(kills, 1u);
    EXPECT_TRUE(std::filesystem::exists(run.path() / "balloon_level.png")) << game.output;
}

}  // namespace
