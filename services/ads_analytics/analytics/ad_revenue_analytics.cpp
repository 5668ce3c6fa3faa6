/*
 * Listens to the advertiser's revenue signal and turns each report into an AppsFlyer ad revenue
 * record. Subscribe opens the connection and Unsubscribe closes it; in between, every report
 * passes through OnRevenueReceived, which rejects bad amounts, repairs the currency, writes the
 * record to the log and hands it over. Both the advertiser and AppsFlyer may be absent: without
 * the first nothing is heard, without the second records are only logged.
 */
#include "services/ads_analytics/analytics/ad_revenue_analytics.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/lifecycle_interfaces.h"
#include "platform/analytics/apps_flyer.h"
#include "services/ads_analytics/analytics/ios_logger.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Bowfolk::AppsFlyerAdRevenue {

namespace {

constexpr const char* kTag = "[AdRevenueAnalytics]";

std::string_view FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::Banner:
            return "Banner";
    }
    // Reached only by a value outside the three enumerators, which is then reported as an
    // interstitial.
    return "Interstitial";
}

// Keeps blank fields out of the record by naming them "unknown".
std::string OrUnknown(const std::string& text) {
    return text.empty() ? std::string("unknown") : text;
}

// Three ASCII letters, upper-cased; empty when the text is no such code.
std::string CurrencyCode(const std::string& text) {
    // Checks the length first, then each letter: "eur" gives "EUR", while "US$" and "EURO" both
    // give an empty string.
    if (text.size() != 3) return {};
    std::string code;
    for (const char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return {};
        // The cast to unsigned char is what std::toupper requires, since a negative char would be
        // undefined behaviour.
        code.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return code;
}

}  // namespace

AdRevenueAnalytics::AdRevenueAnalytics(Engine::Injector& injector)
    : AdRevenueAnalytics(injector.TryGet<IAdvertiser>(), injector.TryGet<Platform::IAppsFlyer>()) {}

AdRevenueAnalytics::AdRevenueAnalytics(std::shared_ptr<IAdvertiser> advertiser,
                                       std::shared_ptr<Platform::IAppsFlyer> appsFlyer)
    : Advertiser(std::move(advertiser)), appsFlyer_(std::move(appsFlyer)) {}

AdRevenueAnalytics::~AdRevenueAnalytics() = default;

void AdRevenueAnalytics::Subscribe() {
    // Dropping the old connection first means a repeated Subscribe does not report each revenue
    // twice.
    Unsubscribe();
    if (!Advertiser) return;
    // The connection is the router's own, so the handler never outlives it.
    revenue_ = Advertiser->RevenueReceived().Subscribe(
        [this](const AdRevenueInfo& info) { OnRevenueReceived(info); });
}

void AdRevenueAnalytics::Unsubscribe() {
    revenue_.Disconnect();
}

void AdRevenueAnalytics::OnLogMessageReceived(std::string_view text, std::string_view /*stackTrace*/,
                                              Engine::LogLevel /*type*/) {
    iOS::iOSLogger::LogToiOS(text);
}

void AdRevenueAnalytics::OnRevenueReceived(const AdRevenueInfo& info) {
    // The finite test is needed beside the sign test because NaN < 0.0 is false. Zero is accepted
    // and reported.
    if (!std::isfinite(info.Value) || info.Value < 0.0) {
        Engine::Log::Warning("{} A revenue of {} from {} is not reported", kTag, info.Value,
                             OrUnknown(info.Source));
        return;
    }
    std::string currency = CurrencyCode(info.Currency);
    if (currency.empty()) {
        Engine::Log::Warning("{} \"{}\" is no currency code; the revenue goes as USD", kTag, info.Currency);
        // Only the label changes; the amount is passed on unconverted.
        currency = "USD";
    }
    // Country and ad unit go out as they came, even when empty; only the placement gets the
    // "unknown" fallback.
    const Platform::AFAdRevenueParameters parameters{
        {"country", info.Country},
        {"ad_unit", info.AdUnitId},
        {"ad_type", std::string(FormatName(info.Format))},
        {"placement", OrUnknown(info.Placement)},
    };
    const Platform::AFAdRevenueData data{OrUnknown(info.Source), Platform::MediationNetwork::ApplovinMax,
                                         currency, info.Value};
    // Joins the pairs for the log line with commas between them and none in front, such as
    // 'ad_type' = 'Banner','placement' = 'unknown'.
    std::string listed;
    for (const auto& [key, value] : parameters) {
        if (!listed.empty()) listed += ",";
        listed += fmt::format("'{}' = '{}'", key, value);
    }
    Engine::Log::Info(
        "AppsflyerAdRevenue event: <color=green>AdRevenueReceived: Source {} {} Value {} Currency {} "
        "({})</color>",
        data.monetizationNetwork, Platform::NameOf(data.mediationNetwork), data.eventRevenue,
        data.currencyIso4217Code, listed);
    // Checked after the log line, so the record can be followed in the log even when AppsFlyer is
    // not bound.
    if (!appsFlyer_) return;
    // A failure is logged and the record dropped without a retry; the exception must not travel
    // back into the signal that called this handler.
    try {
        appsFlyer_->logAdRevenue(data, parameters);
    } catch (const std::exception& e) {
        Engine::Log::Error("{} AppsFlyer did not take the revenue: {}", kTag, e.what());
    }
}

void AppsflyerAdRevenueConnectorInstaller::InstallBindings(Engine::DiContainer& container) {
    // The two lifecycle interfaces are what lead the container to the router's Subscribe and
    // Unsubscribe.
    container.Bind<AdRevenueAnalytics, Engine::IInitializable, Engine::IDisposable>()
        .To<AdRevenueAnalytics>()
        .AsSingle();
}

}  // namespace Bowfolk::AppsFlyerAdRevenue
