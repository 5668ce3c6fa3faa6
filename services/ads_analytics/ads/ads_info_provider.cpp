#include "services/ads_analytics/ads/ads_info_provider.h"

namespace Bowfolk {

void AdsInfoProvider::RegisterAdWatch(const std::string& placement, AdWatchResult result, AdFormat format) {
    watches_.push_front({placement, result, format, UtcNowTicks()});
    if (watches_.size() > kMaxWatches) watches_.pop_back();
}

std::optional<AdsInfoProvider::Watch> AdsInfoProvider::LastWatch(const std::string& placement) const {
    for (const Watch& watch : watches_)
        if (placement.empty() || watch.Placement == placement) return watch;
    return std::nullopt;
}

}  // namespace Bowfolk
