#include "battle/battle_game_bindings.h"

#include "battle/level/level_service_installer.h"
#include "framework/game/bowfolk_bindings.h"

namespace Bowfolk {

void RegisterBattleGameBindings() {
    using Row = BowfolkBinding;
    BowfolkBindings::Provide(Row::LevelService, &BindLevelService);
}

}  // namespace Bowfolk
