/*
 * Runs the start-up initializers of AppMetrica, Facebook and AppsFlyer and checks that preparation
 * completes even when an SDK is slow, lacks its keys or throws. Each test binds the settings and
 * an SDK fake, injects the initializer, calls Prepare() and steps the world to drive the returned
 * task. The signals recorded from the container's bus show how far a start-up got. The recorder
 * has to exist before Prepare(), because signals fired earlier would be missed.
 */
#include "services/ads_analytics/analytics/analytics_installers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/boot/startup_signals.h"
#include "platform/analytics/analytics_stand_ins.h"
#include "platform/analytics/app_metrica.h"
#include "platform/analytics/apps_flyer.h"
#include "platform/analytics/facebook_sdk.h"

namespace {

using namespace Thornvale::Analytics;

// The step signals fired, in order.
struct Steps {
    // Declares the signals before subscribing to them. The handlers capture `this`, so the object
    // must stay where it was built while they are connected.
    explicit Steps(Engine::SignalBus& bus) {
        bus.DeclareSignal<Bowfolk::TechnicalStepStart>();
        bus.DeclareSignal<Bowfolk::TechnicalStepFinish>();
        bus.DeclareSignal<Facebook::FacebookInitialized>();
        // Declared but not subscribed to, so this signal leaves no entry in `names`.
        bus.DeclareSignal<Facebook::FacebookIdReceived>();
        connections.push_back(bus.Subscribe<Bowfolk::TechnicalStepStart>(
            [this](const Bowfolk::TechnicalStepStart& s) { names.push_back(s.StepName); }));
        connections.push_back(bus.Subscribe<Bowfolk::TechnicalStepFinish>(
            [this](const Bowfolk::TechnicalStepFinish& s) { names.push_back(s.StepName); }));
        // This signal is recorded under a fixed text among the step names, which lets one list
        // show that it falls between facebook_start and facebook_finish.
        connections.push_back(bus.Subscribe<Facebook::FacebookInitialized>(
            [this](const Facebook::FacebookInitialized&) { names.push_back("FacebookInitialized"); }));
    }
    std::vector<std::string> names;
    // Declared after `names`, so the connections are destroyed before the vector their handlers
    // write to.
    std::vector<Engine::Connection> connections;
};

// Reports itself as activated from a chosen frame on, whenever Activate() was called; a negative
// frame means never.
class SlowAppMetrica final : public Platform::IAppMetrica {
public:
    explicit SlowAppMetrica(int64_t activatesAtFrame, Engine::World& world)
        : at_(activatesAtFrame), world_(world) {}
    void Activate(const Platform::AppMetricaConfig& config) override { apiKey = config.apiKey; }
    bool IsActivated() override { return at_ >= 0 && world_.time().frameCount() >= at_; }
    std::string LibraryVersion() const override { return "9.9"; }
    void ReportEvent(const std::string&) override {}
    void ReportEvent(const std::string&, const std::string&) override {}
    void SendEventsBuffer() override {}
    std::string apiKey;

private:
    int64_t at_;
    Engine::World& world_;
};

struct BoundCase {
    const char* name;
    int64_t activatesAtFrame;  // -1: never
    int framesUntilDone;       // frames (one second of the fake clock each) until Prepare completes
    size_t errors;
    std::vector<std::string> steps;
};

TEST(AppMetricaInitializer, TheWaitForActivationEndsAfterTenSecondsOfRealTimeWithOneErrorAndNoFinish) {
    // With activation at frame 2 the task is done after 3 steps. Without activation it takes 11
    // steps, which is 11 fake seconds and so just past the ten-second bound.
    const BoundCase cases[] = {
        {"activates at frame 2", 2, 3, 0, {"appmetrica_start", "appmetrica_finish"}},
        {"never activates", -1, 11, 1, {"appmetrica_start"}},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World world;
        Engine::DiContainer container;
        Steps steps(container.signalBus());
        double seconds = 0.0;  // the fake real-time clock: one second a frame
        // The deleter does nothing because the world is a local variable; an ordinary shared_ptr
        // would try to delete an object on the stack.
        container.Bind<Engine::World>().FromInstance(
            std::shared_ptr<Engine::World>(&world, [](Engine::World*) {}));
        container.Bind<AppMetrica::Settings::AppMetricaSettings>().FromInstance(
            std::make_shared<AppMetrica::Settings::AppMetricaSettings>());
        container.Bind<Platform::IAppMetrica>().FromInstance(
            std::make_shared<SlowAppMetrica>(c.activatesAtFrame, world));
        AppMetrica::AppMetricaAnalyticsInstaller::Initializer initializer;
        // The clock is a replaceable function. Capturing `seconds` by reference lets the loop
        // below move time forward without any real waiting.
        initializer.RealTime = [&seconds] { return seconds; };
        Engine::Injector injector(container);
        initializer.Inject(injector);
        Engine::LogCapture capture;
        Engine::Task<void> prepared = initializer.Prepare();
        int frames = 0;
        // The cap of 30 frames ends the loop if the wait does not give up by itself; the checks on
        // the task and the frame count then fail instead of the test hanging.
        while (!prepared.IsCompleted() && frames < 30) {
            // Time moves before the step, so code that runs in this frame already sees the new
            // second.
            seconds += 1.0;
            world.Step(1);
            ++frames;
        }
        // Giving up still counts as success for the task. The failed activation shows in the
        // logged error and in the absent finish step.
        EXPECT_TRUE(prepared.IsCompletedSuccessfully());
        EXPECT_EQ(frames, c.framesUntilDone);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), c.errors);
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "Initializing AppMetrica 9.9"));
        EXPECT_EQ(steps.names, c.steps);
    }
}

