#pragma once
#include <map>
#include <memory>
#include <string>

#include "services/ads_analytics/ads/ads_info_provider.h"
#include "services/ads_analytics/contracts/i_ad_capping.h"

namespace Bowfolk {

// Capping over the watch history: a placement with its own capping waits that long after its
// last watch; any other waits the global capping after the last watch of any placement.
class AdCapping final : public IAdCapping {
public:
    AdCapping(std::shared_ptr<const AdsInfoProvider> history, float globalSeconds,
              std::map<std::string, float> placementSeconds = {})
        : history_(std::move(history)),
          globalSeconds_(globalSeconds),
          placementSeconds_(std::move(placementSeconds)) {}

    bool IsCapped(const std::string& placement) const override;

    void SetGlobalSeconds(float seconds) { globalSeconds_ = seconds; }
    void SetPlacementSeconds(const std::string& placement, float seconds) {
        placementSeconds_[placement] = seconds;
    }

private:
    std::shared_ptr<const AdsInfoProvider> history_;
    float globalSeconds_;
    std::map<std::string, float> placementSeconds_;
};

}  // namespace Bowfolk
