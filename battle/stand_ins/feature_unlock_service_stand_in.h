#pragma once
#include "meta/contracts/i_feature_unlock_service.h"

namespace Bowfolk {

// No feature unlocks to announce, until the meta flow's unlock service is bound.
class FeatureUnlockServiceStandIn final : public IFeatureUnlockService {
public:
    bool HasPendingUnlocks() const override { return false; }
};

}  // namespace Bowfolk
