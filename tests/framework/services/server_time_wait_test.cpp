/*
 * Tests a wait that ends when the server time arrives or when a time limit runs out, whichever is
 * first. The scripted service decides when the answer comes, and the world's frames move the limit
 * along. Counting routines and event handlers shows that neither way out leaves anything behind.
 */
#include "framework/services/server_time_wait.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/routines/routine_scheduler.h"
#include "framework/services/coroutine_provider.h"
#include "tests/framework/services/scripted_time_service.h"

namespace Thornvale::Time {
namespace {

using Testing::ScriptedTimeService;

struct ServerTimeWaitTest : ::testing::Test {
    Engine::World world;
    Utils::CoroutineProvider* provider =
        world.CreateGameObject("CoroutineProvider")->AddComponent<Utils::CoroutineProvider>();
    ScriptedTimeService service;

    size_t Routines() {
        return world.GetOrCreateSystem<Engine::RoutineScheduler>().RunningCountOn(*provider);
    }
};

TEST_F(ServerTimeWaitTest, GoesOnAtOnceWhenOffOrAlreadyKnown) {
    service.enabled = false;
    EXPECT_TRUE(WaitUntilServerTimeIsReady(service, *provider, 1.0f).IsCompletedSuccessfully());
    service.enabled = true;
    service.synchronised = true;
    EXPECT_TRUE(WaitUntilServerTimeIsReady(service, *provider, 1.0f).IsCompletedSuccessfully());
    EXPECT_EQ(Routines(), 0u);
}

TEST_F(ServerTimeWaitTest, WithoutAnAnswerGoesOnAfterTheWaitInRealTime) {
    world.time().SetTimeScale(0.0f);  // real time, not game time
    auto wait = WaitUntilServerTimeIsReady(service, *provider, 1.0f);
    // 59 frames are just short of one second. The two that follow pass it with a frame to spare
    // for rounding.
    world.Step(59);
    EXPECT_FALSE(wait.IsCompleted());
    world.Step(2);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(service.retrieved.handlerCount(), 0u);
    service.Synchronise();  // a late answer is harmless
}

TEST_F(ServerTimeWaitTest, TheFirstServerTimeEndsTheWaitEarly) {
    auto wait = WaitUntilServerTimeIsReady(service, *provider, 1.0f);
    world.Step(10);
    EXPECT_EQ(Routines(), 1u);
    service.Synchronise();
    // Completion happens inside Synchronise, with no further frame.
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(Routines(), 0u);
    EXPECT_EQ(service.retrieved.handlerCount(), 0u);
    // Two more seconds carry the world past the original limit, which must not complete the
    // finished wait again.
    world.Step(120);
}

}  // namespace
}  // namespace Thornvale::Time
