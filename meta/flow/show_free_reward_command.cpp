#include "meta/flow/show_free_reward_command.h"

#include <exception>

#include "battle/level/level_service.h"
#include "economy/free_rewards/chain_rewards_collection.h"
#include "economy/free_rewards/ui/daily_reward_screen.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/game/menu_signals.h"
#include "framework/ui/ui_controller.h"
#include "meta/flow/popup_chain_step.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Bowfolk::Flow {

using Meta::DailyReward::DailyRewardScreen;

Engine::DateTime LocalNow(const Engine::IClock* clock) {
    return clock ? Engine::DateTime::Now(*clock) : Engine::DateTime::MinValue;
}

bool ShowFreeRewardCommand::RewardsAvailable(const Save::AdDailyRewardSave& save, Engine::DateTime localNow) {
    if (save.DailyRewardIndex() != 0) return false;
    const Engine::DateTime next = save.NextDailyProposalTime();
    const int64_t due = next.Ticks() == Engine::DateTime::MinValue.Ticks() ? localNow.Ticks() : next.Ticks();
    return due <= localNow.Ticks();
}

bool ShowFreeRewardCommand::RewardsAvailable() const {
    return AdDailyRewardSave && RewardsAvailable(*AdDailyRewardSave, LocalNow(Clock.get()));
}

void ShowFreeRewardCommand::Inject(Engine::Injector& injector) {
    UIController = injector.TryGet<Core::IProvider<Thornvale::UI::UIController>>();
    AdDailyRewardSave = injector.TryGet<Save::AdDailyRewardSave>();
    FeaturesConfig = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    LevelService = injector.TryGet<::Bowfolk::LevelService>();
    Signal = injector.TryGet<::Bowfolk::Signals::StartEntryPopupsChain>();
    Clock = injector.TryGet<Engine::IClock>();
    if (!Clock)
        if (Engine::World* world = injector.container().world()) Clock = world->sharedClock();
    Chains =
        injector.TryGet<Thornvale::Settings::ISettingsInstance<Meta::DailyReward::ChainRewardsCollection>>();
}

void ShowFreeRewardCommand::Execute() {
    if (!LevelService || !FeaturesConfig || !AdDailyRewardSave) return;
    if (LevelService->CurrentLevel() < FeaturesConfig->AdDailyRewardsUnlockAtLevel) return;
    if (shownThisSession) return;
    if (Signal && Signal->HasProposalScreen()) return;
    if (!RewardsAvailable()) return;
    Thornvale::UI::UIController* controller = UIController ? UIController->instance() : nullptr;
    // Before the menu is up the popup would be closed by the menu's arrival unanswered; the
    // menu's own firing shows it.
    if (!MenuIsUp(UIController) || controller->HasActiveScreen<DailyRewardScreen>()) return;
    if (Chains) {
        const std::shared_ptr<Meta::DailyReward::ChainRewardsCollection> chains = Chains->S();
        if (!chains || chains->ChainsRewards.empty()) {
            Engine::Log::Error(
                "[ShowFreeRewardCommand] No free reward chains are authored; the free reward is not offered");
            return;
        }
    }
    shownThisSession = true;
    Lock();
    ShowScreen(std::static_pointer_cast<ShowFreeRewardCommand>(shared_from_this())).Forget();
}

Engine::Task<void> ShowFreeRewardCommand::ShowScreen(std::shared_ptr<ShowFreeRewardCommand> self) {
    try {
        Thornvale::UI::UIController* controller =
            self->UIController ? self->UIController->instance() : nullptr;
        if (!controller) {
            Engine::Log::Error(
                "[ShowFreeRewardCommand] No screen controller; the free reward popup is not shown");
        } else if (DailyRewardScreen* screen = co_await controller->AddScreenAsync<DailyRewardScreen>()) {
            screen->SetupAnalytics(kShowReason);
            controller->ShowScreen(screen);
            co_await screen->WaitUntilClosed();
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[ShowFreeRewardCommand] The free reward popup failed: ") +
                           error.what());
    } catch (...) {
        Engine::Log::Error("[ShowFreeRewardCommand] The free reward popup failed");
    }
    self->Unlock();
}

}  // namespace Thornvale::Bowfolk::Flow
