/*
 * Runs a timed routine through a provider component on a world object and checks when its steps
 * happen, how it is stopped and what ends it. The routine appends the current frame number to a
 * list that the test holds, so one vector comparison proves both order and timing. Nothing moves
 * between calls to Step, apart from the routine's first stretch, which runs while it is being
 * started.
 */
#include "framework/services/coroutine_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/routines/routine_waits.h"

namespace Thornvale::Utils {
namespace {

using Steps = std::vector<std::string>;

// A plain service (no component of its own) that runs a timed routine through the provider.
class Countdown {
public:
    explicit Countdown(ICoroutineProvider& provider) : provider_(provider) {}
    void Begin(Engine::World* world, Steps* steps) { handle_ = provider_.StartCoroutine(Run(world, steps)); }
    void Halt() { provider_.StopCoroutine(handle_); }
    const Engine::Coroutine& handle() const { return handle_; }

private:
    // Static, with its pointers passed by value, so the suspended routine never reaches back into
    // the Countdown; the world and the step list must outlive it.
    static Engine::Routine Run(Engine::World* world, Steps* steps) {
        steps->push_back("start " + std::to_string(world->time().frameCount()));
        co_await Engine::NextFrame{};
        steps->push_back("next frame " + std::to_string(world->time().frameCount()));
        co_await Engine::WaitForSeconds{0.5f};
        steps->push_back("half a second " + std::to_string(world->time().frameCount()));
        co_await Engine::WaitUntil([world] { return world->time().frameCount() >= 40; });
        steps->push_back("until 40 " + std::to_string(world->time().frameCount()));
    }

    ICoroutineProvider& provider_;
    Engine::Coroutine handle_;
};

struct CoroutineProviderTest : ::testing::Test {
    Engine::World world;
    // Declaration order matters here: the host is made from the world, and the provider is added
    // to the host.
    Engine::GameObject* host = world.CreateGameObject("CoroutineProvider");
    CoroutineProvider* provider = host->AddComponent<CoroutineProvider>();
    Steps steps;
};

TEST_F(CoroutineProviderTest, RunsAServicesRoutineLikeAComponentsOwn) {
    Countdown countdown(*provider);
    countdown.Begin(&world, &steps);
    EXPECT_EQ(steps, (Steps{"start 0"}));  // the first step runs inside StartCoroutine
    world.Step(60);
    // Half a second is 30 frames at 60 a second, so the wait begun on frame 1 ends on frame 31.
    EXPECT_EQ(steps, (Steps{"start 0", "next frame 1", "half a second 31", "until 40 40"}));
    EXPECT_FALSE(countdown.handle().IsRunning());
}

TEST_F(CoroutineProviderTest, StopBeforeTheNextStep) {
    Countdown countdown(*provider);
    countdown.Begin(&world, &steps);
    world.Step(1);
    countdown.Halt();
    EXPECT_FALSE(countdown.handle().IsRunning());
    world.Step(60);
    EXPECT_EQ(steps, (Steps{"start 0", "next frame 1"}));
    countdown.Halt();  // an ended handle is ignored
}

TEST_F(CoroutineProviderTest, RoutinesEndWithTheHostObject) {
    Countdown first(*provider), second(*provider);
    first.Begin(&world, &steps);
    second.Begin(&world, &steps);
    EXPECT_EQ(world.GetOrCreateSystem<Engine::RoutineScheduler>().RunningCountOn(*provider), 2u);
    provider->SetEnabled(false);  // disabling the component does not stop them
    world.Step(1);
    // Two routines with two entries each: "start" and "next frame".
    EXPECT_EQ(steps.size(), 4u);
    world.Destroy(host);
    world.Step(60);
    EXPECT_FALSE(first.handle().IsRunning());
    EXPECT_FALSE(second.handle().IsRunning());
    EXPECT_EQ(steps.size(), 4u);
}

}  // namespace
}  // namespace Thornvale::Utils
