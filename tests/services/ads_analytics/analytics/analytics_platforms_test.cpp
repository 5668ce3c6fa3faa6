/*
 * Sends game events through the AppMetrica, AppsFlyer, Facebook and debug platforms and compares
 * the form each one gives them. The SDK fakes write their calls as text lines into a shared Calls
 * object, so a test with two services can check content and order across both. The debug platform
 * takes no SDK and is read back from the captured log. Names that a service does not accept are
 * checked by a missing line together with a warning.
 */
#include "services/ads_analytics/analytics/analytics_platforms.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "platform/analytics/app_metrica.h"
#include "platform/analytics/apps_flyer.h"
#include "platform/analytics/facebook_sdk.h"

namespace {

using Bowfolk::GameEventParameters;
using namespace Thornvale::Analytics;

// Each SDK call as one line.
struct Calls {
    std::vector<std::string> lines;
};

class FakeAppMetrica final : public Platform::IAppMetrica {
public:
    explicit FakeAppMetrica(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    void Activate(const Platform::AppMetricaConfig&) override {}
    bool IsActivated() override { return true; }
    std::string LibraryVersion() const override { return "test"; }
    // A name-only event and one with JSON go to separate overloads, and the recorded line differs
    // by the text after the name.
    void ReportEvent(const std::string& eventName) override {
        calls_->lines.push_back("ReportEvent " + eventName);
    }
    void ReportEvent(const std::string& eventName, const std::string& json) override {
        calls_->lines.push_back("ReportEvent " + eventName + " " + json);
    }
    void SendEventsBuffer() override { calls_->lines.push_back("SendEventsBuffer"); }

private:
    std::shared_ptr<Calls> calls_;
};

class FakeAppsFlyer final : public Platform::IAppsFlyer {
public:
    explicit FakeAppsFlyer(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    void setIsDebug(bool) override {}
    void initSDK(const std::string&, const std::string&, Platform::AppsFlyerConversionListener) override {}
    void startSDK() override {}
    void sendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) override {
        std::string line = "sendEvent " + eventName;
        // A std::map iterates in key order, so "share" is listed before "won" although the event
        // names "won" first.
        for (const auto& [key, value] : values) line += " " + key + "=" + value;
        calls_->lines.push_back(line);
    }
    void logAdRevenue(const Platform::AFAdRevenueData&, const Platform::AFAdRevenueParameters&) override {}
    void updateServerUninstallToken(const std::string&) override {}
    void AFLog(const std::string&, const std::string&) override {}

private:
    std::shared_ptr<Calls> calls_;
};

class FakeFacebook final : public Platform::IFacebookSdk {
public:
    explicit FakeFacebook(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()>) override {}
    void ActivateApp() override {}
    std::optional<std::string> CurrentAccessTokenUserId() const override { return std::nullopt; }
    void LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                     const std::optional<Platform::FacebookParameters>& parameters) override {
        // Records the kind of each parameter and not its value, so level 12 becomes "level:int".
        // The word "sum" appears only when a value to sum was passed.
        std::string line = "LogAppEvent " + eventName + (valueToSum ? " sum" : "");
        if (parameters)
            for (const auto& [key, value] : *parameters)
                line += " " + key + (std::holds_alternative<int32_t>(value) ? ":int" : ":other");
        calls_->lines.push_back(line);
    }
    bool initialized = true;

private:
    std::shared_ptr<Calls> calls_;
};

TEST(AppMetricaAnalyticsPlatform, ParametersGoAsIndentedTypedJsonAndTheFlushEventsSendTheBuffer) {
    auto calls = std::make_shared<Calls>();
    auto settings = std::make_shared<AppMetrica::Settings::AppMetricaSettings>();
    // The settings are left at their defaults, under which level_finish with a parameter is an
    // event that flushes the buffer.
    AppMetrica::AppMetricaAnalyticsPlatform platform(std::make_shared<FakeAppMetrica>(calls), settings);
    platform.TrackGameEvent("level_finish", "level", 3);
    platform.TrackGameEvent("level_finish");
    platform.TrackGameEvent(
        "ab_group",
        GameEventParameters{{"playtime", 1.5f}, {"payer", int32_t{0}}, {"ab_group", "E1:a"}, {"won", true}});
    // Three events give four lines, because the first one is followed by SendEventsBuffer. The
    // assertion also guards the indexing below.
    ASSERT_EQ(calls->lines.size(), 4u);
    EXPECT_EQ(calls->lines[0], "ReportEvent level_finish {\n  \"level\": 3\n}");
    EXPECT_EQ(calls->lines[1], "SendEventsBuffer");
    EXPECT_EQ(calls->lines[2], "ReportEvent level_finish") << "a name-only event flushes nothing";
    // Cuts off the call name and the event name, leaving just the JSON text for the parser.
    // Parsing it allows checks on the type of each value, which a text comparison would not make
    // plain.
    const auto json =
        nlohmann::json::parse(calls->lines[3].substr(std::string("ReportEvent ab_group ").size()));
    EXPECT_TRUE(json["playtime"].is_number_float());
    // 1.5 is exact in binary, so it survives the way from float to double and can be compared for
    // equality.
    EXPECT_EQ(json["playtime"], 1.5);
    EXPECT_TRUE(json["payer"].is_number_integer());
    EXPECT_TRUE(json["won"].is_boolean());
    EXPECT_EQ(json["ab_group"], "E1:a");
}

TEST(AnalyticsPlatforms, EachServiceGetsTheIntegerEventInItsOwnForm) {
    auto calls = std::make_shared<Calls>();
    Appsflyer::AppsFlyerAnalyticsPlatform appsFlyer(std::make_shared<FakeAppsFlyer>(calls));
    // Kept in a variable of its own because the test switches `initialized` off later, while the
    // platform is using the same object.
    auto facebookSdk = std::make_shared<FakeFacebook>(calls);
    Facebook::FacebookAnalyticsPlatform facebook(facebookSdk);
    appsFlyer.TrackGameEvent("level_start", "level", 12);
    // AppsFlyer takes its values as text, so the bool arrives as "False" with a capital letter and
    // the float as "0.25".
    appsFlyer.TrackGameEvent("flags", GameEventParameters{{"won", false}, {"share", 0.25f}});
    appsFlyer.TrackGameEvent("plain");
    facebook.TrackGameEvent("level_start", "level", 12);
    // From here on the Facebook platform has to drop events: "early" has no line in the expected
    // list.
    facebookSdk->initialized = false;
    facebook.TrackGameEvent("early");
    EXPECT_EQ(calls->lines, (std::vector<std::string>{
                                "sendEvent level_start level=12", "sendEvent flags share=0.25 won=False",
                                "sendEvent plain", "LogAppEvent level_start level:int"}));
}

TEST(AnalyticsPlatforms, AnEmptyOrTooLongNameIsDroppedForThatServiceWithOneWarning) {
    auto calls = std::make_shared<Calls>();
    Facebook::FacebookAnalyticsPlatform facebook(std::make_shared<FakeFacebook>(calls));
    Appsflyer::AppsFlyerAnalyticsPlatform appsFlyer(std::make_shared<FakeAppsFlyer>(calls));
    // At 41 characters the name is too long for the Facebook platform, while the AppsFlyer
    // platform passes the same name on unchanged.
    const std::string fortyOne(41, 'x');
    Engine::LogCapture capture;
    facebook.TrackGameEvent(fortyOne);
    facebook.TrackGameEvent("");
    appsFlyer.TrackGameEvent(fortyOne);
    EXPECT_EQ(calls->lines, (std::vector<std::string>{"sendEvent " + fortyOne}));
    // One warning is for the long name and one for the empty name, both from the Facebook
    // platform.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 2u);
}

TEST(DebugAnalyticsPlatform, EveryFormIsOneLineOfItsOwnShape) {
    Debug::DebugAnalyticsPlatform debug;
    Engine::LogCapture capture;
    debug.TrackGameEvent("start");
    debug.TrackGameEvent("level", "number", 4);
    debug.TrackGameEvent("tab", "name", std::string("shop"));
    // In the map form the integer payer is printed in quotes like a text, whereas the single
    // integer form above prints its 4 without them.
    debug.TrackGameEvent("ab_group", GameEventParameters{{"action", "add"}, {"payer", int32_t{0}}});
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Info),
              (std::vector<std::string>{
                  "Analytics event: <color=green>start</color>",
                  "Analytics event: <color=green>level: 'number' = 4)</color>",
                  "Analytics event: <color=green>tab: 'name' = 'shop'</color>",
                  "Analytics event: <color=green>ab_group: ('action' = 'add','payer' = '0')</color>"}));
}

}  // namespace
