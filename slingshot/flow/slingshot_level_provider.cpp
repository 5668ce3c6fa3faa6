/*
 * Keeps the current level number, writes it to the save and reads it back, and tells listeners
 * through one event whenever it is set.
 */
#include "slingshot/flow/slingshot_level_provider.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "persistence/saves/save_type_catalogue.h"

namespace SlingshotGame {

void SlingshotLevelProvider::MoveTo(int levelNumber) {
    // The number changes before the save is scheduled and the event fires, so listeners already
    // read the new level.
    currentLevelNumber_ = levelNumber;
    ScheduleSave();
    updated_.Invoke();
}

std::shared_ptr<SlingshotLevelSave> SlingshotLevelProvider::Serialize() {
    auto save = std::make_shared<SlingshotLevelSave>();
    save->Level = currentLevelNumber_;
    return save;
}

// Without a save the level returns to 1. Loading notifies listeners as a move does, but schedules
// no save.
void SlingshotLevelProvider::Deserialize(std::shared_ptr<SlingshotLevelSave> save, Engine::DateTime) {
    currentLevelNumber_ = save ? save->Level : 1;
    updated_.Invoke();
}

void BindSlingshotLevelProvider(Engine::DiContainer& container) {
    container.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
        Thornvale::Saves::SaveTypeList::Of<SlingshotLevelSave>());
    container
        .Bind<SlingshotLevelProvider, Engine::IInitializable, Thornvale::Saves::ISaveable,
              Thornvale::Saves::ISaveableOf<SlingshotLevelSave>, ISlingshotLevelProvider>()
        .To<SlingshotLevelProvider>()
        .AsSingle();
}

}  // namespace SlingshotGame
