/*
 * Exercises how saves reach the disk and how they are recovered. A write goes to save.dat.tmp, the
 * present save.dat becomes save.dat.bak, and the temporary file then moves into place; the tests
 * fail these steps one by one, or put folders, pipes and links in the way, and check which files
 * are left. Reads and writes run on a worker pool, so the tests alternate between waiting for the
 * workers and running world frames until the task is done. The start-up tests at the end run the
 * whole save pipeline over such folders, across several worlds that share one directory.
 */
#include "persistence/saves/local_save_worker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Gives each test its own folder, world and worker. The members depend on their order: io_ is
// built last from the folder and the pool, and is destroyed first, while both still exist.
class LocalSaveWorkerTest : public ::testing::Test {
protected:
    template <typename T>
    T Await(Engine::Task<T> task) {
        // Takes turns because a task needs both sides: the pool does the file work and a frame
        // lets the world go on with the result. The limit of 100 rounds turns a stuck task into a
        // failure instead of a hang.
        for (int i = 0; i < 100 && !task.IsCompleted(); ++i) {
            workers_.WaitIdle();
            world_.Frame();
        }
        // EXPECT and not ASSERT, since gtest's ASSERT macros can only be used in functions that
        // return void.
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
    // No save is an empty result and not an error, which is how a first start differs from a
    // failed read.
    EXPECT_FALSE(Await(io_.Read({})).has_value());
    EXPECT_FALSE(Await(io_.ReadCompanion(SaveCompanion::Backup)).has_value());
}

TEST_F(LocalSaveWorkerTest, CommitsThroughTheTemporaryFileAndKeepsTheLastAsBackup) {
    const Bytes first = {1, 2, 3};
    const Bytes second = {4, 5, 6, 7};
    ASSERT_TRUE(Write(first));
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat")), first);
    // The first write has no earlier save to keep, so no backup appears.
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
    // The second write sets the starting point for the cases: {2} as the save and {1} as its
    // backup.
    ASSERT_TRUE(Write({2}));
    struct Case {
        SaveCommitStep step;
        Bytes saveAfter;
        Bytes backupAfter;
    };
    // The order of the cases matters, as each one starts from the files the one before left. The
    // old backup is deleted before the save moves into its name, so a failure at MoveToBackup
    // leaves {2} alone, and the last case then starts without a backup.
    const Case cases[] = {
        {SaveCommitStep::WriteTemp, {2}, {1}},
        {SaveCommitStep::DeleteBackup, {2}, {1}},
        {SaveCommitStep::MoveToBackup, {2}, {}},
        // The move into place fails after the last save became the backup: it comes back.
        {SaveCommitStep::MoveIntoPlace, {2}, {}},
    };
    for (const Case& c : cases) {
        // The hook is asked at each step and makes that step fail by returning true. The step is
        // copied into it, so it does not refer to the loop's variable.
        io_.SetFaultHook([step = c.step](SaveCommitStep s) { return s == step; });
        Engine::LogCapture capture;
        EXPECT_FALSE(Write({9})) << static_cast<int>(c.step);
        ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
        // A search that may match only at position 0, so this asks whether the line starts with
        // "Cannot ".
        EXPECT_EQ(capture.Lines(Engine::LogLevel::Error).front().rfind("Cannot ", 0), 0u)
            << "the line is the error's own text";
        EXPECT_EQ(SaveTests::ReadFile(Path("save.dat")), c.saveAfter) << static_cast<int>(c.step);
        // An empty entry means the backup is not looked at, not that the file must be empty.
        if (!c.backupAfter.empty()) {
            EXPECT_EQ(SaveTests::ReadFile(Path("save.dat.bak")), c.backupAfter);
        }
    }
    io_.SetFaultHook({});
    // With the hook gone, a normal write makes {2} the backup, so the failed tries left nothing
    // behind that blocks later saves.
    ASSERT_TRUE(Write({3}));
    // Braces make this one byte of value 3, not three bytes.
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat")), Bytes{3});
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat.bak")), Bytes{2});
}

TEST_F(LocalSaveWorkerTest, CommitRefusesMissingNames) {
    const Bytes data = {1};
    // Commit can be called without a worker or a world and returns its error as text instead of
    // throwing. The temporary file's name is checked first here, then the destination's.
    EXPECT_EQ(LocalSaveWorker::Commit(data, {}, Path("a"), {}, {}).error(), "sourceFileName is null");
    EXPECT_EQ(LocalSaveWorker::Commit(data, Path("a.tmp"), {}, {}, {}).error(),
              "destinationFileName is null");
    ASSERT_TRUE(LocalSaveWorker::Commit(data, Path("a.tmp"), Path("a"), {}, {}).ok());
    // A second commit over the same destination is needed to get a backup, which then holds the
    // first one's data.
    ASSERT_TRUE(LocalSaveWorker::Commit(Bytes{2}, Path("a.tmp"), Path("a"), {}, {}).ok());
    EXPECT_EQ(SaveTests::ReadFile(Path("a.bak")), data)
        << "the backup name defaults to the destination plus .bak";
}

TEST_F(LocalSaveWorkerTest, RecoveryMovesFilesAside) {
    SaveTests::WriteFile(Path("save.dat"), Bytes{1});
    SaveTests::WriteFile(Path("save.dat.tmp"), Bytes{2});
    // This one copies: save.dat stays where it is. SetAsideUnreadable below moves the file, so a
    // second call finds nothing and returns false.
    EXPECT_TRUE(io_.KeepAsideCopy());
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat.failed")), Bytes{1});
    EXPECT_TRUE(fs::exists(Path("save.dat")));

    // New content shows that the later .failed file replaces the earlier one.
    SaveTests::WriteFile(Path("save.dat"), Bytes{5});
    EXPECT_TRUE(io_.SetAsideUnreadable());
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat.failed")), Bytes{5});
    EXPECT_FALSE(fs::exists(Path("save.dat")));
    EXPECT_FALSE(io_.SetAsideUnreadable()) << "nothing to set aside";

    EXPECT_EQ(Await(io_.ReadCompanion(SaveCompanion::Temporary)), Bytes{2});
    // Restoring moves the companion into the save's place, so the temporary file is gone
    // afterwards.
    EXPECT_TRUE(io_.Restore(SaveCompanion::Temporary));
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat")), Bytes{2});
    EXPECT_FALSE(fs::exists(Path("save.dat.tmp")));
    EXPECT_EQ(io_.NameOf(SaveCompanion::Backup), "save.dat.bak");
}

TEST_F(LocalSaveWorkerTest, AFileTooLargeForASaveIsNotReadIntoMemory) {
    SaveTests::WriteFile(Path("save.dat"), Bytes{1});
    // One byte over the limit, the smallest size that must be refused.
    fs::resize_file(Path("save.dat"), LocalSaveWorker::kMaxFileBytes + 1);  // sparse: costs no disk
    Engine::Task<std::optional<Bytes>> read = io_.Read({});
    // The loop of Await is repeated here because Await goes on to take the result, and this task
    // is meant to end in an error.
    for (int i = 0; i < 100 && !read.IsCompleted(); ++i) {
        workers_.WaitIdle();
        world_.Frame();
    }
    EXPECT_TRUE(read.IsFaulted());
    (void)read.Exception();
}

// A named pipe or a device in a save file's place is a failed read at once: the worker never waits
// for a writer or reads without end, so the frame that waits for it is never held up.
TEST_F(LocalSaveWorkerTest, ASpecialFileInASaveFilesPlaceFailsTheReadAtOnce) {
    // Opening a pipe to read normally blocks until someone opens it to write, and nobody does so
    // here. The link to /dev/zero is the opposite case: reading it works but never reaches an end.
    ASSERT_EQ(::mkfifo(Path("save.dat").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Path("save.dat.bak"));
    struct Case {
        Engine::Task<std::optional<Bytes>> read;
        std::string error;
    };
    // Both reads are started here, before the loop waits for either.
    Case cases[] = {
        {io_.Read({}),
         "Cannot read " + Path("save.dat").string() + ": it is a named pipe, not a regular file"},
        {io_.ReadCompanion(SaveCompanion::Backup),
         "Cannot read " + Path("save.dat.bak").string() + ": it is a device, not a regular file"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.error);
        for (int i = 0; i < 100 && !c.read.IsCompleted(); ++i) {
            workers_.WaitIdle();
            world_.Frame();
        }
        ASSERT_TRUE(c.read.IsFaulted());
        try {
            // Rethrown to get at the message, which has to name the file and what was found in its
            // place.
            std::rethrow_exception(c.read.Exception());
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

// Something that is no save file where "save.dat" goes cannot be replaced: every commit fails with
// its error line, and neither removes the backup, the last good copy; the newest save waits in the
// temporary file.
TEST_F(LocalSaveWorkerTest, AFolderInTheSavesPlaceNeverCostsTheBackup) {
    ASSERT_TRUE(Write({1}));
    ASSERT_TRUE(Write({2}));
    // This removes {2}, so the backup {1} is now the only complete save in the folder.
    fs::remove(Path("save.dat"));
    fs::create_directory(Path("save.dat"));
    // Two rounds, because the second starts with a temporary file left by the first: {4} must
    // replace {3} there, and the backup must still be untouched.
    for (const uint8_t next : {3, 4}) {
        Engine::LogCapture capture;
        EXPECT_FALSE(Write({next}));
        EXPECT_EQ(capture.Lines(Engine::LogLevel::Error),
                  std::vector<std::string>{"Cannot move " + Path("save.dat.tmp").string() + " to " +
                                           Path("save.dat").string() + ": Is a directory"});
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                     "[LocalSaveWorker] save.dat cannot be replaced; the last save stays in "
                                     "save.dat.bak and the new one in save.dat.tmp"));
        EXPECT_EQ(SaveTests::ReadFile(Path("save.dat.bak")), Bytes{1});
        EXPECT_EQ(SaveTests::ReadFile(Path("save.dat.tmp")), Bytes{next});
    }
}

// A link planted as the temporary file is removed, not written through, and never becomes the save.
TEST_F(LocalSaveWorkerTest, ALinkPlantedAsTheTemporaryFileIsNotFollowed) {
    SaveTests::WriteFile(Path("victim"), Bytes{7, 7});
    fs::create_symlink(Path("victim"), Path("save.dat.tmp"));
    ASSERT_TRUE(Write({1}));
    EXPECT_EQ(SaveTests::ReadFile(Path("victim")), (Bytes{7, 7}));
    // symlink_status looks at the entry itself. A plain status would follow a link and report its
    // target, so a link that had become the save would go unnoticed.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path("save.dat"))));
    EXPECT_EQ(SaveTests::ReadFile(Path("save.dat")), Bytes{1});
    // Only the owner may read or write the save, which is mode 0600.
    EXPECT_EQ(fs::status(Path("save.dat")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// What a start sees when a pipe stands where the save was: an error line, and the save from the
// backup, which takes the pipe's place.
TEST(LocalSaveWorkerStartUp, APipeInTheSavesPlaceStartsFromTheBackup) {
    SaveTests::TempDir dir;
    {
        SaveTests::SaveWorld first({.dataDir = dir.path()});
        first.RunStartupSaveSteps();
        first.wallet().SetCoins(41);
        first.FrameAndFlush();
    }
    // Leaves the good save, with 41 coins, under the backup's name only, so that is the one place
    // the value can come from.
    fs::rename(dir / "save.dat", dir / "save.dat.bak");
    ASSERT_EQ(::mkfifo((dir / "save.dat").c_str(), 0600), 0);

    Engine::LogCapture capture;
    SaveTests::SaveWorld again({.dataDir = dir.path()});
    again.RunStartupSaveSteps();
    EXPECT_EQ(again.wallet().coins(), 41);
    EXPECT_EQ(again.wallet().trace.prepared, 0) << "not a fresh start";
    EXPECT_TRUE(capture.ContainsFragment(
        Engine::LogLevel::Error, (dir / "save.dat").string() + ": it is a named pipe, not a regular file"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "[SavePipeline] The save was restored from save.dat.bak"));
    // The restore has to replace the pipe itself; otherwise the next start would meet it again.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "save.dat")));
}

// A folder planted where the save goes, a save that cannot be placed, then a kill during the next
// write (the temporary file left half written): the next start still has the backup, not a fresh one.
TEST(LocalSaveWorkerStartUp, AFolderInTheSavesPlaceThenAKillStillRestoresTheBackup) {
    SaveTests::TempDir dir;
    {
        SaveTests::SaveWorld first({.dataDir = dir.path()});
        first.RunStartupSaveSteps();
        first.wallet().SetCoins(50);
        first.FrameAndFlush();
        // The second value pushes the first into the backup: save.dat holds 60 and save.dat.bak
        // holds 50. Removing save.dat below loses the 60.
        first.wallet().SetCoins(60);
        first.FrameAndFlush();
    }
    ASSERT_TRUE(fs::exists(dir / "save.dat.bak"));
    fs::remove(dir / "save.dat");
    fs::create_directory(dir / "save.dat");
    {
        Engine::LogCapture capture;
        SaveTests::SaveWorld second({.dataDir = dir.path()});
        second.RunStartupSaveSteps();
        EXPECT_EQ(second.wallet().coins(), 50) << "from the backup";
        // With the folder in the way this save gets no further than save.dat.tmp, so 70 exists
        // only there.
        second.wallet().SetCoins(70);
        second.FrameAndFlush();
        EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "Is a directory"));
    }
    // The kill: the next write had only begun.
    const Bytes written = SaveTests::ReadFile(dir / "save.dat.tmp");
    // Makes sure that the cut below really takes something away.
    ASSERT_GT(written.size(), 16u);
    // Sixteen bytes are just the IV with no encrypted block after it, which Decrypt refuses, so
    // the temporary file can no longer supply the 70.
    SaveTests::WriteFile(dir / "save.dat.tmp", std::span(written).first(16));

    SaveTests::SaveWorld third({.dataDir = dir.path()});
    third.RunStartupSaveSteps();
    EXPECT_EQ(third.wallet().trace.prepared, 0) << "a fresh start";
    // 60 went with the removed file and 70 with the cut one, so 50 can only have come from the
    // backup, which the failed save in between did not use up.
    EXPECT_EQ(third.wallet().coins(), 50);
}

}  // namespace
