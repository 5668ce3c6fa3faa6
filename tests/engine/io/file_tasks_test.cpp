/*
 * Follows two reads, one of a real file and one of a missing one, from their start on the
 * WorkerPool to the results available after a frame.
 */
#include "engine/io/file_tasks.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/io/temp_directory.h"

namespace {

TEST(FileTasks, ReadsOnAWorkerAndResumesOnTheMainThread) {
    Engine::World world;
    Engine::Testing::TempDirectory dir;
    const auto path = dir.path() / "blob.bin";
    ASSERT_TRUE(Engine::FileSystem::WriteAllBytesAtomic(path, Engine::Bytes{1, 2, 3}).ok());
    auto& workers = world.GetOrCreateSystem<Engine::WorkerPool>();
    auto task = Engine::ReadAllBytesTask(workers, path);
    auto missing = Engine::ReadAllBytesTask(workers, dir.path() / "nope.bin");
    // Frames do not wait for workers: let the reads finish, then one frame resumes both.
    EXPECT_FALSE(task.IsCompleted());
    workers.WaitIdle();
    world.Frame();
    ASSERT_TRUE(task.IsCompleted() && missing.IsCompleted());
    EXPECT_EQ(task.Result().value(), (Engine::Bytes{1, 2, 3}));
    EXPECT_TRUE(missing.Result().notFound());
}

}  // namespace
