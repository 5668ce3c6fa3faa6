#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Bowfolk {
class Unit;
}

namespace Bowfolk::Armies {

class BattleArmy;

// A list of castle units that an army storms; shared so that a side can hand over its own list.
using CastleUnits = std::shared_ptr<std::vector<Engine::Ref<Unit>>>;

// What a side tells the armies controller about its army's march: the castle units it storms
// on arrival (none: it never storms), where the march ends (x only), its turns and speed.
struct ArmyTargetInfo {
    CastleUnits EnemyCastleBowfolk;
    Engine::Vector3 TargetPoint;
    int32_t StepsQuantity = 1;
    float Speed = 6.0f;
};

// One registered army's march as the controller keeps it: StepsQuantity counts down each step
// and may go below 0; StepDistance is the signed x of the next step (infinite or not a number
// once no steps are left, see BattleArmiesController).
struct ArmyInfo {
    std::shared_ptr<BattleArmy> Army;
    CastleUnits EnemyCastleBowfolk;
    Engine::Vector3 TargetPoint;
    int32_t StepsQuantity = 0;
    float StepDistance = 0.0f;
    int32_t DirectionFactor = 1;
    float Speed = 0.0f;
};

}  // namespace Bowfolk::Armies
