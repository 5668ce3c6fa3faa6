/*
 * Checks which handlers a scene event calls and in what order, and how a subscription ends: by
 * Reset, by leaving its scope, or after its event is gone.
 */
#include "engine/scene/scene_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(SceneEvent, RunsByOrderThenSubscriptionOverASnapshot) {
    Engine::SceneEvent<int> event;
    std::vector<std::string> calls;
    Engine::SceneSubscription late, first, second, added;
    // Subscribed first but with order 10, so it runs after the handler added next with the default
    // order.
    late = event.Subscribe([&](int v) { calls.push_back("late " + std::to_string(v)); }, 10);
    first = event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        second.Reset();                                                   // leaves before its turn: skipped
        added = event.Subscribe([&](int) { calls.push_back("added"); });  // joins after this firing
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "late 1"}));
    EXPECT_EQ(event.subscriberCount(), 3u);
}

TEST(SceneEvent, SubscriptionsEndWithTheirScopeAndMayOutliveTheEvent) {
    Engine::SceneSubscription outlives;
    int count = 0;
    {
        auto event = std::make_unique<Engine::SceneEvent<>>();
        {
            Engine::SceneSubscription scoped = event->Subscribe([&] { ++count; });
            event->Invoke();
        }
        event->Invoke();
        outlives = event->Subscribe([&] { ++count; });
    }
    // The event is already destroyed when this handle is reset. The count is 1, since the second
    // firing came after scoped had ended and before outlives joined.
    outlives.Reset();
    EXPECT_EQ(count, 1);
}

}  // namespace
