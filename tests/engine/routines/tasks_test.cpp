/*
 * Checks the combinators and timed waits that build on tasks. WhenAll and WhenAny are fed from
 * sources completed by hand in a chosen order, so their results need no frames. Delay and
 * NextFrame depend on World::Step, and a small coroutine records the frame in which each one ended
 * or was canceled.
 */
#include "engine/routines/tasks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/main_thread_queue.h"
#include "tests/engine/routines/routine_test_support.h"

namespace {

using namespace Engine;
using Log = Engine::Testing::Journal;

using Recorder = Engine::Testing::UpdateRecorder;

TEST(Tasks, WhenAllGathersResultsInOrderOnceTheLastCompletes) {
    std::vector<TaskCompletionSource<int>> sources(3);
    std::vector<Task<int>> tasks;
    for (auto& s : sources) tasks.push_back(s.task());
    Task<std::vector<int>> all = Tasks::WhenAll(tasks);
    // Completion runs in the order 2, 0, 1, yet the results come out by position in the list: 10,
    // 20, 30.
    sources[2].TrySetResult(30);
    sources[0].TrySetResult(10);
    EXPECT_FALSE(all.IsCompleted());
    sources[1].TrySetResult(20);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), (std::vector<int>{10, 20, 30}));
    // An empty list has nothing to wait for and succeeds at once.
    EXPECT_TRUE(Tasks::WhenAll(std::vector<Task<int>>{}).IsCompletedSuccessfully());
}

TEST(Tasks, WhenAllFaultsWithTheFirstFaultAfterEveryTaskEnded) {
    LogCapture capture;
    {
        std::vector<TaskCompletionSource<void>> sources(3);
        std::vector<Task<void>> tasks;
        for (auto& s : sources) tasks.push_back(s.task());
        Task<void> all = Tasks::WhenAll(tasks);
        sources[2].TrySetException(std::make_exception_ptr(std::runtime_error("third")));
        sources[1].TrySetException(std::make_exception_ptr(std::runtime_error("second")));
        EXPECT_FALSE(all.IsCompleted());
        sources[0].TrySetCanceled();
        ASSERT_TRUE(all.IsFaulted());
        // The first fault means first in the list, not in time: "third" was set earlier, but
        // "second" has the lower index. The cancellation at index 0 does not outrank a fault.
        EXPECT_EQ(DescribeException(all.Exception()), "second");
    }
    // Every fault was taken in by WhenAll, and its own was read.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);

    std::vector<TaskCompletionSource<void>> sources(2);
    Task<void> all = Tasks::WhenAll({sources[0].task(), sources[1].task()});
    sources[0].TrySetCanceled();
    sources[1].TrySetResult();
    // With no fault among them, a single cancellation makes the whole canceled, even though the
    // other task succeeded.
    EXPECT_TRUE(all.IsCanceled());
}

TEST(Tasks, WhenAnyGivesTheIndexOfTheFirstToComplete) {
    std::vector<TaskCompletionSource<int>> sources(3);
    std::vector<Task<int>> tasks;
    for (auto& s : sources) tasks.push_back(s.task());
    Task<size_t> any = Tasks::WhenAny(tasks);
    EXPECT_FALSE(any.IsCompleted());
    sources[2].TrySetCanceled();  // any final state counts
    sources[1].TrySetResult(1);
    // Task 2 ended first, by cancellation, and the later success of task 1 does not change the
    // answer.
    EXPECT_EQ(any.Result(), 2u);

    // Already complete: the lowest index wins at once.
    Task<size_t> again = Tasks::WhenAny(tasks);
    // Tasks 1 and 2 have both ended and 0 is still pending, so the answer is now 1.
    EXPECT_EQ(again.Result(), 1u);
    // With no tasks there is no index to give, so the result is a fault, unlike the empty WhenAll.
    EXPECT_TRUE(Tasks::WhenAny(std::vector<Task<int>>{}).IsFaulted());
}

// The label is taken by value because the coroutine still needs it after the caller's temporary
// string is gone.
Task<void> StampAfter(Task<void> wait, World* world, Log* log, std::string what) {
    try {
        co_await wait;
        log->push_back(what + " " + std::to_string(world->time().frameCount()));
    } catch (const OperationCanceled&) {
        log->push_back(what + " canceled " + std::to_string(world->time().frameCount()));
    }
}

TEST(Tasks, DelaysCountScaledOrRealTimeAndStopWhenCanceled) {
    World world;
    world.time().SetTimeScale(0.5f);
    Log log;
    CancellationTokenSource cancel;
    Task<void> scaled = StampAfter(Tasks::Delay(world, 1.0f), &world, &log, "scaled");
    Task<void> real = StampAfter(Tasks::Delay(world, 1.0f, DelayType::Realtime), &world, &log, "realtime");
    Task<void> canceled =
        StampAfter(Tasks::Delay(world, 1.0f, DelayType::Scaled, cancel.token()), &world, &log, "cancelable");
    world.Step(10);
    cancel.Cancel();  // the awaiter hears it inline
    EXPECT_EQ(log, (Log{"cancelable canceled 10"}));
    // Reaches frame 120. One real second ends at frame 60, while one game second at half scale
    // takes all 120.
    world.Step(110);
    EXPECT_EQ(log, (Log{"cancelable canceled 10", "realtime 60", "scaled 120"}));

    // A token canceled up front: canceled at once, nothing scheduled.
    Task<void> early = Tasks::Delay(world, 1.0f, DelayType::Scaled, cancel.token());
    EXPECT_TRUE(early.IsCanceled());
    // The canceled and the finished delays have left the timers too, or the count would not be 0.
    EXPECT_EQ(world.GetOrCreateSystem<TaskTimers>().pendingCount(), 0u);

    LogCapture capture;
    // A negative delay does not fault: the task succeeds after one frame, and the error log tells
    // of the refusal.
    Task<void> refused = Tasks::Delay(world, -1.0f);
    world.Step(1);
    EXPECT_TRUE(refused.IsCompletedSuccessfully());
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "[Tasks] Delay of -1 seconds refused; waiting one frame instead"));
}

TEST(Tasks, NextFrameResumesInPhaseFourOfTheNextFrame) {
    World world;
    Log log;
    world.CreateGameObject("Recorder")->AddComponent<Recorder>()->log = &log;
    // Asked for before any Step, so the next frame is frame 1, and the continuation lands after
    // that frame's Update.
    Task<void> first = StampAfter(Tasks::NextFrame(world), &world, &log, "continued");
    world.Step(2);
    EXPECT_EQ(log, (Log{"update 1", "continued 1", "update 2"}));
}

}  // namespace
