// The battlefield seen through the whole of shipped battle replays: on every frame the ground fills
// the battle camera's view from the bottom of the screen up to its far edge, wherever the camera is
// led (the opening pass over the enemy, aiming, following volleys, framing marching armies, the end
// of the battle) - no sky shows under the ground or past its ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/scene/ground.h"
#include "engine/app/play_script.h"
#include "engine/app/scripted_play.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "tests/app/booted_game.h"
#include "tests/app/fixture_run.h"
#include "tests/app/replay_support.h"
#include "tests/battle/scene/ground_view.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::BootedGame;
using AppTestSupport::BootOptions;

// The free daily reward, which the menu would offer from level 5 on, opens later for these players.
constexpr const char* kNoFreeReward = R"({"FeaturesConfig": {"AdDailyRewardsUnlockAtLevel": 1000}})";

struct SkyWatch {
    int frames = 0;     // frames with the battlefield in view
    int skyFrames = 0;  // of those, frames with sky under the ground
    int worstPixels = 0;
    int64_t worstFrame = -1;
};

TEST(BattleGroundViewEndToEnd, EveryFrameOfTheFarthestLookingReplaysShowsGroundUnderTheWholeView) {
    struct Case {
        const char* script;
        int level;  // 0-based level id of the returning player; -1 for a fresh one
    };
    // The replays whose cameras go farthest: the volleys' follow zoom, and the armies' framing.
    const Case cases[] = {
        {"tests/scripts/level1_win.json", -1},
        {"tests/scripts/meadow5_army.json", 4},
        {"tests/scripts/meadow7_two_waves.json", 6},
    };
    for (const Case& c : cases) {
        Engine::Testing::TempDirectory scratch;
        BootOptions options{.seed = 1, .draws = false, .prefs = {}, .remoteConfig = kNoFreeReward};
        if (c.level >= 0) options.prefs = {{"G_CurrentLevel", c.level}, {"G_LevelsPlayed", c.level}};
        BootedGame game(options);
        ASSERT_TRUE(game.started()) << c.script << "\n" << game.Summary();
        std::string error;
        auto script =
            Engine::PlayScript::Load(AppTestSupport::WithoutScreenshots(c.script, scratch.path()), error);
        ASSERT_TRUE(script.has_value()) << c.script << ": " << error;
        Engine::ScriptedPlay play(game.world(), std::move(*script));
        Engine::Connection watch = game.session().projectCreated().Subscribe(
            [&play](Engine::DiContainer& container) { play.WatchSignals(container.signalBus()); });
        if (Engine::DiContainer* project = game.session().project()) play.WatchSignals(project->signalBus());

        SkyWatch sky;
        game.RunUntil(
            [&] {
                Engine::World& world = game.world();
                const std::vector<Bowfolk::Ground*> grounds = world.FindObjectsOfType<Bowfolk::Ground>();
                Engine::Camera* camera = Engine::Camera::main(world);
                // Every third frame: the camera glides, so no view lasts shorter than that.
                if (world.time().frameCount() % 3 == 0 && !grounds.empty() && camera &&
                    !grounds.front()->segments().empty()) {
                    ++sky.frames;
                    const int pixels = BattleTestSupport::SkyPixelsBelowGround(
                        *camera, BattleTestSupport::GroundBoxes(*grounds.front()), 18, 16);
                    if (pixels > 0) ++sky.skyFrames;
                    if (pixels > sky.worstPixels) {
                        sky.worstPixels = pixels;
                        sky.worstFrame = world.time().frameCount();
                    }
                }
                return play.ended();
            },
            AppTestSupport::kFrameLimit);
        ASSERT_TRUE(play.ended() && play.passed()) << c.script << "\n" << play.Summary();
        EXPECT_GT(sky.frames, 0) << c.script;
        EXPECT_EQ(sky.skyFrames, 0) << c.script << ": sky under the ground in " << sky.skyFrames << " of "
                                    << sky.frames << " frames, up to " << sky.worstPixels << " px (frame "
                                    << sky.worstFrame << ")";
    }
}

}  // namespace
