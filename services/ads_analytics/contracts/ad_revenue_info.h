#pragma once
#include <string>
#include <utility>

#include "services/ads_analytics/contracts/ad_watch_result.h"

namespace Bowfolk {

// One paid impression as the provider reports it, passed by value to the revenue analytics.
struct AdRevenueInfo {
    std::string Network;
    std::string Source;
    std::string Placement;
    std::string AdNetworkPlacement;
    std::string AdUnitId;
    std::string CreativeId;
    AdFormat Format = AdFormat::Interstitial;
    std::string Currency;
    // Revenue in Currency.
    double Value = 0.0;
    std::string Country;

    AdRevenueInfo() = default;
    // The providers' argument order, which differs from the declared order.
    AdRevenueInfo(std::string network, std::string source, std::string placement, std::string creativeId,
                  std::string adUnitId, std::string adNetworkPlacement, AdFormat adFormat, double value,
                  std::string currency, std::string country)
        : Network(std::move(network)),
          Source(std::move(source)),
          Placement(std::move(placement)),
          AdNetworkPlacement(std::move(adNetworkPlacement)),
          AdUnitId(std::move(adUnitId)),
          CreativeId(std::move(creativeId)),
          Format(adFormat),
          Currency(std::move(currency)),
          Value(value),
          Country(std::move(country)) {}
};

}  // namespace Bowfolk
