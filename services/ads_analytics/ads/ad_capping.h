#pragma once
#include <memory>
#include <optional>
#include <string>

#include "services/ads_analytics/contracts/i_ad_capping.h"
#include "services/ads_analytics/contracts/i_ads_info_provider.h"

namespace Thornvale::Ads {
class AdsConfig;
}

namespace Bowfolk {

// Capping over the watch history: a placement with its own entry in the config waits that long
// after its own last ad; any other waits the global capping after the last ad of any placement,
// format or result. Keeps no state; the config is read afresh at every check.
class AdCapping final : public IAdCapping {
public:
    // A missing config is the defaults. `globalOverride`, when given, replaces the configured
    // global capping (the stand-in mediation's cappingSeconds, a developer's knob).
    AdCapping(std::shared_ptr<const IAdsInfoProvider> history,
              std::shared_ptr<const Thornvale::Ads::AdsConfig> config,
              std::optional<float> globalOverride = std::nullopt);

    bool IsCapped(const std::string& placement) const override;

private:
    std::shared_ptr<const IAdsInfoProvider> history_;
    std::shared_ptr<const Thornvale::Ads::AdsConfig> config_;
    std::optional<float> globalOverride_;
};

}  // namespace Bowfolk
