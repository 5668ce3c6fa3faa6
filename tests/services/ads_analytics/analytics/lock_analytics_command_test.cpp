/*
 * Checks that a command sequence which unlocks analytics holds back its next step until the events
 * queued under the lock have gone out. The rig binds the Go signal to the unlock command followed
 * by a Done signal, and notes the frame at which Done arrives. The test locks, queues events,
 * fires Go and steps the world, with the analytics waiting one frame per queued event.
 */
#include "services/ads_analytics/analytics/lock_analytics_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/routines/tasks.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/commands/signal_wrapper.h"
#include "services/ads_analytics/analytics/analytics.h"

namespace {

using namespace Thornvale::Analytics;

struct Go {};
struct Done {};

// Notes the event name in each overload and drops the parameters, since the test needs just the
// number of events sent.
class CountingPlatform final : public IAnalyticsPlatform {
public:
    std::vector<std::string> Tags() override { return {"am"}; }
    void TrackGameEvent(const std::string& eventName) override { names.push_back(eventName); }
    void TrackGameEvent(const std::string& eventName, const std::string&, int32_t) override {
        names.push_back(eventName);
    }
    void TrackGameEvent(const std::string& eventName, const std::string&, const std::string&) override {
        names.push_back(eventName);
    }
    void TrackGameEvent(const std::string& eventName, const ParameterDictionary&) override {
        names.push_back(eventName);
    }
    std::vector<std::string> names;
};

// A sequence "lock, then unlock, then Done" around what the test tracks in between.
struct SequenceRig {
    // Go runs the unlock and then Done; the lock is not part of the binding, so the test has to
    // run it first.
    SequenceRig() {
        analytics = std::make_shared<Analytics>(
            std::vector<std::shared_ptr<IAnalyticsPlatform>>{platform},
            [this](Engine::CancellationToken token) { return Engine::Tasks::NextFrame(world, token); });
        container.Bind<IAnalytics>().FromInstance(analytics);
        container.signalBus().DeclareSignal<Go>();
        container.signalBus().DeclareSignal<Done>();
        Thornvale::Core::BindSignalToCommand<Go>(container)
            .To<Flow::UnlockAnalyticsCommand>()
            .To<Thornvale::Core::SignalWrapper<Done>>();
        container.CreateEagerInstances();
        done = container.signalBus().Subscribe<Done>(
            [this](const Done&) { doneAtFrame = world.time().frameCount(); });
    }
    // Declared first and so destroyed last: the delay given to the analytics refers to this world
    // through the rig.
    Engine::World world;
    Engine::DiContainer container;
    std::shared_ptr<CountingPlatform> platform = std::make_shared<CountingPlatform>();
    std::shared_ptr<Analytics> analytics;
    Engine::Connection done;
    // Stays -1 until Done arrives, which is also what keeps the stepping loop going.
    int64_t doneAtFrame = -1;
};

TEST(UnlockAnalyticsCommand, TheSequenceGoesOnOnlyOnceEveryQueuedEventHasBeenSent) {
    // (events queued while locked, frame the sequence goes on at)
    const std::pair<int, int64_t> cases[] = {{0, 0}, {1, 1}, {3, 3}};
    for (const auto& [queued, frame] : cases) {
        SCOPED_TRACE(queued);
        SequenceRig rig;
        Flow::LockAnalyticsCommand lock;
        lock.Analytics = rig.analytics;
        (void)lock.ExecuteAsync();
        // Checked with no frame in between: the lock must hold as soon as the command has been
        // called.
        EXPECT_TRUE(rig.analytics->locked());
        for (int i = 0; i < queued; ++i) rig.analytics->TrackGameEvent("e" + std::to_string(i));
        rig.container.signalBus().Fire(Go{});
        // With nothing queued, Done arrives inside Fire and no frame is stepped; three events take
        // three frames. The bound of five ends the loop if Done never comes.
        for (int i = 0; i < 5 && rig.doneAtFrame < 0; ++i) rig.world.Step(1);
        EXPECT_EQ(rig.doneAtFrame, frame);
        EXPECT_EQ(rig.platform->names.size(), static_cast<size_t>(queued));
    }
}

}  // namespace
