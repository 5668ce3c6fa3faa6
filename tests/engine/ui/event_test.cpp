/*
 * Checks what an Event promises while its listeners change it: Invoke walks a snapshot, skips
 * listeners removed meanwhile, and survives a throwing listener or its own destruction. Listeners
 * capture locals by reference, so those must outlive each Invoke.
 */
#include "engine/ui/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/log/log.h"

namespace {

TEST(Event, ListenersRunInOrderOverASnapshot) {
    Engine::Event<int> e;
    std::vector<int> calls;
    // Declared ahead of the listeners because the third one reads it by reference, after
    // AddListener has filled it in.
    Engine::ListenerId second = 0;
    (void)e.AddListener([&](int v) { calls.push_back(v * 10 + 1); });
    second = e.AddListener([&](int v) {
        calls.push_back(v * 10 + 2);
        // Added now: first called by the next Invoke.
        (void)e.AddListener([&](int x) { calls.push_back(x * 10 + 4); });
    });
    (void)e.AddListener([&](int v) {
        calls.push_back(v * 10 + 3);
        e.RemoveListener(second);
    });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 13}));
    calls.clear();
    e.Invoke(2);
    // The second listener was removed during the first Invoke, and the one it added then, 4, now
    // runs last.
    EXPECT_EQ(calls, (std::vector<int>{21, 23, 24}));
    e.RemoveAllListeners();
    calls.clear();
    e.Invoke(3);
    EXPECT_TRUE(calls.empty());
}

TEST(Event, ARemovedListenerIsNotCalledLaterInTheSameInvoke) {
    Engine::Event<> e;
    int late = 0;
    Engine::ListenerId lateId = 0;
    (void)e.AddListener([&] { e.RemoveListener(lateId); });
    lateId = e.AddListener([&] { ++late; });
    e.Invoke();
    EXPECT_EQ(late, 0);
}

TEST(Event, ScopedListenersLeaveWithTheirOwnerAndMayOutliveTheEvent) {
    int calls = 0;
    // Declared outside the block so that it is destroyed after the event it listened to.
    Engine::ScopedListener outlives;
    {
        Engine::Event<> e;
        {
            Engine::ScopedListener s = e.Subscribe([&] { ++calls; });
            e.Invoke();
        }
        e.Invoke();
        EXPECT_EQ(calls, 1);
        outlives = e.Subscribe([&] { ++calls; });
        EXPECT_EQ(e.listenerCount(), 1u);
    }
    outlives.Reset();  // the event is gone; nothing to do
    SUCCEED();
}

TEST(Event, AThrowingListenerIsLoggedAndTheOthersRun) {
    Engine::LogCapture log;
    Engine::Event<> e;
    int after = 0;
    (void)e.AddListener([] { throw std::runtime_error("boom"); });
    (void)e.AddListener([&] { ++after; });
    e.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Event] A listener threw: boom"));
}

TEST(Event, AListenerMayDestroyTheEventsOwner) {
    auto owner = std::make_unique<Engine::Event<>>();
    int calls = 0;
    (void)owner->AddListener([&] { owner.reset(); });
    (void)owner->AddListener([&] { ++calls; });
    // The first listener destroys the event in mid-call; the second still runs, so Invoke may not
    // rely on the event's members after a listener returns.
    owner->Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, 1);
}

}  // namespace
