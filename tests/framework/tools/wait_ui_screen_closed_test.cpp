/*
 * Checks a coroutine wait that ends when a screen raises its closed event. The event only marks
 * the wait as done; the coroutine itself goes on when the world next steps.
 */
#include "framework/tools/wait_ui_screen_closed.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/routines/coroutine_host.h"
#include "engine/routines/routine.h"

namespace {

using Thornvale::Bowfolk::Utilities::WaitUIScreenClosed;

// Stands in for a screen: all the wait needs is its closed event.
struct FakeScreen {
    Engine::Event<> closed;
    Engine::Event<>& OnClosed() { return closed; }
};

// Holds plain pointers across the wait, so screen, counter and world must live until it has
// resumed.
Engine::Routine AfterClose(FakeScreen* screen, int* resumedFrame, Engine::World* world) {
    co_await WaitUIScreenClosed(screen);
    *resumedFrame = static_cast<int>(world->time().frameCount());
}

TEST(WaitUIScreenClosed, ResumesInTheFrameAfterTheScreenClosed) {
    Engine::World world;
    auto* host = world.CreateGameObject("Host")->AddComponent<Engine::CoroutineHost>();
    FakeScreen screen;
    int resumed = -1;
    (void)host->StartCoroutine(AfterClose(&screen, &resumed, &world));
    world.Step(5);
    // Still -1 after five frames: time alone does not end the wait.
    EXPECT_EQ(resumed, -1);
    screen.closed.Invoke();
    // Read before the next step, so the resumed frame is exactly one later.
    const int closedAt = static_cast<int>(world.time().frameCount());
    world.Step(1);
    EXPECT_EQ(resumed, closedAt + 1);
}

TEST(WaitUIScreenClosed, WithoutAScreenThereIsNothingToWaitFor) {
    // No screen, or a null one, counts as finished from the start, so a coroutine would not hang
    // on it.
    EXPECT_FALSE(WaitUIScreenClosed().keepWaiting());
    EXPECT_FALSE(WaitUIScreenClosed(static_cast<FakeScreen*>(nullptr)).keepWaiting());
    FakeScreen screen;
    WaitUIScreenClosed wait(&screen);
    EXPECT_TRUE(wait.keepWaiting());
    screen.closed.Invoke();
    EXPECT_TRUE(wait.closed());
}

}  // namespace
