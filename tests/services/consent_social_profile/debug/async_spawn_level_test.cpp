// The load probe over a small asset folder: both castles counted and timed, a content id that
// does not load being one error that still counts.
#include "services/consent_social_profile/debug/async_spawn_level.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/level/level_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "framework/ui/content_loader.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Bowfolk::AsyncSpawnLevel;

TEST(AsyncSpawnLevel, MakesBothCastlesAtTheOriginAndLogsEachTimeThenTheFullTime) {
    struct Case {
        const char* name;
        bool enemyListed;
        size_t errors;
    };
    // The second case leaves one castle unlisted, which must cost exactly one error.
    for (const Case& c : {Case{"both ids listed", true, 0}, Case{"the enemy's id missing", false, 1}}) {
        SCOPED_TRACE(c.name);
        TestSupport::TempAssetDir assets;
        assets.Write("Castles/Player.json", R"({ "name": "PlayerCastle", "components": [] })");
        // The enemy's file is written in both cases and only its entry in the list below varies,
        // so the error comes from looking up the id and not from an absent file.
        assets.Write("Castles/Enemy.json", R"({ "name": "EnemyCastle", "components": [] })");
        assets.Write("Addressables.json", c.enemyListed ? R"({ "Knight_Castle_Player_1": "Castles/Player",
                                                             "Knight_Castle_Enemy_1": "Castles/Enemy" })"
                                                        : R"({ "Knight_Castle_Player_1": "Castles/Player" })");
        Engine::World world;
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        auto contents = std::make_shared<Bowfolk::Loader::ContentLoader>(world);
        auto level = std::make_shared<Bowfolk::LevelController>();
        auto* probe = world.CreateGameObject("Probe")->AddComponent<AsyncSpawnLevel>();
        // Level and loader are handed over before the first step, so the probe has them when it
        // starts.
        probe->Use(level, contents);

        Engine::LogCapture log;
        // The map time is logged within the first step; the castles get two more steps before they
        // are checked.
        world.Step(1);
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Info, "Loading: Map loading time: "));
        world.Step(2);
        // The count reaches 2 even when the enemy does not load. The full time is expected in both
        // cases, so a failed load must not hold it back.
        EXPECT_EQ(probe->counter, 2);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errors);
        if (c.errors) {
            EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'Knight_Castle_Enemy_1'"));
        }
        size_t instantiateLines = 0, fullLines = 0;
        for (const std::string& line : log.Lines(Engine::LogLevel::Info)) {
            // starts_with gives a bool, which adds 1 for a match and 0 otherwise.
            instantiateLines += line.starts_with("Loading: Instantiate time: ");
            fullLines += line.starts_with("Loading: Full time: ");
        }
        // There is one line for each attempt, so two are expected even when only one castle was
        // made.
        EXPECT_EQ(instantiateLines, 2u);
        EXPECT_EQ(fullLines, 1u);
        // Made from the template, awake and at the origin (the loader's own copy stays dormant).
        Engine::GameObject* made = world.Find("PlayerCastle");
        // Only the player's castle is looked up, because it is the one listed in both cases. The
        // assertion stops the test before a null pointer is used.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->transform().position(), Engine::Vector3::zero());
    }
}

}  // namespace
