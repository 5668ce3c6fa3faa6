#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "services/ads_analytics/contracts/i_ads_info_provider.h"

namespace Bowfolk {

// The watch history in memory, newest first, with the UTC time of each watch.
class AdsInfoProvider final : public IAdsInfoProvider {
public:
    static constexpr size_t kMaxWatches = 50;

    struct Watch {
        std::string Placement;
        AdWatchResult Result = AdWatchResult::Watched;
        AdFormat Format = AdFormat::Rewarded;
        int64_t UtcTicks = 0;
    };

    explicit AdsInfoProvider(std::shared_ptr<const Engine::IClock> clock) : clock_(std::move(clock)) {}

    void RegisterAdWatch(const std::string& placement, AdWatchResult result, AdFormat format) override;

    const std::deque<Watch>& watches() const { return watches_; }
    // The newest watch of the placement, or of any placement for an empty one.
    std::optional<Watch> LastWatch(const std::string& placement = {}) const;
    int64_t UtcNowTicks() const { return clock_ ? clock_->UtcNowTicks() : 0; }

private:
    std::shared_ptr<const Engine::IClock> clock_;
    std::deque<Watch> watches_;
};

}  // namespace Bowfolk
