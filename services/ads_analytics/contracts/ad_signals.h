#pragma once
#include <string>
#include <utility>

#include "services/ads_analytics/contracts/ad_watch_result.h"

namespace Bowfolk {

// An advertisement shown by the provider has finished (the rewarded and interstitial signals).
struct AdWatched {
    std::string Placement;
    AdWatchResult Result = AdWatchResult::NotAvailable;

protected:
    AdWatched() = default;
    AdWatched(std::string placement, AdWatchResult result)
        : Placement(std::move(placement)), Result(result) {}
};

// A rewarded advertisement ended (after its watch was recorded).
struct RewardedAdWatched : AdWatched {
    RewardedAdWatched() = default;
    RewardedAdWatched(std::string placement, AdWatchResult result)
        : AdWatched(std::move(placement), result) {}
};

// A caller asked whether a rewarded advertisement can show, and the provider answered.
struct RewardedAdRequested {
    std::string Placement;
    bool IsAdAvailable = false;
};

// A rewarded advertisement is handed to the provider.
struct RewardedAdStarted {
    std::string Placement;
};

// An interstitial ended (after its watch was recorded).
struct InterstitialAdWatched : AdWatched {
    InterstitialAdWatched() = default;
    InterstitialAdWatched(std::string placement, AdWatchResult result)
        : AdWatched(std::move(placement), result) {}
};

// An interstitial is handed to the provider.
struct InterstitialAdStarted {
    std::string Placement;
};

// A caller asked whether an interstitial can show, and the provider answered.
struct InterstitialAdRequested {
    std::string Placement;
    bool IsAdAvailable = false;
};

// A banner was asked for (always under "default").
struct BannerRequested {
    std::string Placement;
    bool IsAdAvailable = false;
};

// A banner was handed to the provider.
struct BannerStarted {
    std::string Placement;
};

// Right after BannerStarted.
struct BannerWatched {
    std::string Placement;
};

// The facade starts.
struct AdsInitializationStart {};

}  // namespace Bowfolk
