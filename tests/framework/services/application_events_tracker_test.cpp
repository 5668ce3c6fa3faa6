/*
 * Sends pause, focus and quit through a world and checks what an ApplicationEventsTracker
 * component passes on to its subscribers. A subscription lasts as long as the handle returned for
 * it, so the tests keep handles in locals and drop some early. The tracker also remembers focus as
 * a state, which can be read without subscribing.
 */
#include "framework/services/application_events_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace Thornvale::Utils {
namespace {

using Heard = std::vector<std::string>;

struct ApplicationEventsTrackerTest : ::testing::Test {
    Engine::World world;
    // The initializer uses world, so world has to be declared before this member.
    ApplicationEventsTracker* component =
        world.CreateGameObject("ApplicationEventsTracker")->AddComponent<ApplicationEventsTracker>();
    // The tests subscribe and read through the interface, while events enter through the world.
    IApplicationEventsTracker& tracker = *component;
    Heard heard;
};

TEST_F(ApplicationEventsTrackerTest, ForwardsPauseFocusAndQuitFromTheEngine) {
    auto pause = tracker.SubscribeApplicationPause(
        [&](bool paused) { heard.push_back(paused ? "paused" : "resumed"); });
    auto focus =
        tracker.SubscribeApplicationFocus([&](bool has) { heard.push_back(has ? "focus" : "no focus"); });
    auto quit = tracker.SubscribeApplicationQuitting([&] { heard.push_back("quitting"); });
    world.SendApplicationPause(true);
    world.SendApplicationFocus(false);
    world.SendApplicationPause(false);
    world.SendApplicationFocus(true);
    world.SendApplicationQuit();
    // Pause and focus are interleaved above, so this one list also shows that the two events don't
    // trigger each other.
    EXPECT_EQ(heard, (Heard{"paused", "no focus", "resumed", "focus", "quitting"}));
}

TEST_F(ApplicationEventsTrackerTest, RemembersTheLastFocusItWasToldAndStartsFocused) {
    EXPECT_TRUE(tracker.IsFocused());
    world.SendApplicationFocus(false);
    EXPECT_FALSE(tracker.IsFocused());
    world.SendApplicationPause(false);
    EXPECT_FALSE(tracker.IsFocused()) << "resuming is not focusing";
    world.SendApplicationFocus(true);
    EXPECT_TRUE(tracker.IsFocused());

    world.SendApplicationFocus(false);
    // This component is created after the focus was lost and gets no event of its own, so it must
    // take its starting state from the world instead of assuming focus.
    auto* late = world.CreateGameObject("Late")->AddComponent<ApplicationEventsTracker>();
    EXPECT_FALSE(late->IsFocused()) << "a focus lost before the tracker existed still counts";
}

TEST_F(ApplicationEventsTrackerTest, AnUnsubscribedHandlerIsNotCalled) {
    auto first = tracker.SubscribeApplicationPause(
        [&](bool paused) { heard.push_back(paused ? "first paused" : "first resumed"); });
    auto second = tracker.SubscribeApplicationPause(
        [&](bool paused) { heard.push_back(paused ? "second paused" : "second resumed"); });
    // Ends only the first subscription; the second handler for the same event must go on hearing
    // both pause and resume.
    first.Reset();
    world.SendApplicationPause(true);
    {
        // The handle dies with the inner block, before the quit is sent, so going out of scope has
        // to unsubscribe just as Reset does.
        auto scoped = tracker.SubscribeApplicationQuitting([&] { heard.push_back("scoped quitting"); });
    }
    world.SendApplicationQuit();
    world.SendApplicationPause(false);
    EXPECT_EQ(heard, (Heard{"second paused", "second resumed"}));
}

TEST_F(ApplicationEventsTrackerTest, WithoutSubscribersNothingHappens) {
    world.SendApplicationPause(true);
    world.SendApplicationFocus(true);
    world.SendApplicationQuit();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace Thornvale::Utils
