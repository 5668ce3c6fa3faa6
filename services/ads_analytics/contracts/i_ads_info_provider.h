#pragma once
#include <climits>
#include <cstdint>
#include <deque>
#include <string>

#include "services/ads_analytics/contracts/ad_watch_result.h"

namespace Bowfolk {

// One entry of the ad-watch history; WatchTime is in UTC ticks (Engine::IClock).
struct AdInfo {
    std::string Placement;
    int64_t WatchTime = 0;
    AdWatchResult WatchResult = AdWatchResult::Watched;
    AdFormat Format = AdFormat::Rewarded;
};

// The watch history (newest first, bounded, in memory only) that capping reads.
class IAdsInfoProvider {
public:
    // The watch time of nothing recorded: far enough back that the time since it passes every
    // capping, and still far from overflowing when subtracted from now.
    static constexpr int64_t kNever = INT64_MIN / 4;

    virtual ~IAdsInfoProvider() = default;
    virtual void RegisterAdWatch(const std::string& placement, AdWatchResult result, AdFormat format) = 0;
    // The queries below answer "nothing recorded" here, so that the callers' small test doubles
    // need only record; the history itself answers every one.
    virtual const std::deque<AdInfo>& AdInfos() const {
        static const std::deque<AdInfo> none;
        return none;
    }
    // The newest entry's time, of any entry, of one placement (compared exactly) or of one format.
    virtual int64_t LastAdWatchTime() const { return kNever; }
    virtual int64_t LastAdWatchTime(const std::string& /*placement*/) const { return kNever; }
    virtual int64_t LastAdWatchTime(AdFormat /*format*/) const { return kNever; }
    // Seconds from that time to now; negative when the device clock went back past it.
    virtual double TimeSinceLastAdWatched() const { return kNeverSeconds; }
    virtual double TimeSinceLastAdWatched(const std::string& /*placement*/) const { return kNeverSeconds; }
    virtual double TimeSinceLastAdWatched(AdFormat /*format*/) const { return kNeverSeconds; }

protected:
    static constexpr double kNeverSeconds = 1e12;
};

}  // namespace Bowfolk
