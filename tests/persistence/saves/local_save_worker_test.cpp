#include "persistence/saves/local_save_worker.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

class LocalSaveWorkerTest : public ::testing::Test {
protected:
    template <typename T>
    T Await(Engine::Task<T> task) {
        for (int i = 0; i < 100 && !task.IsCompleted(); ++i) {
            workers_.WaitIdle();
            world_.Frame();
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    bool Write(const Bytes& bytes) { return Await(io_.Write(bytes, {})); }
    fs::path Path(std::string_view name) const { return dir_ / name; }

    SaveTests::TempDir dir_;
    Engine::World world_;
    Engine::WorkerPool& workers_ = world_.GetOrCreateSystem<Engine::WorkerPool>();
    LocalSaveWorker io_{dir_.path(), workers_};
};

TEST_F(LocalSaveWorkerTest, ReadsNothingWithoutASave) {
    EXPECT_FALSE(Await(io_.Read({})).has_value());
    EXPECT_FALSE(Await(io_.ReadCompanion(SaveCompanion::Backup)).has_value());
}

TEST_F(LocalSaveWorkerTest, CommitsThroughTheTemporaryFileAndKeepsTheLastAsBackup) {
    const Bytes first = {1, 2, 3};
    const Bytes second = {4, 5, 6, 7};
    ASSERT_TRUE(Write(first));
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat")), first);
    EXPECT_FALSE(fs::exists(Path("save.dat.bak")));
    EXPECT_FALSE(fs::exists(Path("save.dat.tmp")));

    ASSERT_TRUE(Write(second));
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat")), second);
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat.bak")), first);
    EXPECT_FALSE(fs::exists(Path("save.dat.tmp")));
    EXPECT_EQ(Await(io_.Read({})), second);
}

TEST_F(LocalSaveWorkerTest, AFailedCommitLeavesThePreviousSaveInPlace) {
    ASSERT_TRUE(Write({1}));
    ASSERT_TRUE(Write({2}));
    struct Case {
        SaveCommitStep step;
        Bytes saveAfter;
        Bytes backupAfter;
    };
    const Case cases[] = {
        {SaveCommitStep::WriteTemp, {2}, {1}},
        {SaveCommitStep::DeleteBackup, {2}, {1}},
        {SaveCommitStep::MoveToBackup, {2}, {}},
        // The move into place fails after the last save became the backup: it comes back.
        {SaveCommitStep::MoveIntoPlace, {2}, {}},
    };
    for (const Case& c : cases) {
        io_.SetFaultHook([step = c.step](SaveCommitStep s) { return s == step; });
        Engine::LogCapture capture;
        EXPECT_FALSE(Write({9})) << static_cast<int>(c.step);
        ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
        EXPECT_EQ(capture.Lines(Engine::LogLevel::Error).front().rfind("Cannot ", 0), 0u)
            << "the line is the error's own text";
        EXPECT_EQ(SaveTests::ReadFile(Path("save.dat")), c.saveAfter) << static_cast<int>(c.step);
        if (!c.backupAfter.empty()) {
            EXPECT_EQ(SaveTests::ReadFile(Path("save.dat.bak")), c.backupAfter);
        }
    }
    io_.SetFaultHook({});
    ASSERT_TRUE(Write({3}));
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat")), Bytes{3});
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat.bak")), Bytes{2});
}

TEST_F(LocalSaveWorkerTest, CommitRefusesMissingNames) {
    const Bytes data = {1};
    EXPECT_EQ(LocalSaveWorker::Commit(data, {}, Path("a"), {}, {}).error(), "sourceFileName is null");
    EXPECT_EQ(LocalSaveWorker::Commit(data, Path("a.tmp"), {}, {}, {}).error(),
              "destinationFileName is null");
    ASSERT_TRUE(LocalSaveWorker::Commit(data, Path("a.tmp"), Path("a"), {}, {}).ok());
    ASSERT_TRUE(LocalSaveWorker::Commit(Bytes{2}, Path("a.tmp"), Path("a"), {}, {}).ok());
    EXPECT_EQ(SaveTests::ReadFile(Path("a.bak")), data)
        << "the backup name defaults to the destination plus .bak";
}

TEST_F(LocalSaveWorkerTest, RecoveryMovesFilesAside) {
    SaveTests::WriteFile(Path("save.dat"), Bytes{1});
    SaveTests::WriteFile(Path("save.dat.tmp"), Bytes{2});
    EXPECT_TRUE(io_.KeepAsideCopy());
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat.failed")), Bytes{1});
    EXPECT_TRUE(fs::exists(Path("save.dat")));

    SaveTests::WriteFile(Path("save.dat"), Bytes{5});
    EXPECT_TRUE(io_.SetAsideUnreadable());
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat.failed")), Bytes{5});
    EXPECT_FALSE(fs::exists(Path("save.dat")));
    EXPECT_FALSE(io_.SetAsideUnreadable()) << "nothing to set aside";

    EXPECT_EQ(Await(io_.ReadCompanion(SaveCompanion::Temporary)), Bytes{2});
    EXPECT_TRUE(io_.Restore(SaveCompanion::Temporary));
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat")), Bytes{2});
    EXPECT_FALSE(fs::exists(Path("save.dat.tmp")));
    EXPECT_EQ(io_.NameOf(SaveCompanion::Backup), "save.dat.bak");
}

TEST_F(LocalSaveWorkerTest, AFileTooLargeForASaveIsNotReadIntoMemory) {
    SaveTests::WriteFile(Path("save.dat"), Bytes{1});
    fs::resize_file(Path("save.dat"), LocalSaveWorker::kMaxFileBytes + 1);  // sparse: costs no disk
    Engine::Task<std::optional<Bytes>> read = io_.Read({});
    for (int i = 0; i < 100 && !read.IsCompleted(); ++i) {
        workers_.WaitIdle();
        world_.Frame();
    }
    EXPECT_TRUE(read.IsFaulted());
    (void)read.Exception();
}

}  // namespace
