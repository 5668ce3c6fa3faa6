#include "services/ads_analytics/ads/ad_capping.h"

#include "engine/core/clock.h"

namespace Bowfolk {

bool AdCapping::IsCapped(const std::string& placement) const {
    if (!history_) return false;
    const auto own = placementSeconds_.find(placement);
    const bool hasOwn = own != placementSeconds_.end();
    const float seconds = hasOwn ? own->second : globalSeconds_;
    if (seconds <= 0.0f) return false;
    const auto last = history_->LastWatch(hasOwn ? placement : std::string());
    if (!last) return false;
    const double since =
        static_cast<double>(history_->UtcNowTicks() - last->UtcTicks) / Engine::kTicksPerSecond;
    return since < seconds;
}

}  // namespace Bowfolk
