/*
 * Drives tasks by completing TaskCompletionSource objects by hand, then checks when the awaiting
 * coroutine resumes, on which thread, and what becomes of results, faults and abandoned frames. A
 * task body runs at once up to its first pending await. Completing the source on the awaiting
 * thread resumes the body inside the TrySet call, while completing it from another thread leaves
 * the resumption to the next Step. Faults that nobody observes go to the error log, unless the
 * main thread queue has been given a handler. Sources are shared handles: a copy completes the
 * same task.
 */
#include "engine/routines/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/coroutine_host.h"
#include "engine/routines/main_thread_queue.h"
#include "engine/routines/task_completion_source.h"
#include "tests/engine/routines/routine_test_support.h"

namespace {

using namespace Engine;
using Log = Engine::Testing::Journal;

using Recorder = Engine::Testing::UpdateRecorder;

// The destructor's write is how a test sees that a suspended coroutine was destroyed without being
// resumed.
struct FrameGuard {
    bool* freed;
    ~FrameGuard() { *freed = true; }
};

// The two journal lines bracket the await, so their place among the test's own lines shows when
// the body resumed.
Task<int> AddOne(Task<int> input, Log* log) {
    log->push_back("body begins");
    const int value = co_await input;
    log->push_back("resumed with " + std::to_string(value));
    co_return value + 1;
}

TEST(Task, BodyRunsEagerlyAndAMainThreadCompletionResumesInline) {
    World world;
    world.GetOrCreateSystem<MainThreadQueue>();
    Log log;
    TaskCompletionSource<int> source;
    Task<int> task = AddOne(source.task(), &log);
    EXPECT_EQ(log, (Log{"body begins"}));
    EXPECT_FALSE(task.IsCompleted());

    log.push_back("before set");
    EXPECT_TRUE(source.TrySetResult(41));
    log.push_back("after set");
    // The resumed line lies between the test's two markers, so the awaiter ran inside
    // TrySetResult, and 41 + 1 is ready without a Step.
    EXPECT_EQ(log, (Log{"body begins", "before set", "resumed with 41", "after set"}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 42);

    // Awaiting a completed task goes straight through, in the same call.
    Task<int> chained = AddOne(task, &log);
    // Adds 1 to the 42 of the finished task; no frame has to run.
    EXPECT_EQ(chained.Result(), 43);
}

TEST(Task, ACompletionFromAnotherThreadResumesInPhaseFour) {
    World world;
    world.GetOrCreateSystem<MainThreadQueue>();
    Log log;
    world.CreateGameObject("Recorder")->AddComponent<Recorder>()->log = &log;
    TaskCompletionSource<int> source;
    Task<int> task = AddOne(source.task(), &log);
    const auto mainThread = std::this_thread::get_id();
    // The thread gets its own copy of the source, which completes the same task that the test's
    // copy hands out.
    std::thread other([source]() mutable { source.TrySetResult(7); });
    // Joining first means that the checks below cannot race with the completion.
    other.join();
    EXPECT_TRUE(source.task().IsCompleted());  // the state is set at once...
    EXPECT_FALSE(task.IsCompleted());          // ...the awaiter waits for the main thread
    EXPECT_EQ(log, (Log{"body begins"}));
    world.Step(1);
    // The resumption follows the Update of frame 1, so it came from the Step on this thread and
    // not from the worker.
    EXPECT_EQ(log, (Log{"body begins", "update 1", "resumed with 7"}));
    EXPECT_EQ(task.Result(), 8);
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
}

TEST(TaskCompletionSource, CompletesOnceWhicheverWayComesFirst) {
    enum class Way { Result, Exception, Canceled };
    // Tries one way of completing the source and returns whether it took effect.
    const auto set = [](TaskCompletionSource<int>& s, Way way) {
        switch (way) {
            case Way::Result:
                return s.TrySetResult(5);
            case Way::Exception:
                return s.TrySetException(std::make_exception_ptr(std::runtime_error("bad")));
            case Way::Canceled:
                return s.TrySetCanceled();
        }
        return false;
    };
    for (Way first : {Way::Result, Way::Exception, Way::Canceled}) {
        SCOPED_TRACE(static_cast<int>(first));
        TaskCompletionSource<int> source;
        Task<int> task = source.task();
        EXPECT_THROW((void)task.Result(), std::logic_error);  // pending: never blocks
        EXPECT_TRUE(set(source, first));
        // Repeating the first way is refused as well, and the state checks below show that none of
        // the three late attempts changed the outcome.
        for (Way later : {Way::Result, Way::Exception, Way::Canceled}) EXPECT_FALSE(set(source, later));
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.IsCompletedSuccessfully(), first == Way::Result);
        EXPECT_EQ(task.IsFaulted(), first == Way::Exception);
        EXPECT_EQ(task.IsCanceled(), first == Way::Canceled);
        switch (first) {
            case Way::Result:
                EXPECT_EQ(task.Result(), 5);
                break;
            case Way::Exception:
                EXPECT_THROW((void)task.Result(), std::runtime_error);
                break;
            case Way::Canceled:
                EXPECT_THROW((void)task.Result(), OperationCanceled);
                break;
        }
    }
}

// The co_return is never reached, but it makes this function a coroutine. Without it, the
// exception would fly out of the call instead of being stored in the returned task.
Task<void> Fails(const char* message) {
    throw std::runtime_error(message);
    co_return;
}

// Faults only once the gate completes, so a test can choose the moment.
Task<void> FailsAfter(Task<void> gate, const char* message) {
    co_await gate;
    throw std::runtime_error(message);
}

// Throwing OperationCanceled ends the task as canceled, not faulted, so it is not reported as an
// unobserved exception.
Task<void> CancelsItself() {
    throw OperationCanceled();
    co_return;
}

// The await rethrows the inner task's exception, and that counts as observing it.
Task<void> Catches(Task<void> inner, Log* log) {
    try {
        co_await inner;
    } catch (const std::runtime_error& e) {
        log->push_back(std::string("caught ") + e.what());
    }
}

TEST(Task, FaultsNobodyObservedAreReported) {
    World world;
    world.GetOrCreateSystem<MainThreadQueue>();
    LogCapture capture;
    { Task<void> dropped = Fails("dropped"); }
    // The braces above end the only handle's life before this check, because a dropped task is
    // reported when its handle goes.
    EXPECT_EQ(capture.Lines(LogLevel::Error), (Log{"[Tasks] Unobserved task exception: dropped"}));

    // Awaited, read, or canceled: nothing to report.
    Log log;
    { Task<void> awaited = Catches(Fails("awaited"), &log); }
    { EXPECT_NE(Fails("read").Exception(), nullptr); }
    {
        Task<void> canceled = CancelsItself();
        EXPECT_TRUE(canceled.IsCanceled());
        EXPECT_FALSE(canceled.IsFaulted());
    }
    EXPECT_EQ(log, (Log{"caught awaited"}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);

    // Forget reports when the fault happens, even while a handle still exists.
    TaskCompletionSource<void> gate;
    Task<void> forgotten = FailsAfter(gate.task(), "forgotten");
    forgotten.Forget();
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    // Resumes the body at once, which throws inside this call. The count goes from 1 to 2 although
    // the handle is still in scope.
    gate.TrySetResult();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Tasks] Unobserved task exception: forgotten"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);

    // Tests can take the reports instead.
    std::vector<std::string> reported;
    // The handler takes the place of the log line: the next fault lands in the vector and the
    // error count stays at 2.
    world.GetOrCreateSystem<MainThreadQueue>().SetUnobservedExceptionHandler(
        [&](std::exception_ptr e) { reported.push_back(DescribeException(e)); });
    { (void)Fails("handled"); }
    EXPECT_EQ(reported, (std::vector<std::string>{"handled"}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

Task<void> HoldsGuard(Task<void> gate, bool* freed) {
    FrameGuard guard{freed};
    co_await gate;
}

Task<void> AwaitsTask(Task<void> inner, bool* freed) {
    FrameGuard guard{freed};
    co_await inner;
}

TEST(Task, ASourceDroppedUnsetAbandonsTheChainWaitingOnIt) {
    bool innerFreed = false, outerFreed = false;
    // Declared outside the block so that this handle outlives the source, and can be asked
    // afterwards whether the task ever completed.
    Task<void> outer;
    {
        TaskCompletionSource<void> source;
        // Builds a chain: the outer body waits for the inner one, which waits for the source. Only
        // the source can set it moving, so when it is dropped unset both frames are freed, even
        // though a handle to the outer task remains.
        outer = AwaitsTask(HoldsGuard(source.task(), &innerFreed), &outerFreed);
        EXPECT_FALSE(innerFreed);
    }
    // Nothing can complete them any more: their frames are freed, nothing resumes.
    EXPECT_TRUE(innerFreed);
    EXPECT_TRUE(outerFreed);
    EXPECT_FALSE(outer.IsCompleted());
}

// The await either yields the value or rethrows the task's exception within the routine.
Routine AwaitInRoutine(World* world, Task<int> task, Log* log) {
    try {
        const int value = co_await task;
        log->push_back("got " + std::to_string(value) + " at " + std::to_string(world->time().frameCount()));
    } catch (const std::runtime_error& e) {
        log->push_back(std::string("caught ") + e.what());
    }
}

TEST(Task, RoutinesAwaitTasksAndStoppedOnesStayStopped) {
    World world;
    auto* host = world.CreateGameObject("Host")->AddComponent<CoroutineHost>();
    Log log;
    TaskCompletionSource<int> ok, bad, late;
    host->StartCoroutine(AwaitInRoutine(&world, ok.task(), &log));
    host->StartCoroutine(AwaitInRoutine(&world, bad.task(), &log));
    Coroutine stopped = host->StartCoroutine(AwaitInRoutine(&world, late.task(), &log));
    world.Step(2);
    // The frame count is still 2 after the Steps, hence "got 3 at 2".
    ok.TrySetResult(3);  // inline, between frames
    bad.TrySetException(std::make_exception_ptr(std::runtime_error("broken")));
    // Stopped before its task completes, so the value 4 finds no one to resume and leaves no line.
    StopCoroutine(stopped);
    late.TrySetResult(4);
    world.Step(2);
    EXPECT_EQ(log, (Log{"got 3 at 2", "caught broken"}));
    EXPECT_EQ(host->runningCount(), 0u);
}

// Notes the thread a frame is freed on.
struct ThreadNote {
    // A default id means that the frame has not been freed yet. The pointer is shared so that the
    // test can still read the id once the frame is gone.
    std::shared_ptr<std::thread::id> freedOn;
    ~ThreadNote() { *freedOn = std::this_thread::get_id(); }
};

Task<void> NotesItsThread(Task<int> input, std::shared_ptr<std::thread::id> freedOn, Log* log) {
    ThreadNote note{std::move(freedOn)};
    const int value = co_await input;
    log->push_back("resumed with " + std::to_string(value));
}

TEST(Task, ACompletionFromAnotherThreadWithNoDispatcherToGoBackToIsRefused) {
    ASSERT_EQ(MainThreadDispatcher::Current(), nullptr);  // no world on this thread
    LogCapture capture;
    Log log;
    auto freedOn = std::make_shared<std::thread::id>();
    TaskCompletionSource<int> source;
    Task<void> task = NotesItsThread(source.task(), freedOn, &log);
    std::thread worker([source]() mutable { source.TrySetResult(1); });
    worker.join();
    // The body neither ran on the worker nor was freed there.
    EXPECT_TRUE(log.empty());
    // The worker's completion reaches the source, but this task depends on its body resuming, so
    // it stays pending.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(*freedOn, std::thread::id());
    EXPECT_EQ(capture.Lines(LogLevel::Error),
              (Log{"[Tasks] A task was completed on another thread than the one awaiting it, which has no "
                   "main-thread dispatcher: the awaiter is not resumed"}));
    // Frees the frame that the worker handed back, on the thread that was awaiting. The id changes
    // from the default to this thread's, while the empty journal shows that the body was destroyed
    // and not resumed.
    MainThreadDispatcher::ThreadFallback()->ReleaseHandedBack();
    EXPECT_EQ(*freedOn, std::this_thread::get_id());
    EXPECT_TRUE(log.empty());
}

}  // namespace
