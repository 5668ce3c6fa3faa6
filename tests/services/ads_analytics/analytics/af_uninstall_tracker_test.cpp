/*
 * Feeds push tokens from a fake messaging source to the uninstall tracker and checks what it hands
 * to AppsFlyer and what it logs. Prepare() subscribes the tracker to the token event, the tests
 * fire that event by hand, and the subscription ends when the tracker is destroyed.
 */
#include "services/ads_analytics/analytics/af_uninstall_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/log/log.h"
#include "platform/analytics/firebase.h"
#include "tests/services/ads_analytics/analytics/appsflyer_recorder.h"

namespace {

using AdRevenueTesting::AppsFlyerRecorder;

// Counts subscriptions and leaves the event public, so that a test can play the messaging service
// by invoking `tokens` itself.
class FakeMessaging final : public Platform::IFirebaseMessaging {
public:
    Engine::Connection TokenReceived(std::function<void(const std::string&)> handler) override {
        ++listeners;
        return tokens.Subscribe(std::move(handler));
    }
    Engine::Event<const std::string&> tokens;
    int listeners = 0;
};

TEST(AfUninstallTracker, EveryTokenGoesToAppsFlyerInOrderAndNeverIntoTheLog) {
    auto messaging = std::make_shared<FakeMessaging>();
    auto appsFlyer = std::make_shared<AppsFlyerRecorder>();
    Bowfolk::Analytics::AfUninstallTracker tracker(messaging, appsFlyer);
    Engine::LogCapture log;
    tracker.Prepare();
    // The second call must not subscribe again, or each token would be sent twice.
    tracker.Prepare();
    EXPECT_EQ(messaging->listeners, 1) << "listening once";
    messaging->tokens.Invoke("token-one");
    messaging->tokens.Invoke("token-two");
    // The same token again is still passed on: three tokens in give three calls and three log
    // lines.
    messaging->tokens.Invoke("token-two");
    EXPECT_EQ(appsFlyer->calls, (std::vector<std::string>{"updateServerUninstallToken token-one",
                                                          "updateServerUninstallToken token-two",
                                                          "updateServerUninstallToken token-two"}));
    EXPECT_EQ(log.Lines(Engine::LogLevel::Info),
              std::vector<std::string>(3, "[AFUninstall] Update uninstall token"));
    // Entries of all levels are searched for the prefix the test tokens share, so a token leaking
    // into a warning or an error is caught too.
    for (const Engine::LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.text.find("token-"), std::string::npos);
}

TEST(AfUninstallTracker, AnEmptyTokenIsOneWarningAndNotPassedOn) {
    auto messaging = std::make_shared<FakeMessaging>();
    auto appsFlyer = std::make_shared<AppsFlyerRecorder>();
    Bowfolk::Analytics::AfUninstallTracker tracker(messaging, appsFlyer);
    tracker.Prepare();
    Engine::LogCapture log;
    messaging->tokens.Invoke("");
    EXPECT_TRUE(appsFlyer->calls.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

TEST(AfUninstallTracker, ATrackerGoneStopsListening) {
    auto messaging = std::make_shared<FakeMessaging>();
    auto appsFlyer = std::make_shared<AppsFlyerRecorder>();
    {
        // The inner scope destroys the tracker while the messaging object lives on. A subscription
        // left behind would call into a dead object at the next token.
        Bowfolk::Analytics::AfUninstallTracker tracker(messaging, appsFlyer);
        tracker.Prepare();
    }
    messaging->tokens.Invoke("late-token");
    EXPECT_TRUE(appsFlyer->calls.empty());
}

}  // namespace
