/*
 * Runs a FirebaseManager against a fake Firebase and a fake advertiser, and checks the calls, log
 * lines and start-up steps that follow. Rig binds the fakes into a container before it builds the
 * manager; its Prepare starts the dependency check, which stays open until a test calls Answer.
 * Revenue paid through the advertiser is dropped until the answer is Available, and then becomes
 * purchase events. Seconds moves the clock, the world and Tick together, so the ten second limit
 * is reached without real waiting.
 */
#include "services/ads_analytics/analytics/firebase_manager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/boot/startup_signals.h"
#include "platform/analytics/firebase.h"
#include "tests/services/ads_analytics/analytics/revenue_advertiser.h"

namespace {

using AdRevenueTesting::Impression;
using AdRevenueTesting::RevenueAdvertiser;
using Platform::FirebaseDependencyStatus;

// Firebase's app, Analytics and crash reporting, writing each call as a line; the test answers the
// dependency check itself.
class FakeFirebase final : public Platform::IFirebaseApp,
                           public Platform::IFirebaseAnalytics,
                           public Platform::IFirebaseCrashlytics {
public:
    Engine::Connection CheckAndFixDependenciesAsync(
        std::function<void(FirebaseDependencyStatus)> continuation) override {
        calls.push_back("CheckAndFixDependenciesAsync");
        // The continuation is only stored here and runs when Answer is called. The caller gets the
        // connection, through which it can stop listening before that.
        return answer_.Subscribe(std::move(continuation));
    }
    std::string DefaultInstance() override { return "[DEFAULT]"; }
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        calls.push_back(std::string("SetAnalyticsCollectionEnabled ") + (enabled ? "true" : "false"));
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        calls.push_back("SetUserProperty " + name + "=" + value);
    }
    void LogEvent(const std::string& name,
                  const std::vector<Platform::FirebaseParameter>& parameters) override {
        std::string line = "LogEvent " + name;
        for (const Platform::FirebaseParameter& p : parameters) {
            line += " " + p.name + "=";
            // A number gets a trailing "d" and text does not, so 0.5 sent as a double reads
            // "value=0.5d" and cannot pass for the string "0.5".
            if (const auto* text = std::get_if<std::string>(&p.value))
                line += *text;
            else
                line += fmt::format("{}d", std::get<double>(p.value));
        }
        calls.push_back(line);
    }
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override {
        calls.push_back(std::string("SetReportUncaughtExceptionsAsFatal ") + (fatal ? "true" : "false"));
    }

    // Answers every continuation still held.
    void Answer(FirebaseDependencyStatus status) { answer_.Invoke(status); }

    std::vector<std::string> calls;

private:
    Engine::Event<FirebaseDependencyStatus> answer_;
};

