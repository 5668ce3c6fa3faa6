/*
 * Stands in for Platform::IAppsFlyer by turning ad revenue and uninstall token calls into text,
 * kept in the order they arrive, while the other SDK calls do nothing.
 */
#pragma once
// An AppsFlyer SDK that writes each ad revenue and uninstall token it is handed as a line.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "platform/analytics/apps_flyer.h"

namespace AdRevenueTesting {

class AppsFlyerRecorder final : public Platform::IAppsFlyer {
public:
    void setIsDebug(bool) override {}
    void initSDK(const std::string&, const std::string&, Platform::AppsFlyerConversionListener) override {}
    void startSDK() override {}
    void sendEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    void logAdRevenue(const Platform::AFAdRevenueData& data,
                      const Platform::AFAdRevenueParameters& parameters) override {
        std::string line =
            fmt::format("logAdRevenue {} {} {} {}", data.monetizationNetwork,
                        Platform::NameOf(data.mediationNetwork), data.currencyIso4217Code, data.eventRevenue);
        // Appends each parameter as " key=value" after network, mediation, currency and amount, so
        // a whole call is one string that a test can compare at once.
        for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
        calls.push_back(line);
    }
    void updateServerUninstallToken(const std::string& token) override {
        calls.push_back("updateServerUninstallToken " + token);
    }
    void AFLog(const std::string&, const std::string&) override {}

    // Both kinds of call share this list, so their order relative to each other can be checked
    // too.
    std::vector<std::string> calls;
};

}  // namespace AdRevenueTesting
