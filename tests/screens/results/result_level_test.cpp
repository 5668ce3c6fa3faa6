// The result screens reach the open battle through the level provider: its restart carries the
// method it was given, and without a battle the restart says so and falls back to the rebuild
// (here without a level controller too, so each missing piece is one error line).
#include "screens/results/result_level.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/level/level.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"

namespace {

using Strings = std::vector<std::string>;

struct ResultLevelFixture : testing::Test {
    ResultLevelFixture() {
        Engine::Log::SetConsoleEnabled(false);
        container.SetWorld(world);
        Thornvale::Core::BindProvider<Bowfolk::Level>(container);
        container.Bind<Bowfolk::BattleResultLevel>().To<Bowfolk::BattleResultLevel>().AsSingle();
    }
    ~ResultLevelFixture() override { Engine::Log::SetConsoleEnabled(true); }

    Engine::World world;
    Engine::DiContainer container;
};

TEST_F(ResultLevelFixture, TheOpenLevelRestartsWithTheMethodItWasGiven) {
    Bowfolk::Level* level = world.CreateGameObject("Level")->AddComponent<Bowfolk::Level>();
    container.Resolve<Thornvale::Core::IRegistry<Bowfolk::Level>>()->Registry(level);
    Strings heard;
    Engine::Connection restarted =
        level->OnLevelRestarted.Subscribe([&](const std::string& method) { heard.push_back(method); });
    auto battle = container.Resolve<Bowfolk::BattleResultLevel>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->LevelId(), level->LevelId());
    battle->LevelRestarted("exit_menu");
    EXPECT_EQ(heard, Strings{"exit_menu"});
}

TEST_F(ResultLevelFixture, WithoutABattleARestartSaysSoAndFallsBackToTheRebuild) {
    auto battle = container.Resolve<Bowfolk::BattleResultLevel>();
    ASSERT_NE(battle, nullptr);
    Engine::LogCapture log;
    EXPECT_EQ(battle->LevelId(), 0);
    battle->LevelRestarted("restart");
    EXPECT_EQ(
        log.Lines(Engine::LogLevel::Error),
        (Strings{"[BattleResultLevel] There is no open level to restart (restart); the scene is rebuilt",
                 "[BattleResultLevel] There is no level controller; the level is not rebuilt"}));
}

}  // namespace
