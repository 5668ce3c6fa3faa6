#include "persistence/game_configs/level_template.h"

namespace Bowfolk::Levels::Configs {

void LevelTemplate::Visit(Engine::FieldVisitor& v) {
    v.Field("levelName", levelName);
    v.Field("type", type);
    v.Field("maxHeight", maxHeight);
    v.Field("levelDifficulty", levelDifficulty);
    v.Field("levelSpreadMultiplier", levelSpreadMultiplier);
    v.Field("playerBarrageRange", playerBarrageRange);
    v.Field("enemyBarrageRange", enemyBarrageRange);
    v.Field("enemyCastleStartX", enemyCastleStartX);
    v.Field("enemyCastleEndX", enemyCastleEndX);
    v.Field("enemyCastleRandX", enemyCastleRandX);
    v.Field("withGems", withGems);
    v.Field("withChest", withChest);
    v.Field("abilityType", abilityType);
}

}  // namespace Bowfolk::Levels::Configs
