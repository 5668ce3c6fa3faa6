/*
 * Tests the signal bus: a signal type is declared, handlers subscribe to it, and a fire calls them
 * in subscription order before it returns. Subscribing hands back a Connection that owns the
 * subscription, so resetting or destroying it unsubscribes. The tests mostly collect strings in a
 * vector and compare the whole sequence, which checks order and absence together. They cover
 * changes made while a fire is running, child buses that pass signals up to a parent, failing
 * handlers, and signals that also reach the subscribers of their marker bases.
 */
#include "engine/di/signal_bus.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/di_container.h"
#include "engine/log/log.h"

namespace SignalBusTest {

using Engine::Connection;
using Engine::LogLevel;
using Engine::SignalBus;

// The default level is what handlers see when Fire is called without a value, hence "first 0" in
// the first test.
struct LevelStarted {
    int level = 0;
};
struct LevelWon {};
struct Undeclared {};

TEST(SignalBus, DeliversSynchronouslyInSubscriptionOrderUntilTheSubscriptionGoes) {
    SignalBus bus;
    bus.DeclareSignal<LevelStarted>();
    std::vector<std::string> seen;
    auto first = bus.Subscribe<LevelStarted>(
        [&](const LevelStarted& s) { seen.push_back("first " + std::to_string(s.level)); });
    auto second = bus.Subscribe<LevelStarted>([&] { seen.push_back("second"); });
    // The untyped form passes the signal as a bare pointer, so the cast in the handler must name
    // the same type as the typeid.
    auto erased = bus.Subscribe(typeid(LevelStarted), [&](const void* s) {
        seen.push_back("erased " + std::to_string(static_cast<const LevelStarted*>(s)->level));
    });
    bus.Fire(LevelStarted{4});
    EXPECT_EQ(seen, (std::vector<std::string>{"first 4", "second", "erased 4"}));

    seen.clear();
    second.Reset();
    {
        // Moving hands the subscription over and leaves first disconnected. The fire inside the
        // block still reaches it through moved, which ends it at the closing brace, so the fire
        // after the block adds only "erased 0".
        Connection moved = std::move(first);
        EXPECT_FALSE(first.connected());
        EXPECT_TRUE(moved.connected());
        bus.Fire<LevelStarted>();
    }
    bus.Fire<LevelStarted>();
    EXPECT_EQ(seen, (std::vector<std::string>{"first 0", "erased 0", "erased 0"}));
    EXPECT_EQ(bus.SubscriberCount(typeid(LevelStarted)), 1u);
}

TEST(SignalBus, RemovalsDuringAFireSkipThoseNotYetCalledAndAdditionsWaitForTheNextFire) {
    SignalBus bus;
    bus.DeclareSignal<LevelWon>();
    std::vector<std::string> seen;
    Connection self, later, added;
    // When this handler runs, self, later and last are still waiting. Its two resets drop self and
    // later, and added joins too late for this fire, so the result is "a", "last".
    auto a = bus.Subscribe<LevelWon>([&] {
        seen.push_back("a");
        later.Reset();  // not called yet in this fire: skipped
        self.Reset();   // already running: finishes normally
        added = bus.Subscribe<LevelWon>([&] { seen.push_back("added"); });
    });
    self = bus.Subscribe<LevelWon>([&] { seen.push_back("self"); });
    later = bus.Subscribe<LevelWon>([&] { seen.push_back("later"); });
    auto last = bus.Subscribe<LevelWon>([&] { seen.push_back("last"); });
    bus.Fire<LevelWon>();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "last"}));

    seen.clear();
    // With a still subscribed, the next fire would replace added again. Without it, added runs in
    // its place after last, as the newest subscription.
    a.Reset();
    bus.Fire<LevelWon>();
    EXPECT_EQ(seen, (std::vector<std::string>{"last", "added"}));
}

