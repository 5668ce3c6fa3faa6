/*
 * Checks that coroutines can wait for a tween, both as a routine run by a CoroutineHost and as a
 * Task. The two helper coroutines suspend on a tween and write to a log when they resume, so the
 * log shows when and with what result the wait ended. DelayedCall supplies tweens that only take
 * time.
 */
#include "engine/tween/tween_waits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/routines/coroutine_host.h"
#include "engine/tween/tweens.h"
#include "tests/engine/tween/tween_test_helpers.h"

namespace {

using Engine::Task;
using Engine::Tween;
using Engine::World;
namespace Tweens = Engine::Tweens;

// The handle is passed by value, so the coroutine keeps its own copy while suspended. The world
// and the log are pointers and must outlive the wait.
Engine::Routine WaitThenNote(Tween tween, World* world, std::vector<std::string>* log) {
    co_await Engine::WaitForTween(tween);
    log->push_back("resumed at " + std::to_string(world->time().frameCount()));
}

Task<void> AwaitResult(Tween tween, std::vector<std::string>* log) {
    const bool completed = co_await Tweens::AsTask(tween);
    log->push_back(completed ? "completed" : "killed");
}

TEST(TweenWaits, ARoutineWaitsForTheTweenToEnd) {
    World world{TweenTest::TenthSecondFrames()};
    auto* host = world.CreateGameObject("host")->AddComponent<Engine::CoroutineHost>();
    std::vector<std::string> log;
    Tween t = Tweens::DelayedCall(world, 0.3f, [] {});
    host->StartCoroutine(WaitThenNote(t, &world, &log));
    world.Step(3);
    EXPECT_TRUE(log.empty());  // the tween ends in the tween update, after the routines
    world.Step(1);
    // The tween ends during frame 3, when that frame's routines have already run, so the wait is
    // noticed one frame later.
    EXPECT_EQ(log, std::vector<std::string>{"resumed at 4"});
}

TEST(TweenWaits, TheTaskTellsCompletionFromAKill) {
    World world{TweenTest::TenthSecondFrames()};
    std::vector<std::string> log;
    Tween done = Tweens::DelayedCall(world, 0.2f, [] {});
    Tween stopped = Tweens::DelayedCall(world, 0.2f, [] {});
    Task<void> a = AwaitResult(done, &log);
    Task<void> b = AwaitResult(stopped, &log);
    stopped.Kill();
    // No step has run yet: Kill itself resumes the waiting task, before returning.
    EXPECT_EQ(log, std::vector<std::string>{"killed"});
    world.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"killed", "completed"}));
    // A tween already gone answers at once.
    Task<void> c = AwaitResult(stopped, &log);
    // The last entry was "completed" a moment ago, so finding "killed" here proves that the new
    // task has already run to its end without a step.
    EXPECT_EQ(log.back(), "killed");
    EXPECT_TRUE(a.IsCompleted() && b.IsCompleted() && c.IsCompleted());
}

}  // namespace
