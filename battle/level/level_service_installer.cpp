/*
 * Registers LevelService with the dependency container; its contract list must name each interface
 * it is resolved through, start-up and saving included.
 */
#include "battle/level/level_service_installer.h"

#include "battle/level/level_service.h"
#include "engine/di/di_container.h"

namespace Bowfolk {

void BindLevelService(Engine::DiContainer& container) {
    container
        .Bind<LevelService, Engine::IInitializable, Thornvale::Saves::ISaveable,
              Thornvale::Saves::ISaveableOf<LevelSaveData>, Thornvale::Bowfolk::ILevelProgress>()
        .To<LevelService>()
        .AsSingle();
}

}  // namespace Bowfolk
