#pragma once
#include <vector>

#include "engine/core/ref.h"

namespace Bowfolk {

class NavMeshWarrior;

// One side of a fight: its warriors' proxies in army order (group by group).
class FightArmyInfo {
public:
    std::vector<Engine::Ref<NavMeshWarrior>> Units;
    // True when every proxy's warrior is dead or gone, and for an empty side.
    bool IsDead() const;
};

}  // namespace Bowfolk
