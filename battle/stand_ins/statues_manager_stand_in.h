#pragma once
#include "collection/contracts/i_statues_manager.h"

namespace Bowfolk {

// The god statue of a player who has chosen no god, until the collection's statues manager is
// bound: there is never a statue to set up or move.
class StatuesManagerStandIn final : public IStatuesManager {
public:
    void TrySetupStatue(bool /*changeGod*/, bool /*showUnitsSpawnVfx*/) override {}
    void RequestStatueChange() override {}
    void UpdateStatuePosition() override {}
};

}  // namespace Bowfolk
