#pragma once
#include <string>

#include "services/ads_analytics/contracts/ad_watch_result.h"

namespace Bowfolk {

// A rewarded advertisement is about to show for a placement.
struct RewardedAdStarted {
    std::string Placement;
};

// A rewarded advertisement ended (after its watch was recorded).
struct RewardedAdWatched {
    std::string Placement;
    AdWatchResult Result = AdWatchResult::NotAvailable;
};

}  // namespace Bowfolk