TEST(SignalBus, HandlerMayUnsubscribeItselfAndOthersWhileNestedFiresRun) {
    SignalBus bus;
    bus.DeclareSignal<LevelStarted>();
    bus.DeclareSignal<LevelWon>();
    std::vector<std::string> seen;
    std::optional<Connection> outer;
    outer.emplace(bus.Subscribe<LevelStarted>([&](const LevelStarted& s) {
        seen.push_back("outer " + std::to_string(s.level));
        // Only level 1 fires again, so the nested level 2 does not recurse further.
        if (s.level == 1) {
            bus.Fire(LevelStarted{2});  // the same signal, nested
            bus.Fire<LevelWon>();
            outer.reset();  // destroys this handler's own subscription while it runs
        }
    }));
    auto inner = bus.Subscribe<LevelStarted>(
        [&](const LevelStarted& s) { seen.push_back("inner " + std::to_string(s.level)); });
    auto won = bus.Subscribe<LevelWon>([&] {
        seen.push_back("won");
        inner.Reset();  // removed in the nested fire: the outer fire must not call it afterwards
    });
    // The handler for level 1 first fires level 2, which runs both handlers to the end: "outer 2",
    // "inner 2". LevelWon then removes inner, and outer destroys its own Connection. Back in the
    // first fire inner is gone and must be skipped, so there is no "inner 1".
    bus.Fire(LevelStarted{1});
    EXPECT_EQ(seen, (std::vector<std::string>{"outer 1", "outer 2", "inner 2", "won"}));
    seen.clear();
    bus.Fire(LevelStarted{3});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(bus.SubscriberCount(typeid(LevelStarted)), 0u);
}

TEST(SignalBus, UndeclaredSignalsAreLoggedErrorsAndDoNothing) {
    SignalBus bus;
    Engine::LogCapture log;
    bus.Fire<Undeclared>();
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[SignalBus] Fired undeclared signal SignalBusTest::Undeclared"));
    // The handler fails the test if it ever runs. The refused subscription must not come alive
    // later, when the signal is declared and fired below.
    auto subscription = bus.Subscribe<Undeclared>([] { FAIL(); });
    EXPECT_FALSE(subscription.connected());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[SignalBus] Subscribed to undeclared signal SignalBusTest::Undeclared"));
    EXPECT_FALSE(bus.IsDeclared<Undeclared>());

    log.Clear();
    EXPECT_FALSE(bus.TryFire<Undeclared>());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "TryFire is the quiet form";
    bus.DeclareSignal<Undeclared>();
    EXPECT_TRUE(bus.TryFire(Undeclared{}));
    bus.DeclareSignal<Undeclared>();
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[SignalBus] Signal SignalBusTest::Undeclared is already declared"));
}

TEST(SignalBus, ChildBusesRouteToTheNearestBusThatDeclaredTheSignal) {
    SignalBus project;
    project.DeclareSignal<LevelStarted>();
    int projectSeen = 0;
    int sceneSeen = 0;
    auto atProject = project.Subscribe<LevelStarted>([&] { ++projectSeen; });
    {
        SignalBus scene(&project);
        // The scene bus has not declared the signal, so this subscription lands on project. Both
        // fires therefore reach both handlers, whichever bus they start from, and each counter
        // ends at 2.
        auto fromScene = scene.Subscribe<LevelStarted>([&] { ++sceneSeen; });
        EXPECT_TRUE(scene.IsDeclared<LevelStarted>());
        project.Fire<LevelStarted>();
        scene.Fire<LevelStarted>();
        EXPECT_EQ(projectSeen, 2);
        EXPECT_EQ(sceneSeen, 2);

        // A child that declares the signal itself keeps its fires to itself.
        SignalBus local(&project);
        local.DeclareSignal<LevelStarted>();
        int localSeen = 0;
        auto atLocal = local.Subscribe<LevelStarted>([&] { ++localSeen; });
        local.Fire<LevelStarted>();
        EXPECT_EQ(localSeen, 1);
        EXPECT_EQ(projectSeen, 2);
    }
    // The scene's subscription lived on the project bus and went with the scene's code.
    EXPECT_EQ(project.SubscriberCount(typeid(LevelStarted)), 1u);
}

