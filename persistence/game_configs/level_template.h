#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/vector2.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_configs/ability_type.h"

namespace Bowfolk::Levels::Configs {

// One level's layout parameters. The lower-case fields are what assets and remote values set;
// the capitalised accessors are the read-only view the battle uses.
struct LevelTemplate {
    std::string levelName;
    // Name of the level-type asset; empty for none.
    std::string type;
    int32_t maxHeight = 4;
    float levelDifficulty = 1.0f;
    float levelSpreadMultiplier = 1.0f;
    Engine::Vector2 playerBarrageRange{10.0f, 10.0f};
    Engine::Vector2 enemyBarrageRange{10.0f, 10.0f};
    float enemyCastleStartX = 75.0f;
    float enemyCastleEndX = 115.0f;
    float enemyCastleRandX = 10.0f;
    // A level pays the win's gems only when its template asks for them.
    bool withGems = false;
    bool withChest = false;
    Thornvale::Bowfolk::AbilityType abilityType = Thornvale::Bowfolk::AbilityType::None;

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
    bool WithGems() const { return withGems; }
    bool WithChest() const { return withChest; }
    Thornvale::Bowfolk::AbilityType AbilityType() const { return abilityType; }

    void Visit(Engine::FieldVisitor& v);
    // Puts every out-of-range value back to its default, one line each naming the config and the
    // field under `prefix`: no non-finite float, a maxHeight of at least 0, and no negative
    // difficulty, spread, barrage range or castle spread.
    void CheckRanges(std::string_view config, std::string_view prefix);
};

}  // namespace Bowfolk::Levels::Configs
