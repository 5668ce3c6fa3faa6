#include "engine/routines/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/routines/main_thread_queue.h"
#include "engine/routines/task_completion_source.h"

namespace {

using namespace Engine;

// Notes the thread a frame is freed on.
struct ThreadNote {
    std::shared_ptr<std::thread::id> freedOn;
    ~ThreadNote() { *freedOn = std::this_thread::get_id(); }
};

Task<void> Waits(Task<int> input, std::shared_ptr<std::thread::id> freedOn, std::shared_ptr<bool> resumed) {
    ThreadNote note{std::move(freedOn)};
    co_await input;
    *resumed = true;
}

TEST(MainThreadDispatcher, AWorkerCompletingAfterTheWorldClosedItsDispatcherFreesNothingThere) {
    const auto mainThread = std::this_thread::get_id();
    auto freedOn = std::make_shared<std::thread::id>();
    auto resumed = std::make_shared<bool>(false);
    std::promise<void> release;
    std::thread worker;
    Task<void> task;
    {
        World world;
        auto dispatcher = world.GetOrCreateSystem<MainThreadQueue>().dispatcher();
        TaskCompletionSource<int> source;
        task = Waits(source.task(), freedOn, resumed);
        EXPECT_EQ(dispatcher->boundCount(), 1u);
        worker = std::thread([source, go = release.get_future()]() mutable {
            go.wait();
            source.TrySetResult(1);  // the last copy of the source goes here too
        });
    }
    // Closing the world's dispatcher freed the waiting frame, here on the main thread.
    EXPECT_EQ(*freedOn, mainThread);
    release.set_value();
    worker.join();
    EXPECT_EQ(*freedOn, mainThread);
    EXPECT_FALSE(*resumed);
    EXPECT_FALSE(task.IsCompleted());
}

TEST(MainThreadDispatcher, AContinuationDroppedOnAWorkerIsFreedAtTheNextDrain) {
    World world;
    auto dispatcher = world.GetOrCreateSystem<MainThreadQueue>().dispatcher();
    auto freedOn = std::make_shared<std::thread::id>();
    auto resumed = std::make_shared<bool>(false);
    Task<void> task;
    std::thread worker;
    {
        TaskCompletionSource<int> source;
        task = Waits(source.task(), freedOn, resumed);
        // The worker lets go of the last copy without completing it: the awaiter is abandoned.
        worker = std::thread([s = std::move(source)]() mutable { s = TaskCompletionSource<int>(); });
    }
    worker.join();
    EXPECT_EQ(*freedOn, std::thread::id());  // handed back, not freed on the worker
    world.Step(1);
    EXPECT_EQ(*freedOn, std::this_thread::get_id());
    EXPECT_FALSE(*resumed);
    EXPECT_EQ(dispatcher->boundCount(), 0u);
}

}  // namespace
