#pragma once
#include <string>

#include "services/ads_analytics/contracts/ad_watch_result.h"

namespace Bowfolk {

// The watch history (newest first, bounded) that capping reads.
class IAdsInfoProvider {
public:
    virtual ~IAdsInfoProvider() = default;
    virtual void RegisterAdWatch(const std::string& placement, AdWatchResult result, AdFormat format) = 0;
};

}  // namespace Bowfolk
