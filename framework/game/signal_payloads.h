#pragma once
// Value types that the game's signals carry. The subsystems that make these values (the
// battle, the chests, the skins) sit above the framework, so the framework owns the plain
// records and those subsystems fill them.
#include <cstdint>
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::UI {
class UIScreen;
}

namespace Bowfolk {

// The description of a level that the level-lifecycle signals carry.
struct LevelInfo {
    int32_t locationNumber = 0;
    int32_t levelsPlayed = 0;
    int32_t levelNumber = 0;
    int32_t levelId = 0;
    int32_t loop = 0;
    std::string levelName;
    float progress = 0.0f;
    int32_t continues = 0;
    std::string levelType;

    bool operator==(const LevelInfo&) const = default;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("locationNumber", locationNumber);
        v.Field("levelsPlayed", levelsPlayed);
        v.Field("levelNumber", levelNumber);
        v.Field("levelId", levelId);
        v.Field("loop", loop);
        v.Field("levelName", levelName);
        v.Field("progress", progress);
        v.Field("continues", continues);
        v.Field("levelType", levelType);
    }
};

// One released shot of the player: the aim angle in degrees, the launch speed the drag chose,
// and whether the aim had snapped onto the tutorial's path.
struct ShotData {
    float Angle = 0.0f;
    float Power = 0.0f;
    bool Snapped = false;

    bool operator==(const ShotData&) const = default;
};

// The player's battle abilities, as booster chests hand them out.
enum class AbilityType : int32_t { None = 0, Bomb = 1, DoublingArrows = 2, Army = 3, Pig = 4, Meteor = 5 };

inline constexpr Engine::EnumEntry kAbilityTypeNames[] = {{"None", 0}, {"Bomb", 1}, {"DoublingArrows", 2},
                                                          {"Army", 3}, {"Pig", 4},  {"Meteor", 5}};
constexpr Engine::EnumNames FieldEnumNames(AbilityType) {
    return {"AbilityType", kAbilityTypeNames};
}

// The kinds of chest.
enum class ChestType : int32_t { Regular = 0, Big = 1, Mega = 2 };

inline constexpr Engine::EnumEntry kChestTypeNames[] = {{"Regular", 0}, {"Big", 1}, {"Mega", 2}};
constexpr Engine::EnumNames FieldEnumNames(ChestType) {
    return {"ChestType", kChestTypeNames};
}

// One start buff as the start-buffs screen reports it when it closes; HeroName is empty for a
// buff that names no hero.
struct StartBuffEntry {
    std::string buffName;
    bool IsActive = false;
    std::string HeroName;
};

}  // namespace Bowfolk
