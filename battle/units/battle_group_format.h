#pragma once
#include <cstdint>

#include "engine/core/fwd.h"

namespace Bowfolk::Armies {

// The staggered block of one battle group: columns side by side along z, ranks one behind the
// other along x, every odd column shifted by ColumnOffset; small groups merge after a fight.
struct BattleGroupFormat {
    int32_t ColumnQuantity = 1;
    float StepBetweenUnits = 1.5f;
    float StepBetweenColumns = 1.5f;
    float ColumnOffset = 0.0f;
    int32_t MinUnitsForFormation = 0;

    void Visit(Engine::FieldVisitor& v);
};

}  // namespace Bowfolk::Armies