// A manager over the fakes, on its own world and bus, with a real-time clock the test moves.
struct Rig {
    Rig() {
        // The deleter does nothing because the world is a member of the rig, not a heap object the
        // container could own.
        container.Bind<Engine::World>().FromInstance(
            std::shared_ptr<Engine::World>(&world, [](Engine::World*) {}));
        container.Bind<Bowfolk::IAdvertiser>().FromInstance(advertiser);
        // One object stands behind all three interfaces, so its calls list shows the order of
        // calls across app, Analytics and crash reporting.
        container.Bind<Platform::IFirebaseApp>().FromInstance(firebase);
        container.Bind<Platform::IFirebaseAnalytics>().FromInstance(firebase);
        container.Bind<Platform::IFirebaseCrashlytics>().FromInstance(firebase);
        // The signals are declared and subscribed to before the manager is built, so no step it
        // announces can be missed.
        container.signalBus().DeclareSignal<Bowfolk::TechnicalStepStart>();
        container.signalBus().DeclareSignal<Bowfolk::TechnicalStepFinish>();
        connections.push_back(container.signalBus().Subscribe<Bowfolk::TechnicalStepStart>(
            [this](const Bowfolk::TechnicalStepStart& s) { steps.push_back(s.StepName); }));
        // Starts and finishes go into the same list, which lets a test check their order with one
        // comparison.
        connections.push_back(container.signalBus().Subscribe<Bowfolk::TechnicalStepFinish>(
            [this](const Bowfolk::TechnicalStepFinish& s) { steps.push_back(s.StepName); }));
        Engine::Injector injector(container);
        manager = std::make_unique<Bowfolk::FirebaseManager>(injector);
        // Set before Prepare is called, so the time limit is measured on the rig's clock from the
        // start.
        manager->RealTime = [this] { return seconds; };
    }
    // Prepare does not wait for the check.
    void Prepare() {
        Engine::Task<void> prepared = manager->Prepare();
        EXPECT_TRUE(prepared.IsCompletedSuccessfully());
        // One frame and one Tick with the clock still at 0, so the manager has run once before the
        // test answers the check.
        world.Step(1);
        manager->Tick();
    }
    // Real time passes a second a frame.
    void Seconds(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock moves first, so the Tick at the end of the round already sees the new
            // second.
            seconds += 1.0;
            world.Step(1);
            manager->Tick();
        }
    }
    std::vector<std::string> LoggedEvents() const {
        // Keeps the events alone, so the set-up calls made at start don't count as sent revenue.
        std::vector<std::string> out;
        for (const std::string& call : firebase->calls)
            if (call.starts_with("LogEvent")) out.push_back(call);
        return out;
    }

    // Declared first and so destroyed last: the container and the manager are gone before the
    // world they point to.
    Engine::World world;
    Engine::DiContainer container;
    std::shared_ptr<RevenueAdvertiser> advertiser = std::make_shared<RevenueAdvertiser>();
    std::shared_ptr<FakeFirebase> firebase = std::make_shared<FakeFirebase>();
    std::vector<std::string> steps;
    std::vector<Engine::Connection> connections;
    std::unique_ptr<Bowfolk::FirebaseManager> manager;
    double seconds = 0.0;
};

