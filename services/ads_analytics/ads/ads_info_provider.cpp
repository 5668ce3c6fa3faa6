/*
 * Records each finished ad at the front of a bounded deque, so the first match found from the
 * front is the latest one.
 */
#include "services/ads_analytics/ads/ads_info_provider.h"

namespace Bowfolk {

void AdsInfoProvider::RegisterAdWatch(const std::string& placement, AdWatchResult result, AdFormat format) {
    // Trimming follows the push: a 31st entry drops the oldest, and a placement found only there
    // then reads as kNever.
    adInfos_.push_front({placement, UtcNowTicks(), result, format});
    while (adInfos_.size() > MaxStoredAmount) adInfos_.pop_back();
}

int64_t AdsInfoProvider::LastAdWatchTime() const {
    return adInfos_.empty() ? kNever : adInfos_.front().WatchTime;
}

int64_t AdsInfoProvider::LastAdWatchTime(const std::string& placement) const {
    for (const AdInfo& info : adInfos_)
        if (info.Placement == placement) return info.WatchTime;
    return kNever;
}

int64_t AdsInfoProvider::LastAdWatchTime(AdFormat format) const {
    for (const AdInfo& info : adInfos_)
        if (info.Format == format) return info.WatchTime;
    return kNever;
}

}  // namespace Bowfolk
