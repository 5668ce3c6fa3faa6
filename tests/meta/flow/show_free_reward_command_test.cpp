// The free daily reward step of the entry-popup chain: when it skips, when it holds the chain
// while its popup is open, and that it lets go on every way out.
#include "meta/flow/show_free_reward_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "battle/level/level_service.h"
#include "engine/core/clock.h"
#include "framework/game/menu_signals.h"
#include "persistence/configs/features_config.h"
#include "tests/economy/free_rewards/free_rewards_rig.h"
#include "tests/meta/flow/daily_reward_screen_stand_in.h"

namespace {

using DailyRewardScreen = FreeRewardCommandTest::DailyRewardScreenStandIn;
using Thornvale::Bowfolk::Flow::ShowFreeRewardCommand;

// Runs the step directly, without the chain around it, and reads the returned task: one completed
// at once means the step skipped, one still open means it holds the chain. The fixture sets up a
// state in which the reward is offered, and the tests then spoil one condition or follow the popup
// from opening to closing. Save, levels, clock and chains are shared by the commands of a test,
// while the shown flag is static and outlives both command and fixture.
constexpr int64_t kHour = 3'600LL * 10'000'000LL;

struct CommandFixture : testing::Test {
    CommandFixture() {
        // The flag is static, so a popup shown by an earlier test in the same process would make
        // the step skip here.
        ShowFreeRewardCommand::ResetSession();
        FreeRewardCommandTest::UseDailyRewardScreenStandIn(rig.w);
        std::vector<std::unique_ptr<FreeRewardsTest::DR::Rewards::RewardType>> tiles;
        tiles.push_back(FreeRewardsTest::CurrencyTile("Gold", 10, 11, 1));
        tiles.push_back(FreeRewardsTest::CurrencyTile("Gem", 2, 3, 1));
        rig.SetChain(std::move(tiles));
        // Level 6 against unlock level 4 passes the level check; the case below the unlock level
        // drops to 3.
        levels->SetCurrentLevel(6);
        features->AdDailyRewardsUnlockAtLevel = 4;
        // The free reward comes over the main menu.
        EXPECT_TRUE(rig.w.OpenMenu());
    }
    // Clears the flag again for whatever test runs next in this process, also when this one failed
    // halfway.
    ~CommandFixture() override { ShowFreeRewardCommand::ResetSession(); }

    // Builds a new command at each call, as a further firing of the chain would. Between two of
    // them only the shared fixture objects and the static flag carry state over.
    std::shared_ptr<ShowFreeRewardCommand> Command(bool hasProposalScreen = false) {
        auto command = std::make_shared<ShowFreeRewardCommand>();
        command->UIController =
            rig.w.container.Resolve<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
        command->AdDailyRewardSave = rig.save;
        command->FeaturesConfig = features;
        command->LevelService = levels;
        command->Signal =
            std::make_shared<Bowfolk::Signals::StartEntryPopupsChain>(hasProposalScreen, nullptr, false);
        command->Clock = clock;
        command->Chains = rig.chains;
        return command;
    }
    DailyRewardScreen* Popup() const {
        DailyRewardScreen* screen = nullptr;
        rig.w.controller->TryGetActiveScreen(screen);
        return screen;
    }
    Engine::DateTime Now() const { return Engine::DateTime::Now(*clock); }

