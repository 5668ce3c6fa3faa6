/*
 * Lets the result screens ask for the level's id and go back into a battle without holding a Level
 * themselves. The provider and the controller are looked up once, in the constructor, but the
 * Level is asked of the provider at each call, so no pointer to a closed scene's Level is kept.
 */
#include "screens/results/result_level.h"

#include "battle/level/level.h"
#include "battle/level/level_controller.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"

namespace Bowfolk {

BattleResultLevel::BattleResultLevel(Engine::Injector& injector)
    : levels_(injector.TryGet<Thornvale::Core::IProvider<Level>>()),
      levelController_(injector.TryGet<LevelController>()) {}

std::shared_ptr<IResultLevel> BattleResultLevel::From(Engine::Injector& injector) {
    if (std::shared_ptr<IResultLevel> bound = injector.TryGet<IResultLevel>()) return bound;
    return std::make_shared<BattleResultLevel>(injector);
}

Level* BattleResultLevel::CurrentLevel() const {
    return levels_ ? levels_->instance() : nullptr;
}

int BattleResultLevel::LevelId() const {
    const Level* level = CurrentLevel();
    // Without an open battle the id reads 0, so a caller that gets 0 cannot count on a Level
    // behind it.
    return level ? level->LevelId() : 0;
}

void BattleResultLevel::NewLevelScene() {
    if (!levelController_) {
        Engine::Log::Error("[BattleResultLevel] There is no level controller; the level is not rebuilt");
        return;
    }
    levelController_->NewLevelScene();
}

void BattleResultLevel::LevelRestarted(const std::string& method) {
    if (Level* level = CurrentLevel()) {
        // The level's own restart includes the rebuild, so this path returns before NewLevelScene.
        level->LevelRestarted(method);
        return;
    }
    // Without a battle there is no restart to record; the scene is still rebuilt.
    Engine::Log::Error("[BattleResultLevel] There is no open level to restart ({}); the scene is rebuilt",
                       method);
    NewLevelScene();
}

}  // namespace Bowfolk
