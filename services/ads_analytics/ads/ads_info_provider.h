/*
 * Holds the recorded ads and turns the time of the latest matching one into seconds elapsed. Each
 * TimeSince method pairs a LastAdWatchTime lookup with SecondsSince, so both ends of the interval
 * come from the same clock.
 */
#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "services/ads_analytics/contracts/i_ads_info_provider.h"

namespace Bowfolk {

// The watch history in memory, newest first, at most MaxStoredAmount entries, each stamped with
// the device's UTC time; it starts empty at every launch.
class AdsInfoProvider final : public IAdsInfoProvider {
public:
    static constexpr size_t MaxStoredAmount = 30;

    explicit AdsInfoProvider(std::shared_ptr<const Engine::IClock> clock) : clock_(std::move(clock)) {}

    const std::deque<AdInfo>& AdInfos() const override { return adInfos_; }
    void RegisterAdWatch(const std::string& placement, AdWatchResult result, AdFormat format) override;
    int64_t LastAdWatchTime() const override;
    int64_t LastAdWatchTime(const std::string& placement) const override;
    int64_t LastAdWatchTime(AdFormat format) const override;
    double TimeSinceLastAdWatched() const override { return SecondsSince(LastAdWatchTime()); }
    double TimeSinceLastAdWatched(const std::string& placement) const override {
        return SecondsSince(LastAdWatchTime(placement));
    }
    double TimeSinceLastAdWatched(AdFormat format) const override {
        return SecondsSince(LastAdWatchTime(format));
    }

    // Without a clock, stamps and the current time are both 0, so any recorded ad seems to have
    // just ended.
    int64_t UtcNowTicks() const { return clock_ ? clock_->UtcNowTicks() : 0; }

private:
    // Subtracts in whole ticks and converts afterwards, which keeps fractions of a second. The
    // result is negative if the clock was set back past the stamp.
    double SecondsSince(int64_t ticks) const {
        return static_cast<double>(UtcNowTicks() - ticks) / Engine::kTicksPerSecond;
    }

    std::shared_ptr<const Engine::IClock> clock_;
    std::deque<AdInfo> adInfos_;
};

}  // namespace Bowfolk