    FreeRewardsTest::Rig rig;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    std::shared_ptr<Engine::VirtualClock> clock = std::make_shared<Engine::VirtualClock>();
};

TEST_F(CommandFixture, HoldsTheChainWhileThePopupIsOpenOnceInTheProcess) {
    std::shared_ptr<ShowFreeRewardCommand> command = Command();
    Engine::Task<void> run = command->ExecuteAsync();
    EXPECT_FALSE(run.IsCompleted()) << "locked before Execute returned";
    // The flag is set before the popup has appeared, so it marks the decision to show and not the
    // finished showing.
    EXPECT_TRUE(ShowFreeRewardCommand::shownThisSession);
    ASSERT_TRUE(rig.w.world.RunUntil([&] { return Popup() != nullptr; }, 10));
    EXPECT_EQ(Popup()->showReason(), "launch");
    rig.Frames(5);
    EXPECT_FALSE(run.IsCompleted());
    // The task ends within one frame of the close, and the 5 frames before it show that time alone
    // does not end it.
    Popup()->Close(true);
    rig.Frames(1);
    EXPECT_TRUE(run.IsCompleted());

    // Due again later in the same run of the game: not shown a second time.
    Engine::Task<void> again = Command()->ExecuteAsync();
    EXPECT_TRUE(again.IsCompleted());
    rig.Frames(3);
    EXPECT_EQ(Popup(), nullptr);
}

struct SkipCase {
    const char* name;
    // Runs on the finished fixture and breaks a single condition. The proposal screen is the
    // exception: it travels in the command's signal, so it has a field of its own.
    std::function<void(CommandFixture&)> arrange;
    bool proposalScreen = false;
};
class SkippedStep : public CommandFixture, public testing::WithParamInterface<SkipCase> {};

TEST_P(SkippedStep, ReturnsWithoutLockingAndOpensNothing) {
    GetParam().arrange(*this);
    // One case opens the popup itself beforehand, so the test compares before and after instead of
    // expecting none.
    const bool popupBefore = Popup() != nullptr;
    Engine::Task<void> run = Command(GetParam().proposalScreen)->ExecuteAsync();
    EXPECT_TRUE(run.IsCompleted());
    rig.Frames(3);
    EXPECT_EQ(Popup() != nullptr, popupBefore) << "no new popup";
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Conditions, SkippedStep,
    testing::Values(
        SkipCase{"BelowTheUnlockLevel", [](CommandFixture& f) { f.levels->SetCurrentLevel(3); }},
        SkipCase{"AlreadyShownInThisProcess",
                 [](CommandFixture&) { ShowFreeRewardCommand::shownThisSession = true; }},
        SkipCase{"AProposalScreenIsOpen", [](CommandFixture&) {}, true},
        SkipCase{"AChainIsUnderWay", [](CommandFixture& f) { f.rig.save->SetDailyRewardIndex(2); }},
        SkipCase{"NotDueYet",
                 [](CommandFixture& f) { f.rig.save->SetNextDailyProposalTime(f.Now().AddTicks(kHour)); }},
        SkipCase{"ThePopupIsOpenAlready",
                 [](CommandFixture& f) {
                     auto opening =
                         f.rig.w.controller->AddScreenAsync<DailyRewardScreen>("DailyRewardScreen");
                     // Inside the lambda a failed ASSERT ends only the lambda; the test body still
                     // runs on.
                     ASSERT_TRUE(f.rig.w.Await(opening));
                     f.rig.w.controller->ShowScreen(opening.Result());
                     f.rig.Frames(2);
                 }},
        SkipCase{"NoChainsAreAuthored",
                 [](CommandFixture& f) { f.rig.chains->settings->ChainsRewards.clear(); }}),
    [](const testing::TestParamInfo<SkipCase>& param) { return std::string(param.param.name); });

TEST_F(CommandFixture, BeforeAnyScreenControllerExistsTheStepWaitsForALaterFiring) {
    std::shared_ptr<ShowFreeRewardCommand> early = Command();
    // A fresh provider with no controller registered replaces the fixture's. The step must return
    // without using up the flag, or the later command would skip.
    early->UIController = std::make_shared<Thornvale::Core::Provider<Thornvale::UI::UIController>>();
    EXPECT_TRUE(early->ExecuteAsync().IsCompleted());
    EXPECT_FALSE(ShowFreeRewardCommand::shownThisSession) << "the one showing of the run is still to come";
    Engine::Task<void> later = Command()->ExecuteAsync();
    EXPECT_FALSE(later.IsCompleted());
    EXPECT_TRUE(rig.w.world.RunUntil([&] { return Popup() != nullptr; }, 10));
}

TEST_F(CommandFixture, NoChainsIsOneErrorLine) {
    rig.chains->settings->ChainsRewards.clear();
    Engine::LogCapture log;
    EXPECT_TRUE(Command()->ExecuteAsync().IsCompleted());
    // Compares the whole list of error lines, so a second error would fail the test as well as a
    // changed text.
    EXPECT_EQ(
        log.Lines(Engine::LogLevel::Error),
        std::vector<std::string>{
            "[ShowFreeRewardCommand] No free reward chains are authored; the free reward is not offered"});
    EXPECT_FALSE(ShowFreeRewardCommand::shownThisSession);
}

TEST_F(CommandFixture, APopupThatCannotBeLoadedStillLetsTheChainGoOn) {
    // Removes the screen's template after the fixture has set it up. The step gets past its checks
    // and then fails to load, and its task must still complete within the 30 steps allowed.
    std::filesystem::remove(rig.w.assets.path() / "UI/Screens/DailyRewardScreen.json");
    Engine::Task<void> run = Command()->ExecuteAsync();
    ASSERT_TRUE(rig.w.world.RunUntil([&] { return run.IsCompleted(); }, 30));
    EXPECT_EQ(Popup(), nullptr);
}

struct DueCase {
    int32_t index;
    // Hours from now; empty: never set.
    std::optional<int> nextInHours;
    bool due;
};
class FreeRewardDue : public CommandFixture, public testing::WithParamInterface<DueCase> {};

// Asks both the static form and the member form, which must agree. An offset of 3 becomes
// 108,000,000,000 ticks after now, so the reward is not due; -5 lies in the past.
TEST_P(FreeRewardDue, FollowsTheChainIndexAndTheNextProposalTime) {
    rig.save->SetDailyRewardIndex(GetParam().index);
    if (GetParam().nextInHours)
        rig.save->SetNextDailyProposalTime(Now().AddTicks(*GetParam().nextInHours * kHour));
    EXPECT_EQ(ShowFreeRewardCommand::RewardsAvailable(*rig.save, Now()), GetParam().due);
    EXPECT_EQ(Command()->RewardsAvailable(), GetParam().due);
}

// An offset of 0 counts as due, so the moment itself is included. Index 4 with a time 5 hours past
// is not due: a non-zero index outweighs the time.
INSTANTIATE_TEST_SUITE_P(Saves, FreeRewardDue,
                         testing::Values(DueCase{0, std::nullopt, true}, DueCase{0, -5, true},
                                         DueCase{0, 0, true}, DueCase{0, 3, false},
                                         DueCase{1, std::nullopt, false}, DueCase{4, -5, false}));

}  // namespace
