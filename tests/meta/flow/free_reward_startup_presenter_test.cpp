// At start-up the entry-popup chain is started for the free daily reward only when it is
// unlocked and due.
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
    int32_t level;
    int32_t index;
    int nextInHours;
    bool fires;
};
class StartupPresenter : public testing::TestWithParam<PresenterCase> {};

TEST_P(StartupPresenter, StartsTheChainWhenTheFreeRewardIsUnlockedAndDue) {
    auto clock = std::make_shared<Engine::VirtualClock>();
    FreeRewardStartupPresenter presenter;
    presenter.SignalBus = std::make_shared<Engine::SignalBus>();
    presenter.SignalBus->DeclareSignal<Bowfolk::Signals::StartEntryPopupsChain>();
    presenter.AdDailyRewardSave = std::make_shared<Thornvale::Bowfolk::Save::AdDailyRewardSave>();
    presenter.FeaturesConfig = std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    presenter.FeaturesConfig->AdDailyRewardsUnlockAtLevel = 4;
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

INSTANTIATE_TEST_SUITE_P(Starts, StartupPresenter,
                         testing::Values(PresenterCase{4, 0, -1, true}, PresenterCase{9, 0, 0, true},
                                         PresenterCase{3, 0, -1, false}, PresenterCase{6, 0, 2, false},
                                         PresenterCase{6, 1, -1, false}));

}  // namespace
