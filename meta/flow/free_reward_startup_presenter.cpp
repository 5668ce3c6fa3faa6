/*
 * Fires the entry-popup chain at start-up for the free daily reward. Inject collects the saves,
 * config and clock; LateInitialize then passes a row of tests, any of which ends it silently,
 * before it fires on the signal bus.
 */
#include "meta/flow/free_reward_startup_presenter.h"

#include "battle/level/level_service.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "framework/game/menu_signals.h"
#include "meta/flow/show_free_reward_command.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"

namespace Thornvale::Bowfolk::Flow {

void FreeRewardStartupPresenter::Inject(Engine::Injector& injector) {
    SignalBus = injector.TryGet<Engine::SignalBus>();
    AdDailyRewardSave = injector.TryGet<Save::AdDailyRewardSave>();
    GameStagesSave = injector.TryGet<Save::GameStagesSave>();
    FeaturesConfig = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    LevelService = injector.TryGet<::Bowfolk::LevelService>();
    Clock = injector.TryGet<Engine::IClock>();
    // With no clock bound, the world's shared clock is used; without a world either, Clock stays
    // null.
    if (!Clock)
        if (Engine::World* world = injector.container().world()) Clock = world->sharedClock();
}

void FreeRewardStartupPresenter::LateInitialize() {
    if (!SignalBus || !AdDailyRewardSave || !FeaturesConfig || !LevelService) return;
    // For example, with an unlock level of 10, level 12 fires only on a fast restart, while level
    // 0 already stops here.
    if (LevelService->CurrentLevel() < FeaturesConfig->AdDailyRewardsUnlockAtLevel) return;
    if (StartupEndsInTheMenu()) return;
    if (!ShowFreeRewardCommand::RewardsAvailable(*AdDailyRewardSave, LocalNow(Clock.get()))) return;
    SignalBus->Fire(::Bowfolk::Signals::StartEntryPopupsChain(false, {}, false));
}

// The level's start-up routine opens the menu for every level but the very first, unless the
// level is loaded for a fast restart.
bool FreeRewardStartupPresenter::StartupEndsInTheMenu() const {
    // A missing stages save counts as no fast restart, so any level other than 0 then ends in the
    // menu.
    const bool fastRestart = GameStagesSave && GameStagesSave->FastRestart();
    return LevelService && LevelService->CurrentLevel() != 0 && !fastRestart;
}

}  // namespace Thornvale::Bowfolk::Flow
