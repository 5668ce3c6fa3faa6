// The start-up step over the loading scene's prompt: it holds start-up while the prompt is up and
// goes on when the player postpones; a forced prompt holds it for good, and without a prompt in
// the scene start-up goes on with the prompt still recorded.
#include "meta/force_update/flow/initialize_force_update_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "meta/force_update/force_update_system_adapter.h"
#include "meta/force_update/view/force_update_window.h"
#include "tests/meta/force_update/force_update_rig.h"

namespace {

using Bowfolk::ForceUpdate::Flow::InitializeForceUpdateCommand;
using Bowfolk::ForceUpdate::View::ForceUpdateWindow;

// Runs the start-up command against a prompt built in the scene and reads its task: while the task
// is open, start-up is held. The rig supplies the clock, config, save and opener and records the
// signals fired, and a test makes the update due before it runs the command. Pressing the window's
// buttons plays the player's part. The last test leaves the command out and fires the signal at
// the adapter, which writes the version to the same save.
struct StartupPromptTest : testing::Test {
    std::shared_ptr<InitializeForceUpdateCommand> Command() {
        return rig.w.container.Instantiate<InitializeForceUpdateCommand>();
    }
    ForceUpdateTest::Rig rig;
};

TEST_F(StartupPromptTest, APostponedPromptLetsStartUpGoOn) {
    ForceUpdateWindow* window = rig.BuildPrompt();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->gameObject().activeSelf()) << "shipped hidden";
    rig.MakeUpdateDue();
    auto command = Command();
    Engine::Task<void> run = command->ExecuteAsync();
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_TRUE(window->gameObject().activeSelf());
    EXPECT_EQ(command->currentWindow(), window);
    EXPECT_EQ(rig.fired, std::vector<std::string>{"ShowForceUpdateWindow 1.2.0"});
    EXPECT_EQ(rig.save->PendingTargetVersion(), std::optional<std::string>("1.2.0"));
    EXPECT_EQ(rig.save->Data().LastPromptShownTimeTicks, rig.now);

    // The press alone completes the task: no frame is stepped between it and the checks after it.
    rig.w.world.Step(600);
    EXPECT_FALSE(run.IsCompleted()) << "nothing times the prompt out";
    window->laterButton()->Press();
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(window->gameObject().activeSelf());
    EXPECT_EQ(command->currentWindow(), nullptr);
}

TEST_F(StartupPromptTest, AForcedPromptOffersNoWayOnAndHoldsStartUp) {
    ForceUpdateWindow* window = rig.BuildPrompt();
    ASSERT_NE(window, nullptr);
    rig.config->IsForce = true;
    rig.MakeUpdateDue();
    Engine::Task<void> run = Command()->ExecuteAsync();
    EXPECT_FALSE(window->laterButton()->gameObject().activeSelf());
    window->updateButton()->Press();
    // Calls the handler directly, past the hidden button: in a forced prompt the handler itself
    // must not let start-up go on.
    window->OnLaterClicked();
    rig.w.world.Step(600);
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_TRUE(window->gameObject().activeSelf());
    // The one page opened comes from the update button, whose press does not end the wait either.
    EXPECT_EQ(rig.opener->opened.size(), 1u);
}

TEST_F(StartupPromptTest, NoPromptDueOrNoPromptInTheScenesGoesOnAtOnce) {
    ForceUpdateWindow* window = rig.BuildPrompt();
    ASSERT_NE(window, nullptr);
    // The first launch never prompts.
    EXPECT_TRUE(Command()->ExecuteAsync().IsCompleted());
    EXPECT_FALSE(window->gameObject().activeSelf());
    EXPECT_FALSE(rig.save->PendingTargetVersion().has_value());

    // Due, but the scene has no prompt: recorded all the same.
    rig.w.world.DestroyImmediate(&window->gameObject());
    // The first run found nothing due; with the clock an hour further on, the second one records
    // 1.2.0.
    rig.now += Engine::TimeSpan::kTicksPerHour;
    EXPECT_TRUE(Command()->ExecuteAsync().IsCompleted());
    EXPECT_EQ(rig.save->PendingTargetVersion(), std::optional<std::string>("1.2.0"));
    // The version was recorded without the show signal, so the record here does not depend on a
    // window or a listener.
    EXPECT_TRUE(rig.fired.empty());
}

TEST_F(StartupPromptTest, TheAdapterRecordsEveryPromptShownUntilDisposed) {
    Bowfolk::ForceUpdate::ForceUpdateSystemAdapter adapter;
    // The adapter has no signal bus yet, so Dispose must cope with never having been initialized.
    adapter.Dispose();  // not subscribed yet: nothing to do
    adapter.SignalBus = rig.w.container.Resolve<Engine::SignalBus>();
    adapter.System = rig.system;
    adapter.Initialize();
    rig.w.container.signalBus().Fire(Thornvale::ForceUpdate::Flow::ShowForceUpdateWindow{"2.0"});
    EXPECT_EQ(rig.save->PendingTargetVersion(), std::optional<std::string>("2.0"));
    adapter.Dispose();
    // The save keeps 2.0, which shows that Dispose ended the subscription; a live one would have
    // stored 3.0.
    rig.w.container.signalBus().Fire(Thornvale::ForceUpdate::Flow::ShowForceUpdateWindow{"3.0"});
    EXPECT_EQ(rig.save->PendingTargetVersion(), std::optional<std::string>("2.0"));
}

}  // namespace
