// The update module in the whole game: installed among the modules with its signals declared and
// the shipped config bound, and a fresh player's first check (at start-up) never prompts; the
// next check does, and the next start shows the loading screen's prompt, which the player
// postpones (tests/scripts/force_update.json over tests/fixtures/force_update/). Once the app runs
// the version a prompt asked for, the menu's reward window pays the update reward once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/ui/ui_driver.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "meta/force_update/flow/show_force_update_reward_command.h"
#include "meta/force_update/force_update_save.h"
#include "meta/force_update/view/force_update_reward_window.h"
#include "tests/app/fixture_run.h"
#include "tests/app/game_run.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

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

    // Start-up made the first check, which never prompts; under a remote minimum above this
    // build, insisting, the next check does.
    auto config = game.project().Resolve<ForceUpdate::ForceUpdateConfig>();
    ASSERT_EQ(&system->Config(), config.get());
    EXPECT_GT(system->Save().Data().FirstLaunchTimeTicks, 0);
    config->MinAllowedAndroidVersion = "99.0";
    config->IsForce = true;
    std::string target;
    EXPECT_TRUE(system->ShouldShowUpdate(target));
    EXPECT_EQ(target, "99.0");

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

std::vector<std::string> TraceLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ForceUpdateStart, FromTheSecondStartTheOutdatedAppPromptsAndLaterLetsStartUpFinish) {
    const AppTestSupport::FixtureRun game("force_update");
    const std::string script = "tests/scripts/force_update.json";

    // The first start only records the launch; start-up runs through to the first battle.
    const AppTestSupport::GameRun first = AppTestSupport::PlayIn(game.data(), "--frames 600");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_FALSE(first.Has("[InitializeForceUpdateCommand] Showing")) << first.output;

    const AppTestSupport::ScriptRun second = game.Play(script, "", BOWFOLK_SOURCE_DIR);
    ASSERT_TRUE(AppTestSupport::PlayedEveryStep(second));
    EXPECT_TRUE(second.Has("[InitializeForceUpdateCommand] Showing the update prompt for version 99.0"));
    // A headless run has no desktop to open the store page on: the request is only traced.
    EXPECT_EQ(
        TraceLines(game.data() / "trace/url_opener.jsonl"),
        std::vector<std::string>{
            R"({"call":"OpenURL","url":"https://play.google.com/store/apps/details?id=com.thornvale.bowfolk","result":"no display"})"});

    // The prompt is on record: the version asked for, and no second prompt within the interval.
    const AppTestSupport::GameRun third = AppTestSupport::PlayIn(game.data(), "--frames 120");
    ASSERT_EQ(third.status, 0) << third.output;
    const nlohmann::json loaded = game.LoadedSave();
    ASSERT_TRUE(loaded.is_object() && loaded.contains("ForceUpdateSaveData")) << third.output;
    EXPECT_EQ(loaded["ForceUpdateSaveData"].value("PendingTargetVersion", ""), "99.0");
    EXPECT_GT(loaded["ForceUpdateSaveData"].value("LastPromptShownTimeTicks", int64_t{0}), 0);
    EXPECT_EQ(TraceLines(game.data() / "trace/url_opener.jsonl").size(), 1u);
}

TEST(ForceUpdateReward, AnUpdatedPlayersMenuVisitPaysTheRewardOnce) {
    BootedGame game(AppTestSupport::BootOptions{
        .seed = 1, .draws = false, .prefs = {{"G_CurrentLevel", 4}, {"G_LevelsPlayed", 4}}});
    ASSERT_TRUE(game.started()) << game.Summary();
    Engine::UiDriver ui(game.world());
    ASSERT_TRUE(game.ReachMenu(2400)) << game.Summary();

    // An earlier start asked for this very version: the reward is owed now.
    auto save = game.project().Resolve<ForceUpdate::ForceUpdateSave>();
    auto system = game.project().Resolve<ForceUpdate::ForceUpdateSystem>();
    save->MarkPromptShown(system->RunningVersion());
    auto wallet = game.project().Resolve<Thornvale::Wallet::IWallet>();
    const int gold = wallet->GetAmountOf<Thornvale::Wallet::Gold>().Value();
    const int gems = wallet->GetAmountOf<Thornvale::Wallet::Gem>().Value();

    // The chain's first step, run as the menu visit runs it.
    Engine::DiContainer* scene = game.battleScene();
    ASSERT_NE(scene, nullptr);
    auto command = scene->Instantiate<Bowfolk::ForceUpdate::Flow::ShowForceUpdateRewardCommand>();
    Engine::Task<void> step = command->ExecuteAsync();
    ASSERT_TRUE(game.RunUntil([&] { return ui.IsActive("Popup_ForceUpdateReward/Panel/ClaimButton"); }, 120));
    game.RunFor(0.6);
    EXPECT_EQ(ui.ReadText("Popup_ForceUpdateReward/Panel/Reward1/Amount"), "500");
    EXPECT_EQ(ui.ReadText("Popup_ForceUpdateReward/Panel/Reward2/Amount"), "20");
    EXPECT_TRUE(ui.Click("Popup_ForceUpdateReward/Panel/ClaimButton"));
    ui.Click("Popup_ForceUpdateReward/Panel/ClaimButton");  // during the close: pays nothing more
    ASSERT_TRUE(game.RunUntil([&] { return step.IsCompleted(); }, 300))
        << "the chain goes on once it has closed";
    EXPECT_FALSE(ui.Exists("Popup_ForceUpdateReward"));
    EXPECT_EQ(wallet->GetAmountOf<Thornvale::Wallet::Gold>().Value(), gold + 500);
    EXPECT_EQ(wallet->GetAmountOf<Thornvale::Wallet::Gem>().Value(), gems + 20);
    EXPECT_EQ(save->RewardedTargetVersion(), std::optional<std::string>(system->RunningVersion()));

    // Claimed: the next visit shows nothing.
    EXPECT_TRUE(scene->Instantiate<Bowfolk::ForceUpdate::Flow::ShowForceUpdateRewardCommand>()
                    ->ExecuteAsync()
                    .IsCompleted());
}

}  // namespace
