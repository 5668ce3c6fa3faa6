#include "engine/routines/worker_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/tasks.h"
#include "tests/engine/routines/routine_test_support.h"

namespace {

using namespace Engine;
using Log = Engine::Testing::Journal;

using Recorder = Engine::Testing::UpdateRecorder;

Task<void> Continue(Task<int> work, World* world, Log* log, std::thread::id mainThread) {
    try {
        const int value = co_await work;
        log->push_back("result " + std::to_string(value) + " in frame " +
                       std::to_string(world->time().frameCount()) +
                       (std::this_thread::get_id() == mainThread ? " on main" : " on a worker"));
    } catch (const std::runtime_error& e) {
        log->push_back(std::string("caught ") + e.what());
    }
}

TEST(WorkerPool, ResultsComeBackOnTheMainThreadInPhaseFour) {
    World world;
    Log log;
    world.CreateGameObject("Recorder")->AddComponent<Recorder>()->log = &log;
    auto& pool = world.GetOrCreateSystem<WorkerPool>();
    EXPECT_GE(pool.threadCount(), 1u);
    const auto mainThread = std::this_thread::get_id();
    std::atomic<bool> ranOnWorker{false};
    Task<void> ok = Continue(pool.Run([&] {
        ranOnWorker = std::this_thread::get_id() != mainThread;
        return 42;
    }),
                             &world, &log, mainThread);
    Task<void> failed =
        Continue(pool.Run([]() -> int { throw std::runtime_error("job failed"); }), &world, &log, mainThread);
    pool.WaitIdle();
    EXPECT_TRUE(ranOnWorker);
    EXPECT_TRUE(log.empty());  // done on the worker, but nothing resumed off the main thread
    world.Step(1);
    EXPECT_EQ(log, (Log{"update 1", "result 42 in frame 1 on main", "caught job failed"}));
}

TEST(WorkerPool, ResultsResumeInTheOrderTheirJobsWereQueued) {
    World world;
    Log log;
    world.CreateGameObject("Recorder")->AddComponent<Recorder>()->log = &log;
    auto& pool = world.GetOrCreateSystem<WorkerPool>();
    if (pool.threadCount() < 2) GTEST_SKIP() << "needs two workers";
    const auto mainThread = std::this_thread::get_id();
    // Each job waits until the one queued after it has finished, so the last job finishes first.
    // Every job needs a worker of its own while it waits.
    const int kJobs = static_cast<int>(std::min(4u, pool.threadCount()));
    std::vector<std::atomic<bool>> finished(kJobs);
    std::vector<Task<void>> continuations;
    for (int i = 0; i < kJobs; ++i) {
        continuations.push_back(Continue(pool.Run([&finished, i, kJobs] {
            if (i + 1 < kJobs) finished[i + 1].wait(false);
            finished[i] = true;
            finished[i].notify_all();
            return i;
        }),
                                         &world, &log, mainThread));
    }
    pool.WaitIdle();
    world.Step(1);
    Log expected{"update 1"};
    for (int i = 0; i < kJobs; ++i) expected.push_back("result " + std::to_string(i) + " in frame 1 on main");
    EXPECT_EQ(log, expected);
}

TEST(WorkerPool, ManyJobsGatherAndAWorldCanGoWithJobsInFlight) {
    World world;
    auto& pool = world.GetOrCreateSystem<WorkerPool>();
    std::vector<Task<int>> jobs;
    for (int i = 1; i <= 100; ++i) jobs.push_back(pool.Run([i] { return i * i; }));
    Task<std::vector<int>> all = Tasks::WhenAll(jobs);
    pool.WaitIdle();
    world.Step(1);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    int sum = 0;
    for (int v : all.Result()) sum += v;
    EXPECT_EQ(sum, 338350);

    // Jobs still queued or running when the world goes: abandoned, not leaked or crashed.
    auto world2 = std::make_unique<World>();
    auto& pool2 = world2->GetOrCreateSystem<WorkerPool>();
    std::vector<Task<int>> pending;
    for (int i = 0; i < 50; ++i) pending.push_back(pool2.Run([i] { return i; }));
    Task<std::vector<int>> never = Tasks::WhenAll(pending);
    world2.reset();
    EXPECT_FALSE(never.IsCompleted());
}

// Sleeping workers are only woken when a job would otherwise wait: a job queued while another
// worker is busy still gets a worker of its own, round after round as the pool falls asleep
// between them. Each first job waits for the second, so a missed wake-up never finishes.
TEST(WorkerPool, AJobQueuedWhileAWorkerIsBusyGetsAnotherWorker) {
    World world;
    auto& pool = world.GetOrCreateSystem<WorkerPool>();
    if (pool.threadCount() < 2) GTEST_SKIP() << "needs two workers";
    for (int round = 0; round < 50; ++round) {
        auto second = std::make_shared<std::promise<void>>();
        Task<int> waiting = pool.Run([done = second->get_future().share()] {
            done.wait();
            return 1;
        });
        Task<int> freeing = pool.Run([second] {
            second->set_value();
            return 2;
        });
        pool.WaitIdle();
        world.Step(1);
        ASSERT_EQ(waiting.Result() + freeing.Result(), 3) << "round " << round;
    }
}

}  // namespace