TEST(SignalBus, SubscriptionsAndFiresSurviveTheBusGoingAway) {
    auto container = std::make_unique<Engine::DiContainer>();
    SignalBus& bus = container->signalBus();
    bus.DeclareSignal<LevelWon>();
    std::vector<std::string> seen;
    auto disposer = bus.Subscribe<LevelWon>([&] {
        seen.push_back("disposer");
        // From here on bus is a dangling reference, so the rest of the test uses only the
        // connections. The fire under way must not depend on the bus object either, since "after"
        // is still to be called.
        container.reset();  // the bus dies in the middle of its own fire
    });
    auto after = bus.Subscribe<LevelWon>([&] { seen.push_back("after"); });
    bus.Fire<LevelWon>();
    EXPECT_EQ(seen, (std::vector<std::string>{"disposer", "after"}));
    EXPECT_FALSE(after.connected());
    after.Reset();  // unsubscribing from a dead bus is harmless
}

TEST(SignalBus, AFailingSubscriberIsLoggedAndTheOthersStillRun) {
    SignalBus bus;
    bus.DeclareSignal<LevelWon>();
    int calls = 0;
    auto failing = bus.Subscribe<LevelWon>([] { throw std::runtime_error("boom"); });
    auto next = bus.Subscribe<LevelWon>([&] { ++calls; });
    Engine::LogCapture log;
    bus.Fire<LevelWon>();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[SignalBus] A subscriber of SignalBusTest::LevelWon failed: boom"));
}

// Two marker interfaces on one signal, with payload read through the marker; a child bus that
// fires it still reaches the parent's marker subscribers.
struct IEnding {
    float distance = 0.0f;
};
struct IScored {
    int score = 0;
};
// The two bases lie at different addresses inside the object, so the bus has to convert the
// pointer for each marker. Passing the same raw address to both would make one of them read the
// other's field. The order in Markers is also the order of delivery.
struct Completing : IEnding, IScored {
    using Markers = Engine::SignalMarkers<IEnding, IScored>;
    Completing(float d, int s) : IEnding{d}, IScored{s} {}
};
struct Failing : IEnding {
    using Markers = Engine::SignalMarkers<IEnding>;
    explicit Failing(float d) : IEnding{d} {}
};

TEST(SignalBus, ASignalReachesTheSubscribersOfEachMarkerItNamesOnceAfterItsOwn) {
    SignalBus parent;
    parent.DeclareSignal<Completing>();
    parent.DeclareSignal<Failing>();
    parent.DeclareSignal<IEnding>();
    parent.DeclareSignal<IScored>();
    SignalBus child(&parent);
    std::vector<std::string> seen;
    auto own = parent.Subscribe<Completing>([&] { seen.push_back("completing"); });
    auto ending = parent.Subscribe<IEnding>(
        [&](const IEnding& e) { seen.push_back("ending " + std::to_string(static_cast<int>(e.distance))); });
    auto scored = parent.Subscribe<IScored>(
        [&](const IScored& s) { seen.push_back("scored " + std::to_string(s.score)); });

    // The child declares nothing, so the parent delivers: first the signal's own subscriber, then
    // "ending 12" and "scored 7".
    child.Fire(Completing(12.0f, 7));
    parent.Fire(Failing(3.0f));
    EXPECT_TRUE(child.TryFire(Failing(5.0f)));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"completing", "ending 12", "scored 7", "ending 3", "ending 5"}));

    // A marker nobody declared is the bus's error, and the signal's own subscribers still ran.
    SignalBus bare;
    // Failing is declared but its marker IEnding is not, so only the marker step fails, after the
    // signal's own subscriber has been counted.
    bare.DeclareSignal<Failing>();
    int failing = 0;
    auto counted = bare.Subscribe<Failing>([&] { ++failing; });
    Engine::LogCapture log;
    bare.Fire(Failing(1.0f));
    EXPECT_EQ(failing, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SignalBus] Fired undeclared signal SignalBusTest::IEnding"));
}

}  // namespace SignalBusTest
