// At start-up the entry-popup chain is started for the free daily reward only when it is
// unlocked and due, and only when the start-up goes straight into a battle: a start-up that ends
// in the main menu leaves the chain to the menu's arrival, so the arrival runs one chain.
#include "meta/flow/free_reward_startup_presenter.h"

#include <gtest/gtest.h>

#include "battle/level/level_service.h"
#include "engine/core/clock.h"
#include "engine/datetime/date_time.h"
#include "engine/di/signal_bus.h"
#include "framework/game/menu_signals.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"

namespace {

using Thornvale::Bowfolk::Flow::FreeRewardStartupPresenter;

struct PresenterCase {
    int32_t unlockAt;
    int32_t level;
    bool fastRestart;
    int32_t index;
    int nextInHours;
    bool fires;
};
[[maybe_unused]] void PrintTo(const PresenterCase& c, std::ostream* os) {
    *os << "level " << c.level << " of " << c.unlockAt << (c.fastRestart ? " fast restart" : "") << " index "
        << c.index << " next in " << c.nextInHours << " h";
}
class StartupPresenter : public testing::TestWithParam<PresenterCase> {};

TEST_P(StartupPresenter, StartsTheChainWhenTheFreeRewardIsUnlockedAndDueAndNoMenuComes) {
    auto clock = std::make_shared<Engine::VirtualClock>();
    FreeRewardStartupPresenter presenter;
    presenter.SignalBus = std::make_shared<Engine::SignalBus>();
    presenter.SignalBus->DeclareSignal<Bowfolk::Signals::StartEntryPopupsChain>();
    presenter.AdDailyRewardSave = std::make_shared<Thornvale::Bowfolk::Save::AdDailyRewardSave>();
    presenter.FeaturesConfig = std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    presenter.FeaturesConfig->AdDailyRewardsUnlockAtLevel = GetParam().unlockAt;
    presenter.GameStagesSave = std::make_shared<Thornvale::Bowfolk::Save::GameStagesSave>();
    presenter.GameStagesSave->SetFastRestart(GetParam().fastRestart);
    presenter.LevelService = std::make_shared<Bowfolk::LevelService>();
    presenter.LevelService->SetCurrentLevel(GetParam().level);
    presenter.Clock = clock;
    presenter.AdDailyRewardSave->SetDailyRewardIndex(GetParam().index);
    presenter.AdDailyRewardSave->SetNextDailyProposalTime(
        Engine::DateTime::Now(*clock).AddHours(GetParam().nextInHours));

    std::vector<std::tuple<bool, bool, bool>> fired;
    Engine::Connection heard = presenter.SignalBus->Subscribe<Bowfolk::Signals::StartEntryPopupsChain>(
        [&](const Bowfolk::Signals::StartEntryPopupsChain& s) {
            fired.emplace_back(s.HasProposalScreen(), s.ProposalScreen().Get() != nullptr,
                               s.HasSlingshotProposal());
        });
    presenter.Initialize();
    EXPECT_TRUE(fired.empty()) << "the saves are not in yet";
    presenter.LateInitialize();
    if (GetParam().fires)
        EXPECT_EQ(fired, (std::vector<std::tuple<bool, bool, bool>>{{false, false, false}}));
    else
        EXPECT_TRUE(fired.empty());
}

// Columns: unlock level, level, fast restart, reward index, next proposal in hours, fires.
INSTANTIATE_TEST_SUITE_P(Starts, StartupPresenter,
                         testing::Values(PresenterCase{4, 4, true, 0, -1, true},    // a fast restart
                                         PresenterCase{4, 9, true, 0, 0, true},     // due this moment
                                         PresenterCase{0, 0, false, 0, -1, true},   // the first level
                                         PresenterCase{4, 4, false, 0, -1, false},  // ends in the menu
                                         PresenterCase{4, 9, false, 0, 0,
                                                       false},  // ends in the menu, due now
                                         PresenterCase{4, 3, true, 0, -1, false},    // not unlocked
                                         PresenterCase{4, 6, true, 0, 2, false},     // not due yet
                                         PresenterCase{4, 6, true, 1, -1, false}));  // a chain under way

}  // namespace