namespace {

// Headless frames do not follow the wall clock: a job must not take a load-dependent number
// of frames, so the frame waits for the pool before continuations run.
TEST(WorkerPoolHeadless, AJobQueuedBeforeTheUpdateResumesInThatFrame) {
    Engine::World world;  // fixed frame delta
    auto& pool = world.GetOrCreateSystem<Engine::WorkerPool>();
    auto task = pool.Run([] {
        uint64_t x = 1;
        for (int i = 0; i < 2'000'000; ++i) x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        return x;
    });
    EXPECT_FALSE(task.IsCompleted());
    world.Frame();
    EXPECT_TRUE(task.IsCompleted());
}

}  // namespace

namespace {

// A background job (a save write) is something nothing resumes on. The game's headless frames
// leave it running beside them: neither the frame nor a result queued after it waits for it.
TEST(WorkerPoolHeadless, ABackgroundJobHoldsNeitherTheFrameNorTheResultsQueuedAfterIt) {
    Engine::WorldOptions options;
    options.settleBackgroundJobs = false;
    Engine::World world(options);
    auto& pool = world.GetOrCreateSystem<Engine::WorkerPool>();
    if (pool.threadCount() < 2) GTEST_SKIP() << "needs two workers";
    std::promise<void> release;
    std::atomic<bool> wrote{false};
    pool.RunInBackground([gate = release.get_future().share(), &wrote] {
        gate.wait();
        wrote = true;
    });
    Engine::Task<int> after = pool.Run([] { return 7; });
    world.Frame();  // waiting for the background job here would never end
    ASSERT_TRUE(after.IsCompleted());
    EXPECT_EQ(after.Result(), 7);
    EXPECT_FALSE(wrote);
    release.set_value();
    pool.WaitIdle();
    EXPECT_TRUE(wrote);
}

// Where tests read the disk between frames, the frame waits for background jobs too; one that
// throws is logged and the pool goes on.
TEST(WorkerPoolHeadless, SettledFramesWaitForBackgroundJobsToo) {
    Engine::World world;
    auto& pool = world.GetOrCreateSystem<Engine::WorkerPool>();
    Engine::LogCapture log;
    std::atomic<int> done{0};
    pool.RunInBackground([] { throw std::runtime_error("disk full"); });
    for (int i = 0; i < 8; ++i)
        pool.RunInBackground([&done] {
            uint64_t x = 1;
            for (int k = 0; k < 200'000; ++k) x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            done += x != 0 ? 1 : 0;
        });
    world.Frame();
    EXPECT_EQ(done.load(), 8);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

}  // namespace
