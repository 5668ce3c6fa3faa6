#include "slingshot/world/level_saveable.h"

#include "engine/di/injector.h"
#include "persistence/saves/save_scheduler.h"
#include "slingshot/world/level_saveable_registry.h"

namespace SlingshotGame {

void LevelSaveable<void>::Inject(Engine::Injector& injector) {
    saveScheduler_ = injector.TryGet<Thornvale::Saves::ISaveScheduler>();
}

void LevelSaveable<void>::ScheduleSave() {
    // The level's stored states follow at once: a level built again before the next write (the
    // menu after a result) restores what just changed.
    if (auto* registry = gameObject().GetComponentInParent<LevelSaveableRegistry>(true)) registry->SaveableChanged();
    if (saveScheduler_) saveScheduler_->ScheduleSave();
}

}  // namespace SlingshotGame