TEST(FirebaseManager,
     AnAvailableCheckStartsCollectionCrashReportingAndTheUserPropertyInOrderAndFinishesTheStep) {
    Rig rig;
    Engine::LogCapture log;
    rig.Prepare();
    EXPECT_EQ(rig.steps, std::vector<std::string>{"firebase_start"}) << "the step waits for the check";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Firebase Initialize"));
    rig.firebase->Answer(FirebaseDependencyStatus::Available);
    EXPECT_TRUE(rig.manager->IsReady());
    // The whole list is compared, so an extra call or a changed order fails as well. Collection is
    // switched on before the user property is set.
    EXPECT_EQ(rig.firebase->calls,
              (std::vector<std::string>{"CheckAndFixDependenciesAsync", "SetAnalyticsCollectionEnabled true",
                                        "SetReportUncaughtExceptionsAsFatal true",
                                        "SetUserProperty build_is_debug=False"}));
    EXPECT_EQ(rig.steps, (std::vector<std::string>{"firebase_start", "firebase_finish"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST(FirebaseManager, AFailedCheckIsOneErrorNamingTheStatusAndLeavesFirebaseOffForTheRun) {
    Rig rig;
    Engine::LogCapture log;
    rig.Prepare();
    rig.firebase->Answer(FirebaseDependencyStatus::UnavailableMissing);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(rig.manager->IsReady());
    // The check itself is the only call: after a failed status neither collection nor crash
    // reporting is touched.
    EXPECT_EQ(rig.firebase->calls, std::vector<std::string>{"CheckAndFixDependenciesAsync"});
    EXPECT_EQ(rig.steps, std::vector<std::string>{"firebase_start"});
    rig.advertiser->Pay(Impression(0.5));
    // Twenty seconds is well past the ten second limit, so a late-check error would have shown up
    // by now next to the first one.
    rig.Seconds(20);
    EXPECT_TRUE(rig.LoggedEvents().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "a check that answered is not late";
}

TEST(FirebaseManager, ACheckThatNeverAnswersIsOneErrorAfterTenSecondsAndDroppedRevenuesOneWarning) {
    Rig rig;
    Engine::LogCapture log;
    rig.Prepare();
    // The clock started at 0 and now stands at 9, one second short of the limit; the next single
    // second brings it to 10 and the error.
    rig.Seconds(9);
    rig.advertiser->Pay(Impression(0.5));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << "before the limit the check may still answer";
    rig.Seconds(1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[FirebaseManager]"));
    rig.Seconds(30);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "one line, not one a frame";
    // Two revenues are dropped after the limit, and the warning comes only once for both.
    rig.advertiser->Pay(Impression(0.5));
    rig.advertiser->Pay(Impression(0.7));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(rig.LoggedEvents().empty());

    // A check that answers at last still starts Firebase.
    rig.firebase->Answer(FirebaseDependencyStatus::Available);
    rig.advertiser->Pay(Impression(0.25));
    EXPECT_EQ(rig.LoggedEvents().size(), 1u);
}

struct RevenueCase {
    const char* name;
    Bowfolk::AdRevenueInfo info;
    // The lines expected from LogEvent; when empty, the revenue is refused and the text below is
    // looked for among the warnings instead of the information lines.
    std::vector<std::string> events;
    const char* line;  // the information line, or the warning when nothing is sent
};

// The refused amounts start below zero, so 0 is still sent. NaN needs a check of its own, because
// a comparison such as nan < 0 is false and would let it through. An empty network name is sent as
// "unknown".
TEST(FirebaseManager, EachRevenueOnceStartedIsAPurchaseInUsdWithFiveParametersInOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RevenueCase cases[] = {
        {"a rewarded impression",
         Impression(0.012),
         {"LogEvent purchase adUnitIdentifier=unit-1 currency=USD networkName=TestNetwork value=0.012d "
          "location=US"},
         "Firebase: adUnitIdentifier: unit-1 networkName: TestNetwork value: 0.012 locationUS"},
        {"zero is a revenue",
         Impression(0.0),
         {"LogEvent purchase adUnitIdentifier=unit-1 currency=USD networkName=TestNetwork value=0d "
          "location=US"},
         "Firebase: adUnitIdentifier: unit-1 networkName: TestNetwork value: 0 locationUS"},
        {"euros still go as USD",
         Impression(1.5, "TestNetwork", "EUR"),
         {"LogEvent purchase adUnitIdentifier=unit-1 currency=USD networkName=TestNetwork value=1.5d "
          "location=US"},
         "Firebase: adUnitIdentifier: unit-1 networkName: TestNetwork value: 1.5 locationUS"},
        {"no network name",
         Impression(0.5, ""),
         {"LogEvent purchase adUnitIdentifier=unit-1 currency=USD networkName=unknown value=0.5d "
          "location=US"},
         "Firebase: adUnitIdentifier: unit-1 networkName: unknown value: 0.5 locationUS"},
        {"below zero", Impression(-0.01), {}, "Firebase: revenue < 0 := -0.01"},
        {"no amount",
         Impression(nan),
         {},
         "[FirebaseManager] A revenue of nan is no amount; it is not reported"},
    };
    for (const RevenueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own rig, so the events listed are those of one payment.
        Rig rig;
        rig.Prepare();
        rig.firebase->Answer(FirebaseDependencyStatus::Available);
        // Made after the start, so the entry shown on a failure comes from the payment and not
        // from start-up.
        Engine::LogCapture log;
        rig.advertiser->Pay(c.info);
        EXPECT_EQ(rig.LoggedEvents(), c.events);
        EXPECT_TRUE(
            log.Contains(c.events.empty() ? Engine::LogLevel::Warning : Engine::LogLevel::Info, c.line))
            << (log.Entries().empty() ? std::string("nothing logged") : log.Entries().back().text);
    }
}

TEST(FirebaseManager, ARevenueBeforeTheCheckHasAnsweredIsNeitherSentNorLogged) {
    Rig rig;
    rig.Prepare();
    // Capturing begins after Prepare, which writes an information line of its own; the check for
    // no entries would fail otherwise.
    Engine::LogCapture log;
    rig.advertiser->Pay(Impression(0.5));
    EXPECT_TRUE(rig.LoggedEvents().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST(FirebaseManager, AManagerGoneBeforeTheCheckAnswersHearsNothing) {
    Rig rig;
    rig.Prepare();
    // Destroying the manager has to end both its wait for the check and its subscription to the
    // advertiser. The fakes outlive it, so a callback left behind would run on a destroyed object.
    rig.manager.reset();
    rig.firebase->Answer(FirebaseDependencyStatus::Available);
    EXPECT_EQ(rig.firebase->calls, std::vector<std::string>{"CheckAndFixDependenciesAsync"});
    rig.advertiser->Pay(Impression(0.5));
    // Still the one call from Prepare: neither the answer nor the payment added anything.
    EXPECT_EQ(rig.firebase->calls.size(), 1u);
}

}  // namespace
