#pragma once
#include "slingshot/contracts/i_slingshot_upgrades_service.h"

namespace SlingshotGame {

// Every slingshot upgrade at level 0, so no launch bonus. Replaced by the upgrades service of
// issue "Slingshot upgrades, tickets, the attempt from first touch to result, its rewards, and the mode's
// flow commands".
class SlingshotUpgradesService final : public ISlingshotUpgradesService {
public:
    UpgradeState UpgradeFor(SlingshotUpgradeType type) const override {
        UpgradeState state;
        state.Type = type;
        return state;
    }
    float DistanceBonusFor(SlingshotUpgradeType) const override { return 0.0f; }
};

}  // namespace SlingshotGame
