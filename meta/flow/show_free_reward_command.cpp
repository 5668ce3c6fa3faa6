/*
 * Decides whether the free daily reward popup may open now and, if so, holds the popup chain until
 * it has closed. Execute is a row of checks that return without locking, so a refused step does
 * not hold the chain. Past them it sets the session flag and hands the showing task to
 * HoldUntilDone, which locks the command and unlocks it when the task ends.
 */
#include "meta/flow/show_free_reward_command.h"

#include <functional>

#include "battle/level/level_service.h"
#include "economy/free_rewards/chain_rewards_collection.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/game/menu_signals.h"
#include "framework/ui/ui_controller.h"
#include "meta/flow/step_base/popup_chain_step.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/settings/settings_instance.h"
#include "screens/contracts/i_daily_reward_screen.h"

namespace Thornvale::Bowfolk::Flow {

using ::Bowfolk::IDailyRewardScreen;

// Without a clock the result is the minimum time, so a proposal time that was set is not yet due,
// while one never set still is.
Engine::DateTime LocalNow(const Engine::IClock* clock) {
    return clock ? Engine::DateTime::Now(*clock) : Engine::DateTime::MinValue;
}

// With index 0 and a next proposal at 10:00, 09:59 gives false and 10:00 gives true, as the limit
// itself counts. Any index other than 0 gives false whatever the time.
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
    // A clock bound in the container wins; the world's shared clock only fills the gap.
    if (!Clock)
        if (Engine::World* world = injector.container().world()) Clock = world->sharedClock();
    Chains =
        injector
            .TryGet<Thornvale::Settings::ISettingsInstance<::Meta::DailyReward::ChainRewardsCollection>>();
}

void ShowFreeRewardCommand::Execute() {
    if (!LevelService || !FeaturesConfig || !AdDailyRewardSave) return;
    // The unlock level itself passes: with an unlock at 5, level 4 returns and level 5 goes on.
    if (LevelService->CurrentLevel() < FeaturesConfig->AdDailyRewardsUnlockAtLevel) return;
    if (shownThisSession) return;
    if (Signal && Signal->HasProposalScreen()) return;
    if (!RewardsAvailable()) return;
    // May be null here. MenuIsUp is false without a controller, so the test below stops before it
    // dereferences this pointer.
    Thornvale::UI::UIController* controller = UIController ? UIController->instance() : nullptr;
    // Before the menu is up the popup would be closed by the menu's arrival unanswered; the
    // menu's own firing shows it.
    if (!MenuIsUp(UIController) || controller->HasActiveScreen<IDailyRewardScreen>()) return;
    // A missing settings instance skips this check, but one that yields no collection or an empty
    // one ends the step.
    if (Chains) {
        const std::shared_ptr<::Meta::DailyReward::ChainRewardsCollection> chains = Chains->S();
        if (!chains || chains->ChainsRewards.empty()) {
            Engine::Log::Error(
                "[ShowFreeRewardCommand] No free reward chains are authored; the free reward is not offered");
            return;
        }
    }
    // Set before the popup loads, so a failed showing also uses up this session's attempt.
    shownThisSession = true;
    // The popup lives with the screens above this layer: it is opened by its key.
    std::function<void(Thornvale::UI::UIScreen&)> setup = [](Thornvale::UI::UIScreen& screen) {
        // The screen is requested as a plain UIScreen, so the interface has to be found at run
        // time; a screen without it is shown with no reason set.
        if (auto* popup = dynamic_cast<IDailyRewardScreen*>(&screen)) popup->SetupAnalytics(kShowReason);
    };
    HoldUntilDone(*this,
                  ShowScreenAndWait<Thornvale::UI::UIScreen>(
                      UIController, std::move(setup), std::string(IDailyRewardScreen::kAddressableKey)),
                  "[ShowFreeRewardCommand] The free reward popup");
}

}  // namespace Thornvale::Bowfolk::Flow