struct FacebookCase {
    const char* name;
    const char* appId;
    const char* clientToken;
    size_t errors;
    std::vector<std::string> steps;  // after the SDK has had its frame
};

TEST(FacebookInitializer, KeysDecideWhetherTheSdkStartsAndOnlyAStartedSdkFiresItsSignals) {
    // No keys at all is a valid build and stays quiet, while a malformed id or a missing token is
    // one error. In these three rows no step is recorded, not even facebook_start; the last row
    // gets the whole sequence.
    const FacebookCase cases[] = {
        {"a build without keys", "", "", 0, {}},
        {"an app id that is no number", "abc", "token", 1, {}},
        {"no client token", "1234", "", 1, {}},
        {"both keys", "1234", "token", 0, {"facebook_start", "FacebookInitialized", "facebook_finish"}},
    };
    for (const FacebookCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World world;
        Engine::DiContainer container;
        Steps steps(container.signalBus());
        auto settings = std::make_shared<Facebook::FacebookSettings>();
        settings->AppId = c.appId;
        settings->ClientToken = c.clientToken;
        auto sdk = std::make_shared<Platform::FacebookStandIn>(world, Platform::AnalyticsStandInSettings{},
                                                               std::filesystem::path());
        container.Bind<Engine::World>().FromInstance(
            std::shared_ptr<Engine::World>(&world, [](Engine::World*) {}));
        container.Bind<Facebook::FacebookSettings>().FromInstance(settings);
        container.Bind<Platform::IFacebookSdk>().FromInstance(sdk);
        Facebook::FacebookAnalyticsInstaller::Initializer initializer;
        Engine::Injector injector(container);
        initializer.Inject(injector);
        Engine::LogCapture capture;
        Engine::Task<void> prepared = initializer.Prepare();
        for (int frame = 0; frame < 3; ++frame) {
            world.Step(1);
            sdk->Tick();
        }
        EXPECT_TRUE(prepared.IsCompletedSuccessfully());
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), c.errors);
        // No row may warn: a configuration is either accepted quietly or reported as an error.
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u);
        EXPECT_EQ(steps.names, c.steps);
    }
}

// Throws from initSDK() and does nothing elsewhere, so the one error expected below can be traced
// to that call.
class BrokenAppsFlyer final : public Platform::IAppsFlyer {
public:
    void setIsDebug(bool) override {}
    void initSDK(const std::string&, const std::string&, Platform::AppsFlyerConversionListener) override {
        throw std::runtime_error("the SDK is missing its native part");
    }
    void startSDK() override {}
    void sendEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    void logAdRevenue(const Platform::AFAdRevenueData&, const Platform::AFAdRevenueParameters&) override {}
    void updateServerUninstallToken(const std::string&) override {}
    void AFLog(const std::string&, const std::string&) override {}
};

TEST(AppsFlyerInitializer, AFailingSdkIsOneErrorAndThePreparationStillCompletes) {
    Engine::World world;
    Engine::DiContainer container;
    Steps steps(container.signalBus());
    container.Bind<Engine::World>().FromInstance(
        std::shared_ptr<Engine::World>(&world, [](Engine::World*) {}));
    container.Bind<Appsflyer::Settings::AppsFlyerSettings>().FromInstance(
        std::make_shared<Appsflyer::Settings::AppsFlyerSettings>());
    container.Bind<Platform::IAppsFlyer>().FromInstance(std::make_shared<BrokenAppsFlyer>());
    Appsflyer::AppsFlyerAnalyticsInstaller::Initializer initializer;
    Engine::Injector injector(container);
    initializer.Inject(injector);
    Engine::LogCapture capture;
    // The exception has to be caught inside the initializer. Otherwise it would escape here or
    // leave the task failed, and the success check below would not hold.
    Engine::Task<void> prepared = initializer.Prepare();
    world.Step(2);
    EXPECT_TRUE(prepared.IsCompletedSuccessfully()) << "the start-up is not held by a broken SDK";
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    // The start step is announced before the SDK throws, so a start without its finish marks the
    // failed start-up.
    EXPECT_EQ(steps.names, std::vector<std::string>{"appsflyer_start"});
}

}  // namespace
