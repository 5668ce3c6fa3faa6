#pragma once
#include <cstdint>
#include <string>

#include "engine/math/vector2.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// An older level template asset (its name keeps the old spelling that its assets are filed
// under). The game's levels use LevelTemplate; nothing reads this one, it only keeps old
// assets loadable.
class LevelTemolate {
public:
    const std::string& LevelName() const { return levelName; }
    const std::string& Type() const { return type; }
    int32_t MaxHeight() const { return maxHeight; }
    float LevelDifficulty() const { return levelDifficulty; }
    float LevelSpreadMultiplier() const { return levelSpreadMultiplier; }
    Engine::Vector2 PlayerBarrageRange() const { return playerBarrageRange; }
    Engine::Vector2 EnemyBarrageRange() const { return enemyBarrageRange; }
    float EnemyCastleStartX() const { return enemyCastleStartX; }
    float EnemyCastleEndX() const { return enemyCastleEndX; }
    float EnemyCastleRandX() const { return enemyCastleRandX; }

    void Visit(Engine::FieldVisitor& v) {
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
    }

private:
    std::string levelName;
    // The name of its level-type asset.
    std::string type;
    int32_t maxHeight = 4;
    float levelDifficulty = 1.0f;
    float levelSpreadMultiplier = 1.0f;
    Engine::Vector2 playerBarrageRange{10.0f, 10.0f};
    Engine::Vector2 enemyBarrageRange{10.0f, 10.0f};
    float enemyCastleStartX = 75.0f;
    float enemyCastleEndX = 115.0f;
    float enemyCastleRandX = 10.0f;
};

}  // namespace Bowfolk
