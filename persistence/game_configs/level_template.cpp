/*
 * Passes a level template's fields to a visitor and puts unusable numbers back to their defaults.
 * The two steps are separate: Visit checks nothing, and LevelsConfig runs CheckRanges on its
 * templates when it is applied.
 */
#include "persistence/game_configs/level_template.h"

#include "persistence/game_configs/config_range_check.h"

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

void LevelTemplate::CheckRanges(std::string_view config, std::string_view prefix) {
    // A fresh template supplies the fallbacks, so the defaults live only in the member
    // initialisers.
    const LevelTemplate d;
    // For the third template of a pack the prefix is "LevelTemplates[2].", which tells its lines
    // from those of its neighbours.
    const Thornvale::Configs::ConfigRangeCheck check(config, prefix);
    check.NonNegative("maxHeight", maxHeight, d.maxHeight);
    check.Float("levelDifficulty", levelDifficulty, d.levelDifficulty, 0.0f);
    check.Float("levelSpreadMultiplier", levelSpreadMultiplier, d.levelSpreadMultiplier, 0.0f);
    // The two parts are checked apart, so a bad x leaves a good y alone.
    check.Float("playerBarrageRange.x", playerBarrageRange.x, d.playerBarrageRange.x, 0.0f);
    check.Float("playerBarrageRange.y", playerBarrageRange.y, d.playerBarrageRange.y, 0.0f);
    check.Float("enemyBarrageRange.x", enemyBarrageRange.x, d.enemyBarrageRange.x, 0.0f);
    check.Float("enemyBarrageRange.y", enemyBarrageRange.y, d.enemyBarrageRange.y, 0.0f);
    // The castle's start and end take no lower bound, so negative positions are kept; only the
    // random spread below has to be at least 0.
    check.Float("enemyCastleStartX", enemyCastleStartX, d.enemyCastleStartX);
    check.Float("enemyCastleEndX", enemyCastleEndX, d.enemyCastleEndX);
    check.Float("enemyCastleRandX", enemyCastleRandX, d.enemyCastleRandX, 0.0f);
}

}  // namespace Bowfolk::Levels::Configs
