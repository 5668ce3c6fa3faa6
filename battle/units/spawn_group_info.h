#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "battle/units/battle_group_format.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Bowfolk {
class UnitArchetype;
}

namespace Bowfolk::Armies {

// One enemy group as the level content authors it: its anchor marker, head count, archetype
// (by asset name, resolved by the configuration that holds it) and formation.
struct SpawnGroupInfo {
    Engine::Ref<Engine::Transform> PositionMarker;
    int32_t UnitsCount = 0;
    std::string ArchetypeName;
    std::shared_ptr<const UnitArchetype> Archetype;
    BattleGroupFormat Format;

    void Visit(Engine::FieldVisitor& v);
};

}  // namespace Bowfolk::Armies
