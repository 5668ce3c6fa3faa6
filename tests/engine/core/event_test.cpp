/*
 * Pins down what Event promises when handlers subscribe, disconnect, throw or destroy the event in
 * the middle of a call. Subscribe hands back a Connection that owns the subscription: dropping or
 * disconnecting it removes the handler, which is why the tests keep each one in a variable.
 * Handlers write to a shared list or counter, and the assertions read the order of calls from it.
 * The last tests cover connections tied to a component's life and sets of connections.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace {

using Engine::Connection;
using Engine::Event;

TEST(Event, RunsByOrderThenSubscriptionOverTheHandlersPresentAtTheStart) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the subscriptions because the handlers capture second and added by
    // reference and use them during the call.
    Connection late, first, second, added;
    // Subscribed first but with order 10, so it runs after the handlers that have the default
    // order 0.
    late = event.Subscribe([&](int v) { calls.push_back("late " + std::to_string(v)); }, 10);
    first = event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.Disconnect();                                              // leaves before its turn: skipped
        added = event.Subscribe([&](int) { calls.push_back("added"); });  // first called by the next Invoke
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "late 1"}));
    // late, first and the newly added handler remain; second has gone.
    EXPECT_EQ(event.handlerCount(), 3u);

    calls.clear();
    // Without this the next Invoke would run first again and subscribe another handler.
    first.Disconnect();
    event.Invoke(2);
    // Joined after the earlier Invoke, with order 0: before the order-10 handler.
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "late 2"}));
}

TEST(Event, AHandlerMayDisconnectItselfOrEveryHandlerDuringACall) {
    Event<> event;
    std::vector<std::string> calls;
    Connection self, other;
    self = event.Subscribe([&] {
        calls.push_back("self");
        // Ends the subscription whose handler is running at this moment; the call must still go on
        // to other.
        self.Disconnect();
    });
    other = event.Subscribe([&] { calls.push_back("other"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other", "other"}));
    EXPECT_FALSE(self.connected());

    // Order -1 puts this handler ahead of other, so other is still waiting for its turn when
    // everything is disconnected, and it must not run.
    Connection clearer = event.Subscribe(
        [&] {
            calls.push_back("clearer");
            event.DisconnectAll();
        },
        -1);
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"clearer"}));
    EXPECT_TRUE(event.empty());
    EXPECT_FALSE(other.connected());
}

TEST(Event, NestedInvokesEachSeeTheirOwnStart) {
    Event<int> event;
    std::vector<int> calls;
    Connection joined;
    Connection outer = event.Subscribe([&](int depth) {
        calls.push_back(depth);
        if (depth == 0) {
            // Joins before the nested Invoke starts, yet that Invoke does not call it either,
            // because the outer one is still in progress.
            joined = event.Subscribe([&](int d) { calls.push_back(100 + d); });
            event.Invoke(1);
        }
    });
    event.Invoke(0);
    // The handler added inside the outer call is not called by either Invoke in progress.
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    calls.clear();
    event.Invoke(2);
    // With both calls over, depth 2 reaches the outer handler as 2 and the joined one as 100 + 2.
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
}

TEST(Event, ConnectionsAreSafeWhenTheEventDiesFirst) {
    int calls = 0;
    Connection outlives;
    {
        auto event = std::make_unique<Event<>>();
        {
            // Leaving this block destroys the connection and so unsubscribes, which is why the
            // second Invoke leaves calls at 1.
            Connection scoped = event->Subscribe([&] { ++calls; });
            event->Invoke();
        }
        event->Invoke();
        EXPECT_EQ(calls, 1);
        outlives = event->Subscribe([&] { ++calls; });
        EXPECT_TRUE(outlives.connected());
    }
    // The event was destroyed at the end of the block above, so the connection has to notice that
    // without touching it.
    EXPECT_FALSE(outlives.connected());
    outlives.Disconnect();  // nothing left to leave
    Connection moved = std::move(outlives);
    EXPECT_FALSE(moved.connected());
}

TEST(Event, AHandlerMayDestroyTheEventAndTheRestStillRun) {
    auto owner = std::make_unique<Event<>>();
    int calls = 0;
    // Destroys the event from inside its own Invoke. The handler after it must still run, so the
    // call cannot depend on the event object staying alive.
    Connection a = owner->Subscribe([&] { owner.reset(); });
    Connection b = owner->Subscribe([&] { ++calls; });
    owner->Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(b.connected());
}

TEST(Event, AThrowingHandlerIsLoggedAndTheOthersRun) {
    Engine::LogCapture log;
    Event<> event;
    int after = 0;
    Connection thrower = event.Subscribe([] { throw std::runtime_error("boom"); });
    Connection next = event.Subscribe([&] { ++after; });
    // The exception must not leave Invoke: it would end the test before the second handler is
    // checked.
    event.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Event] A handler threw: boom"));
}

TEST(Event, ADisconnectedHandlersCapturesGoAtOnceAndMayDisconnectMore) {
    Event<> event;
    auto token = std::make_shared<int>(0);
    Connection second = event.Subscribe([] {});
    // The first handler's captures end the second subscription when they die.
    struct EndsOther {
        // Not owned. It points at second, which is declared before first and therefore outlives
        // the handler holding this.
        Connection* other;
        std::shared_ptr<int> token;
        // Runs while first is being disconnected, so the event is asked to remove one handler in
        // the middle of removing another.
        ~EndsOther() {
            if (other) other->Disconnect();
        }
        EndsOther(Connection* o, std::shared_ptr<int> t) : other(o), token(std::move(t)) {}
        EndsOther(const EndsOther& e) : other(e.other), token(e.token) {}
        // Clears the source's pointer, so that the temporaries left over from storing the lambda
        // do not end the second subscription early when they die.
        EndsOther(EndsOther&& e) noexcept
            : other(std::exchange(e.other, nullptr)), token(std::move(e.token)) {}
    };
    Connection first = event.Subscribe([keep = EndsOther(&second, token)] {});
    // One reference is the test's own and the other is in the stored handler, so a count of 1
    // after the disconnect proves the captures were released at once.
    EXPECT_EQ(token.use_count(), 2);
    first.Disconnect();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_FALSE(second.connected());
    EXPECT_TRUE(event.empty());
}

TEST(Event, CopiesStartWithoutHandlers) {
    Event<> original;
    int calls = 0;
    Connection c = original.Subscribe([&] { ++calls; });
    // Only original is connected to the handler; invoking the copy must leave calls at 0.
    Event<> copy(original);
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    original.Invoke();
    EXPECT_EQ(calls, 1);
}

// A component whose handler would touch it: its tied connection must end with it.
class Listener : public Engine::Component {
public:
    void Listen(Event<>& event) {
        // The lambda captures this, so the connection goes into the component's own set and cannot
        // outlive the component.
        connections_.Add(event.Subscribe([this] { ++heard; }));
    }
    int heard = 0;
};

TEST(Event, ConnectionsTiedToAComponentEndWhenItIsDestroyed) {
    Engine::World world;
    Event<> event;
    Engine::GameObject* go = world.CreateGameObject("Listener");
    auto* listener = go->AddComponent<Listener>();
    listener->Listen(event);
    int outside = 0;
    // Ties a handler that does not touch the component, to show that the connection ends with it
    // all the same.
    listener->Tie(event.Subscribe([&] { ++outside; }));
    event.Invoke();
    EXPECT_EQ(listener->heard, 1);
    Engine::Ref<Engine::GameObject> alive(go);
    Engine::Destroy(go);
    // The step carries out the destruction, after which the Ref reads as empty.
    world.Step(1);
    EXPECT_FALSE(alive);
    event.Invoke();  // would be a use after free without the tie
    EXPECT_EQ(event.handlerCount(), 0u);
    EXPECT_EQ(outside, 1);
}

TEST(ConnectionSet, ClearEndsEveryConnectionAndLongLivedSetsDropEndedOnes) {
    Engine::ConnectionSet set;
    Event<> event;
    int calls = 0;
    set.Add(event.Subscribe([&] { ++calls; }));
    // The operator form does the same as Add, so both handlers count in the first Invoke.
    set += event.Subscribe([&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 2);
    set.Clear();
    event.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(event.empty());

    for (int i = 0; i < 1000; ++i) {
        // Dies at the end of each pass, leaving an ended connection in the set.
        Event<> shortLived;
        set.Add(shortLived.Subscribe([] {}));
    }
    // A set that kept ended connections would hold 1000 here. The bound is loose because the set
    // need not drop each one immediately.
    EXPECT_LT(set.size(), 64u);
}

}  // namespace
