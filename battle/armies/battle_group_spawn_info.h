#pragma once
#include <cstdint>
#include <memory>

#include "battle/units/battle_group_format.h"

namespace Bowfolk {
class UnitArchetype;
}

// One group of the player's army as the army service receives it; a count of 0 makes no group.
// The spawn flags are cleared once the army has been built.
class BattleGroupSpawnInfo {
public:
    std::shared_ptr<const Bowfolk::UnitArchetype> Archetype;
    int32_t count = 0;
    Bowfolk::Armies::BattleGroupFormat Format;
    int32_t groupNumber = 0;
    bool NeedSpawnVFX = false;
    bool IsGodGroup = false;
    int32_t SpawnVFXFromIndex = 0;
};
