// The update module in the whole game: installed among the modules with its signals declared and
// the shipped config bound, and a fresh player's first check never prompts, even under a minimum
// the running build is below; the next check does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "meta/force_update/force_update_signals.h"
#include "meta/force_update/force_update_system.h"
#include "persistence/game_configs/force_update_config.h"
#include "tests/app/booted_game.h"

namespace {

using AppTestSupport::BootedGame;
namespace ForceUpdate = Thornvale::ForceUpdate;

TEST(ForceUpdateStart, AFreshStartDeclaresTheSignalsAndItsFirstCheckNeverPrompts) {
    BootedGame game;
    ASSERT_TRUE(game.started()) << game.Summary();
    ASSERT_TRUE(game.RunUntilPlayersFirstTurn()) << game.Summary();
    EXPECT_TRUE(game.log().ContainsFragment(
        Engine::LogLevel::Info, "Thornvale::ForceUpdate::ForceUpdateInstaller::BattlePassSceneInstaller"))
        << "named in the active modules line";
    Engine::SignalBus& bus = game.project().signalBus();
    EXPECT_TRUE(bus.IsDeclared<ForceUpdate::Flow::ShowForceUpdateWindow>());
    EXPECT_TRUE(bus.IsDeclared<ForceUpdate::Flow::ClickedUpdateButton>());
    EXPECT_TRUE(bus.IsDeclared<ForceUpdate::Flow::ClickedLaterButton>());
    EXPECT_TRUE(bus.IsDeclared<ForceUpdate::Flow::GetRewardButton>());

    auto system = game.project().Resolve<ForceUpdate::ForceUpdateSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Config().Rewards.size(), 2u) << "the shipped asset, not a bare default";

    // A remote minimum above this build, insisting: still no prompt on the first check.
    auto config = game.project().Resolve<ForceUpdate::ForceUpdateConfig>();
    ASSERT_EQ(&system->Config(), config.get());
    config->MinAllowedAndroidVersion = "99.0";
    config->IsForce = true;
    std::string target;
    EXPECT_FALSE(system->ShouldShowUpdate(target));
    EXPECT_EQ(target, "99.0");
    EXPECT_TRUE(system->ShouldShowUpdate(target));

    // The first launch is in the save, with nothing asked for yet.
    nlohmann::json save;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            save = game.SaveDocument();
            return save.is_object() && save.contains("ForceUpdateSaveData") &&
                   save["ForceUpdateSaveData"].value("FirstLaunchTimeTicks", int64_t{0}) > 0;
        },
        600))
        << save.dump();
    const nlohmann::json& record = save["ForceUpdateSaveData"];
    EXPECT_EQ(record["LastPromptShownTimeTicks"], 0);
    EXPECT_FALSE(record.contains("PendingTargetVersion")) << "unset versions are left out";
    EXPECT_FALSE(record.contains("RewardedTargetVersion"));
}

}  // namespace
