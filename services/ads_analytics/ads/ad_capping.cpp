#include "services/ads_analytics/ads/ad_capping.h"

#include "persistence/game_configs/ads_config.h"

namespace Bowfolk {

AdCapping::AdCapping(std::shared_ptr<const IAdsInfoProvider> history,
                     std::shared_ptr<const Thornvale::Ads::AdsConfig> config,
                     std::optional<float> globalOverride)
    : history_(std::move(history)), config_(std::move(config)), globalOverride_(globalOverride) {
    if (!config_) config_ = std::make_shared<Thornvale::Ads::AdsConfig>();
}

bool AdCapping::IsCapped(const std::string& placement) const {
    if (!history_) return false;
    // Strict, in double precision: at exactly the capping the next ad may show. A clock set back
    // before the last ad keeps it capped until the clock passes that ad plus the capping; a
    // capping of 0 or less never caps, whatever the clock did.
    const auto capped = [](double since, float seconds) { return seconds > 0.0f && since < seconds; };
    for (const Thornvale::Ads::PlacementCappingSetup& own : config_->SpecificTimeCappings)
        if (own.Placement == placement)
            return capped(history_->TimeSinceLastAdWatched(placement), own.TimeCapping);
    return capped(history_->TimeSinceLastAdWatched(), globalOverride_.value_or(config_->GlobalTimeCapping));
}

}  // namespace Bowfolk
