// The menu chain's update reward over the shipped reward window: shown only when owed and not
// already open, paid once by the claim (gold and gems only, in list order), and the chain held
// until the window has gone, also when the window cannot be made.
#include "meta/force_update/flow/show_force_update_reward_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "meta/force_update/view/force_update_reward_window.h"
#include "meta/force_update/view/reward_item_view.h"
#include "tests/meta/force_update/force_update_rig.h"

namespace {

using Bowfolk::ForceUpdate::Flow::ShowForceUpdateRewardCommand;
using Bowfolk::ForceUpdate::View::ForceUpdateRewardWindow;
using Reward = Thornvale::ForceUpdate::ForceUpdateReward;

// gtest builds a new fixture for each test, so the wallet, the record and the list of fired
// signals start out unused, and the world is open before a test body runs.
struct RewardCommandTest : testing::Test {
    RewardCommandTest() { rig.w.Open(); }

    // Made through the rig's container, so the command works on the same config, record and wallet
    // that the tests change and inspect.
    std::shared_ptr<ShowForceUpdateRewardCommand> Command() {
        return rig.w.container.Instantiate<ShowForceUpdateRewardCommand>();
    }
    // Runs the world until the reward window is the active screen, with a limit of 30, then lets
    // the pop-in play out. What RunUntil gives back is not looked at here: the pointer stays null
    // when no window came up, so a caller has to check it before use.
    ForceUpdateRewardWindow* OpenWindow() {
        ForceUpdateRewardWindow* window = nullptr;
        rig.w.world.RunUntil([&] { return rig.w.controller->TryGetActiveScreen(window); }, 30);
        // The pop-in.
        rig.w.world.Step(40);
        return window;
    }

    ForceUpdateTest::Rig rig;
};

// Calls ApplyRewards directly, with no window and no reward due, so the payment rules are tested
// apart from the decision to show the window.
TEST_F(RewardCommandTest, ApplyRewardsPaysGoldAndGemsInListOrder) {
    struct Case {
        const char* name;
        std::vector<Reward> rewards;
        std::vector<std::string> credits;
        std::vector<std::string> warnings;
    };
    // Rewards go in as the config would hold them, credits are what the wallet must have recorded.
    // In the second case {"Rubies", 9} gives one warning and no credit, and {"GEM", 2} is credited
    // as "Gem 2", under the currency's own spelling and not the config's.
    const Case cases[] = {
        {"each entry on its own, names in any case",
         {{"Gold", 100}, {"gold", 50}, {"Gem", 5}},
         {"Gold 100", "Gold 50", "Gem 5"},
         {}},
        {"a type without display data is not paid",
         {{"Rubies", 9}, {"GEM", 2}},
         {"Gem 2"},
         {"Currency type not found for reward: Rubies"}},
        {"a currency that is neither gold nor gems is not paid",
         {{"Davizer", 3}, {"Gold", 1}},
         {"Gold 1"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one rig, so credits left by the case before would otherwise be compared
        // too.
        rig.wallet->credits.clear();
        rig.config->Rewards = c.rewards;
        // Lives for one pass of the loop, so the count below covers this case alone.
        Engine::LogCapture log;
        Command()->ApplyRewards();
        EXPECT_EQ(rig.wallet->credits, c.credits);
        // The count is checked as well as the texts: the Davizer entry has display data and must
        // be passed over without a warning.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings.size());
        for (const std::string& warning : c.warnings)
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, warning));
    }
}

TEST_F(RewardCommandTest, NothingOwedGoesOnAtOnce) {
    auto command = Command();
    Engine::Task<void> run = command->ExecuteAsync();
    EXPECT_TRUE(run.IsCompleted());
    // Gives a window that was asked for by mistake the time to appear before the controller is
    // asked.
    rig.w.world.Step(30);
    EXPECT_FALSE(rig.w.controller->HasActiveScreen<ForceUpdateRewardWindow>());
}

TEST_F(RewardCommandTest, TheClaimPaysOnceMarksTheRewardAndLetsTheChainGoOn) {
    rig.MakeRewardDue();
    auto command = Command();
    Engine::Task<void> run = command->ExecuteAsync();
    EXPECT_FALSE(run.IsCompleted()) << "the chain waits for the window";
    ForceUpdateRewardWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(command->rewardTargetVersion(), "1.2.0");
    std::vector<std::string> shown;
    // A slot may be empty or switched off, so only active ones count as shown. The amounts are
    // those of the rig's config, 500 gold and then 20 gems.
    for (const auto& slot : window->rewardItems())
        if (slot.Get() && slot.Get()->gameObject().activeSelf())
            shown.push_back(slot.Get()->amountText()->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"500", "20"}));

    // A second press lands during the close animation.
    EXPECT_TRUE(rig.w.driver.Click("Popup_ForceUpdateReward/Panel/ClaimButton"));
    // The handler is called directly, past the button, so the single payment below does not depend
    // on the button refusing presses. The click after it may or may not land, so its result is not
    // checked.
    window->OnClaim();
    rig.w.driver.Click("Popup_ForceUpdateReward/Panel/ClaimButton");
    EXPECT_EQ(rig.wallet->credits, (std::vector<std::string>{"Gold 500", "Gem 20"}));
    EXPECT_EQ(rig.fired, std::vector<std::string>{"GetRewardButton 1.2.0"});
    // The claim moves the version from pending to rewarded, and that is what keeps the next
    // command from offering it again.
    EXPECT_EQ(rig.save->RewardedTargetVersion(), std::optional<std::string>("1.2.0"));
    EXPECT_FALSE(rig.save->PendingTargetVersion().has_value());
    ASSERT_TRUE(rig.w.Await(run, 120)) << "unlocked once the window has closed";
    EXPECT_FALSE(rig.w.controller->HasActiveScreen<ForceUpdateRewardWindow>());

    // Claimed: the next menu visit shows nothing.
    EXPECT_TRUE(Command()->ExecuteAsync().IsCompleted());
}

TEST_F(RewardCommandTest, AWindowClosedWithoutTheClaimPaysNothingAndIsOfferedAgain) {
    rig.MakeRewardDue();
    Engine::Task<void> run = Command()->ExecuteAsync();
    ForceUpdateRewardWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    // Closing ends the wait just as a claim does, but the pending version stays, so the next
    // command opens the window again.
    window->Close(false);
    ASSERT_TRUE(rig.w.Await(run, 120));
    EXPECT_TRUE(rig.wallet->credits.empty());
    EXPECT_EQ(rig.save->PendingTargetVersion(), std::optional<std::string>("1.2.0"));
    Engine::Task<void> again = Command()->ExecuteAsync();
    EXPECT_FALSE(again.IsCompleted());
    ASSERT_NE(OpenWindow(), nullptr);
}

TEST_F(RewardCommandTest, AnOpenRewardWindowSkipsTheCommand) {
    rig.MakeRewardDue();
    Engine::Task<void> first = Command()->ExecuteAsync();
    ASSERT_NE(OpenWindow(), nullptr);
    Engine::Task<void> second = Command()->ExecuteAsync();
    EXPECT_TRUE(second.IsCompleted()) << "the chain goes on past the second run";
    rig.w.world.Step(30);
    // Counts the windows in the hierarchy, because asking the controller whether one is active
    // could not tell one from two.
    int windows = 0;
    for (Engine::Transform* child : rig.w.driver.Find("ScreenCanvas/Screens")->transform().children())
        if (child->gameObject().GetComponent<ForceUpdateRewardWindow>()) ++windows;
    EXPECT_EQ(windows, 1);
    // The skipped run must not release the first one, which still waits for its own window.
    EXPECT_FALSE(first.IsCompleted());
}

TEST_F(RewardCommandTest, AWindowThatCannotBeMadeLetsTheChainGoOn) {
    rig.MakeRewardDue();
    // Removed before the command runs, so the window's template is gone by the time it is needed.
    std::filesystem::remove(rig.w.assets.path() / "UI/Screens/Popup_ForceUpdateReward.json");
    Engine::LogCapture log;
    Engine::Task<void> run = Command()->ExecuteAsync();
    ASSERT_TRUE(rig.w.Await(run, 120)) << "unlocked after the failure";
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[ShowForceUpdateRewardCommand]"));
    // Payment hangs on the claim, so a window that never opened pays nothing and leaves the
    // version pending for a later visit.
    EXPECT_TRUE(rig.wallet->credits.empty());
    EXPECT_EQ(rig.save->PendingTargetVersion(), std::optional<std::string>("1.2.0")) << "still owed";
}

}  // namespace
