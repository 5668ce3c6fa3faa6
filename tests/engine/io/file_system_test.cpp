/*
 * Exercises FileSystem on real files, with each test working in its own TempDirectory and checking
 * the outcome through ReadFile and std::filesystem. Atomic writes take a callback in WriteOptions
 * that is asked before each stage and can let it run, fail it or act out a crash; the tests then
 * look at both the target and the path from TempPathFor. Asynchronous reads run on an executor
 * supplied by the test, which must be joined before the results are read. Later tests put pipes,
 * devices and links where files belong and check modes with the umask opened.
 */
#include "engine/io/file_system.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "tests/engine/io/temp_directory.h"

namespace Engine {
namespace {

using Testing::ReadFile;
using Testing::TempDirectory;
using Testing::WriteFile;

// The length comes from the view, so zeros inside it are kept. A plain literal still ends at its
// first zero, which is why the asynchronous test passes a view with an explicit length of 7.
Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A fault injector that answers `action` at `stage` and lets every other step run.
WriteOptions FaultAt(WriteStage stage, FaultAction action) {
    // Both values are captured by copy because the callback outlives this call; references would
    // point at parameters that are gone by the time a write asks.
    return WriteOptions{[stage, action](WriteStage asked, const std::filesystem::path&) {
        return asked == stage ? action : FaultAction::Continue;
    }};
}

TEST(FileSystemAtomicWrite, CreatesThenReplacesAndLeavesNoTemporary) {
    TempDirectory dir;
    const auto path = dir / "save.dat";
    ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(path, BytesOf("first")).ok());
    EXPECT_EQ(ReadFile(path), "first");
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, "second, longer").ok());
    EXPECT_EQ(ReadFile(path), "second, longer");
    // An empty buffer is a real write: it replaces the 14 characters that stood there and is not
    // taken as nothing to do.
    ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(path, Bytes{}).ok());
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_FALSE(std::filesystem::exists(FileSystem::TempPathFor(path)));
    // The suffix goes after the whole file name, in the same folder. A rename works only within
    // one file system, so a temporary kept elsewhere could fail to replace the file. Other tests
    // here spell out save.dat.tmp and rely on this name.
    EXPECT_EQ(FileSystem::TempPathFor(path), dir / "save.dat.tmp");
}

TEST(FileSystemAtomicWrite, AsksTheInjectorBeforeEveryStepInOrder) {
    TempDirectory dir;
    const auto path = dir / "prefs.json";
    std::vector<WriteStage> asked;
    // The path handed over is the temporary's at every stage, even at SyncDirectory, when that
    // file has already been renamed away.
    WriteOptions options{[&](WriteStage stage, const std::filesystem::path& temp) {
        EXPECT_EQ(temp, FileSystem::TempPathFor(path));
        asked.push_back(stage);
        return FaultAction::Continue;
    }};
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, "x", options).ok());
    // The order is what makes the write durable. Contents are flushed before the rename, so the
    // final name cannot come to stand for data that never reached the disk; the folder is flushed
    // after it, because the rename itself is a change to the folder.
    EXPECT_EQ(asked, (std::vector{WriteStage::WriteTemp, WriteStage::SyncTemp, WriteStage::Rename,
                                  WriteStage::SyncDirectory}));
}

// A crash at any moment before the rename leaves the old file as it was; the next write recovers.
TEST(FileSystemAtomicWrite, CrashBeforeTheRenameKeepsTheOldFile) {
    struct Case {
        WriteStage stage;
        std::string tempAfterCrash;  // what the crash leaves in the temporary file
    };
    // The callback is asked before a step runs. A crash at WriteTemp therefore leaves a temporary
    // that exists but is empty, while at SyncTemp and Rename the text is already in it.
    const Case cases[] = {
        {WriteStage::WriteTemp, ""},
        {WriteStage::SyncTemp, "new contents"},
        {WriteStage::Rename, "new contents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        TempDirectory dir;
        const auto path = dir / "save.dat";
        const auto temp = FileSystem::TempPathFor(path);
        WriteFile(path, "old contents");

        IoResult crashed =
            FileSystem::WriteAllTextAtomic(path, "new contents", FaultAt(c.stage, FaultAction::Crash));
        EXPECT_FALSE(crashed.ok());
        // Crash and Fail differ in two ways: a crash reports interrupted and leaves the temporary
        // lying there, as a dead process would, while Fail reports io_error and removes it.
        EXPECT_EQ(crashed.code(), std::errc::interrupted);
        EXPECT_EQ(ReadFile(path), "old contents");
        ASSERT_TRUE(std::filesystem::exists(temp));
        EXPECT_EQ(ReadFile(temp), c.tempAfterCrash);

        // Nothing is cleaned up in between, so this write meets the stale temporary, has to
        // replace its contents and uses it up in its own rename.
        ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, "after restart").ok());
        EXPECT_EQ(ReadFile(path), "after restart");
        EXPECT_FALSE(std::filesystem::exists(temp));
    }
}

// The callback is asked before the folder flush, so the rename is already done when the crash
// comes. The call reports failure with the new contents in place: a result that is not ok does not
// prove that the old file is still there.
TEST(FileSystemAtomicWrite, CrashAfterTheRenameHasTheNewFile) {
    TempDirectory dir;
    const auto path = dir / "save.dat";
    WriteFile(path, "old contents");
    EXPECT_FALSE(FileSystem::WriteAllTextAtomic(path, "new contents",
                                                FaultAt(WriteStage::SyncDirectory, FaultAction::Crash))
                     .ok());
    EXPECT_EQ(ReadFile(path), "new contents");
    EXPECT_FALSE(std::filesystem::exists(FileSystem::TempPathFor(path)));
}

// A failing step is reported and cleaned up: the old file stays, no temporary is left behind.
TEST(FileSystemAtomicWrite, FailedStepKeepsTheOldFileAndRemovesTheTemporary) {
    // SyncDirectory is left out because the old file has been replaced by then; the next test
    // covers that stage.
    for (WriteStage stage : {WriteStage::WriteTemp, WriteStage::SyncTemp, WriteStage::Rename}) {
        SCOPED_TRACE(static_cast<int>(stage));
        TempDirectory dir;
        const auto path = dir / "save.dat";
        WriteFile(path, "old contents");
        IoResult failed =
            FileSystem::WriteAllTextAtomic(path, "new contents", FaultAt(stage, FaultAction::Fail));
        EXPECT_FALSE(failed.ok());
        EXPECT_EQ(failed.code(), std::errc::io_error);
        // The fragment matches save.dat and save.dat.tmp alike, so the test asks that the message
        // name the file without fixing which of the two paths it uses.
        EXPECT_NE(failed.error().find("save.dat"), std::string::npos) << failed.error();
        EXPECT_EQ(ReadFile(path), "old contents");
        EXPECT_FALSE(std::filesystem::exists(FileSystem::TempPathFor(path)));
    }
}

// After the rename there is no old file to go back to, so the failure is reported and the new
// contents stay. The message names the folder flush, which sets this case apart from a write that
// changed nothing.
TEST(FileSystemAtomicWrite, FailedFolderFlushIsReportedAfterTheFileWasReplaced) {
    TempDirectory dir;
    const auto path = dir / "save.dat";
    WriteFile(path, "old contents");
    IoResult failed = FileSystem::WriteAllTextAtomic(path, "new contents",
                                                     FaultAt(WriteStage::SyncDirectory, FaultAction::Fail));
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find("flush the folder"), std::string::npos) << failed.error();
    EXPECT_EQ(ReadFile(path), "new contents");
}

TEST(FileSystemAtomicWrite, RealFailuresAreReportedWithoutLeftovers) {
    TempDirectory dir;
    // A folder where the file should go: the temporary is written but cannot replace it.
    const auto folder = dir / "taken";
    std::filesystem::create_directory(folder);
    IoResult overFolder = FileSystem::WriteAllTextAtomic(folder, "x");
    EXPECT_EQ(overFolder.code(), std::errc::is_a_directory) << overFolder.error();
    // A real failure is cleaned up like an injected one: the folder stays, and taken.tmp beside it
    // is gone.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(std::filesystem::exists(FileSystem::TempPathFor(folder)));

    // An atomic write does not create the parent folder. The message names the temporary, not
    // save.dat, because that is the file it could not create.
    IoResult noParent = FileSystem::WriteAllTextAtomic(dir / "missing" / "save.dat", "x");
    EXPECT_TRUE(noParent.notFound()) << noParent.error();
    EXPECT_NE(noParent.error().find("missing/save.dat.tmp"), std::string::npos) << noParent.error();
}

TEST(FileSystemWrite, PlainWriteReplacesContents) {
    TempDirectory dir;
    const auto path = dir / "save.dat.tmp";
    // The old text has 22 characters and the new one 5, so a write that did not cut the file short
    // would leave a tail of old text behind.
    WriteFile(path, "a much longer old text");
    ASSERT_TRUE(FileSystem::WriteAllBytes(path, BytesOf("short")).ok());
    EXPECT_EQ(ReadFile(path), "short");
    EXPECT_TRUE(FileSystem::WriteAllBytes(dir / "missing" / "x", BytesOf("x")).notFound());
}

TEST(FileSystemRead, ReadsEveryByteOfAnyFile) {
    TempDirectory dir;
    std::string binary;
    // 7 and 256 share no factor, so the product runs through all 256 byte values. 70000 bytes is
    // also more than 64 KiB (65536), so a reader that stopped after one block of that size would
    // be caught.
    for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>(i * 7 % 256));  // zeros included
    const std::string cases[] = {"", "one line\n", binary};
    for (const std::string& contents : cases) {
        WriteFile(dir / "file", contents);
        IoValue<Bytes> bytes = FileSystem::ReadAllBytes(dir / "file");
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        EXPECT_EQ(bytes.value(), BytesOf(contents));
        // Reading as text converts nothing: the newline and the zeros come back as they were
        // written.
        IoValue<std::string> text = FileSystem::ReadAllText(dir / "file");
        ASSERT_TRUE(text.ok()) << text.error();
        EXPECT_EQ(text.value(), contents);
    }
}

TEST(FileSystemRead, MissingFileOrFolderIsAFailure) {
    TempDirectory dir;
    IoValue<Bytes> missing = FileSystem::ReadAllBytes(dir / "none");
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.notFound());
    // A failed result can still be asked for its value and gives an empty one, so emptiness alone
    // does not tell a missing file from an empty one; ok() does.
    EXPECT_TRUE(missing.value().empty());
    EXPECT_NE(missing.error().find("none"), std::string::npos);

    // A folder gets a code of its own, so it cannot be mistaken for a path where nothing stands.
    IoValue<std::string> folder = FileSystem::ReadAllText(dir.path());
    EXPECT_FALSE(folder.ok());
    EXPECT_EQ(folder.code(), std::errc::is_a_directory);
}

TEST(FileSystemQueries, ExistsMeansARegularFile) {
    TempDirectory dir;
    WriteFile(dir / "file", "x");
    EXPECT_TRUE(FileSystem::Exists(dir / "file"));
    EXPECT_FALSE(FileSystem::Exists(dir / "none"));
    EXPECT_FALSE(FileSystem::Exists(dir.path()));
    EXPECT_TRUE(FileSystem::DirectoryExists(dir.path()));
    EXPECT_FALSE(FileSystem::DirectoryExists(dir / "file"));

    ASSERT_TRUE(FileSystem::CreateDirectories(dir / "a" / "b").ok());
    EXPECT_TRUE(FileSystem::DirectoryExists(dir / "a" / "b"));
    // Folders that are already there count as success, so a caller need not ask first. A regular
    // file standing at the path is a failure.
    EXPECT_TRUE(FileSystem::CreateDirectories(dir / "a" / "b").ok());
    EXPECT_FALSE(FileSystem::CreateDirectories(dir / "file").ok());
}

TEST(FileSystemDelete, RemovesAFileAndFailsOnAMissingOne) {
    TempDirectory dir;
    WriteFile(dir / "save.dat.bak", "x");
    EXPECT_TRUE(FileSystem::Delete(dir / "save.dat.bak").ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "save.dat.bak"));

    // A second delete is not silently accepted. A caller that does not mind a missing file has to
    // look at notFound() itself.
    IoResult again = FileSystem::Delete(dir / "save.dat.bak");
    EXPECT_FALSE(again.ok());
    EXPECT_TRUE(again.notFound());
    EXPECT_NE(again.error().find("save.dat.bak"), std::string::npos);
    // The folder is empty by now and std::filesystem::remove would take it, so it is the refusal,
    // not its contents, that keeps it in place.
    EXPECT_FALSE(FileSystem::Delete(dir.path()).ok());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

TEST(FileSystemMove, RenamesAndRespectsAnExistingDestination) {
    TempDirectory dir;
    WriteFile(dir / "save.dat", "current");
    ASSERT_TRUE(FileSystem::Move(dir / "save.dat", dir / "save.dat.bak").ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "save.dat"));
    EXPECT_EQ(ReadFile(dir / "save.dat.bak"), "current");

    WriteFile(dir / "save.dat.tmp", "newer");
    // A POSIX rename replaces an existing destination without a word, so Move has to refuse by
    // itself when overwrite is not given. Both files must come through unchanged.
    IoResult refused = FileSystem::Move(dir / "save.dat.tmp", dir / "save.dat.bak");
    EXPECT_EQ(refused.code(), std::errc::file_exists) << refused.error();
    EXPECT_EQ(ReadFile(dir / "save.dat.tmp"), "newer");
    EXPECT_EQ(ReadFile(dir / "save.dat.bak"), "current");

    ASSERT_TRUE(FileSystem::Move(dir / "save.dat.tmp", dir / "save.dat.bak", /*overwrite=*/true).ok());
    EXPECT_EQ(ReadFile(dir / "save.dat.bak"), "newer");
    EXPECT_FALSE(std::filesystem::exists(dir / "save.dat.tmp"));
}

TEST(FileSystemMove, MissingSourceOrFolderFailsAndChangesNothing) {
    TempDirectory dir;
    WriteFile(dir / "target", "kept");
    // Overwriting is the riskier half: a Move that cleared the destination before looking for the
    // source would lose "kept".
    for (bool overwrite : {false, true}) {
        IoResult missing = FileSystem::Move(dir / "none", dir / "target", overwrite);
        EXPECT_TRUE(missing.notFound()) << missing.error();
        EXPECT_NE(missing.error().find("none"), std::string::npos);
        EXPECT_EQ(ReadFile(dir / "target"), "kept");
    }
    // Here the source exists and the destination's folder does not. Both cases give notFound, so
    // the code alone does not say which end is missing.
    EXPECT_TRUE(FileSystem::Move(dir / "target", dir / "no-folder" / "target").notFound());
    EXPECT_EQ(ReadFile(dir / "target"), "kept");
}

TEST(FileSystemCopy, CopiesAndRespectsAnExistingDestination) {
    TempDirectory dir;
    WriteFile(dir / "a", "alpha");
    WriteFile(dir / "b", "beta");
    ASSERT_TRUE(FileSystem::Copy(dir / "a", dir / "c").ok());
    EXPECT_EQ(ReadFile(dir / "c"), "alpha");
    EXPECT_EQ(ReadFile(dir / "a"), "alpha");

    // Copy treats an existing destination as Move does: it is refused unless overwrite is given.
    EXPECT_EQ(FileSystem::Copy(dir / "a", dir / "b").code(), std::errc::file_exists);
    EXPECT_EQ(ReadFile(dir / "b"), "beta");
    ASSERT_TRUE(FileSystem::Copy(dir / "a", dir / "b", /*overwrite=*/true).ok());
    EXPECT_EQ(ReadFile(dir / "b"), "alpha");

    // The source has to be opened before the destination is created, or a failed copy would leave
    // an empty d behind.
    EXPECT_TRUE(FileSystem::Copy(dir / "none", dir / "d").notFound());
    EXPECT_FALSE(std::filesystem::exists(dir / "d"));
}

// Runs each piece of work on its own thread; the test joins them before looking at the results.
class ThreadExecutor {
public:
    // Destroying a std::thread that was not joined ends the program, so threads still held here
    // are joined first.
    ~ThreadExecutor() { Join(); }
    FileSystem::Executor executor() {
        // The executor keeps a pointer to this object, which must outlive it. threads_ has no
        // lock, so handing in work and joining must happen on the same thread.
        return [this](std::function<void()> work) { threads_.emplace_back(std::move(work)); };
    }
    void Join() {
        for (std::thread& thread : threads_) thread.join();
        // Joining a thread twice throws, so the list is emptied; the destructor's own call then
        // finds nothing to do.
        threads_.clear();
    }

private:
    std::vector<std::thread> threads_;
};

TEST(FileSystemAsyncRead, DeliversTheBytesOnTheWorker) {
    TempDirectory dir;
    // The explicit length keeps the zero in the middle; without it the string would end after
    // "bin".
    WriteFile(dir / "save.dat", std::string("bin\0ary", 7));
    ThreadExecutor workers;
    // These stay empty until a callback runs, so has_value() tells a callback that was never
    // called from one that delivered a failure.
    std::optional<IoValue<Bytes>> found;
    std::optional<IoValue<Bytes>> missing;
    std::thread::id foundOn;
    {
        // The path and the callback are copied into the work; these go away before it runs.
        std::filesystem::path path = dir / "save.dat";
        // The callback writes to locals of the test by reference, which works because they outlive
        // the inner scope and are not read before the join. The two callbacks write to different
        // variables, so the workers do not need a lock between them.
        FileSystem::ReadAllBytesAsync(path, workers.executor(), [&](IoValue<Bytes> result) {
            foundOn = std::this_thread::get_id();
            found.emplace(std::move(result));
        });
        FileSystem::ReadAllBytesAsync(dir / "none", workers.executor(),
                                      [&](IoValue<Bytes> result) { missing.emplace(std::move(result)); });
    }
    // Joining also makes everything the workers wrote visible to this thread.
    workers.Join();

    ASSERT_TRUE(found.has_value());
    ASSERT_TRUE(found->ok()) << found->error();
    EXPECT_EQ(found->value(), BytesOf(std::string_view("bin\0ary", 7)));
    EXPECT_NE(foundOn, std::this_thread::get_id());
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->notFound());
}

TEST(FileSystemAsyncRead, WithoutAnExecutorReadsInline) {
    TempDirectory dir;
    WriteFile(dir / "f", "inline");
    std::optional<IoValue<Bytes>> result;
    // With no executor the callback has already run when the call returns, so the result can be
    // read at once.
    FileSystem::ReadAllBytesAsync(dir / "f", nullptr,
                                  [&](IoValue<Bytes> r) { result.emplace(std::move(r)); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->value(), BytesOf("inline"));
}

// The status is that of the path itself, not of what a link leads to. The mask keeps the nine
// read, write and execute bits and drops set-user, set-group and sticky, so a folder with mode
// 02700 compares equal to 0700.
std::filesystem::perms PermsOf(const std::filesystem::path& path) {
    return std::filesystem::symlink_status(path).permissions() & std::filesystem::perms::all;
}

// Sets the process's umask for one test and puts the old one back.
class Umask {
public:
    // umask returns the mask it replaces, so one call both sets the new one and saves the old. The
    // mask belongs to the whole process, so files created by other threads meanwhile are affected
    // too.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

// What stands in a file's place can be anything; reads take regular files only and never wait.
TEST(FileSystemRead, RefusesAnythingButARegularFileWithoutWaiting) {
    TempDirectory dir;
    // Opening a pipe for reading normally blocks until somebody opens it for writing, and nobody
    // does here: a reader that waited would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // The device is reached through a link and must be reported as a device, so the kind comes
    // from what the link leads to. /dev/zero has no end, so a reader waiting for the end of the
    // file would not stop.
    std::filesystem::create_symlink("/dev/zero", dir / "zeros");
    struct Case {
        const char* name;
        const char* kind;
    };
    const Case cases[] = {{"pipe", "a named pipe"}, {"zeros", "a device"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IoValue<Bytes> read = FileSystem::ReadAllBytes(dir / c.name);
        ASSERT_FALSE(read.ok());
        // Something does stand at the path, so it must not be reported as missing.
        EXPECT_FALSE(read.notFound());
        EXPECT_EQ(read.error(), fmt::format("Cannot read {}: it is {}, not a regular file",
                                            (dir / c.name).string(), c.kind));
    }
}

// The limit counts the bytes themselves: a file that claims no size (as the kernel's own files do)
// still stops there.
TEST(FileSystemRead, StopsAtTheLimitByCountingBytes) {
    TempDirectory dir;
    WriteFile(dir / "file", "0123456789");
    // The limit is inclusive: ten bytes pass at 10 and are refused at 9.
    EXPECT_EQ(FileSystem::ReadAllText(dir / "file", 10).value(), "0123456789");
    IoValue<std::string> over = FileSystem::ReadAllText(dir / "file", 9);
    EXPECT_EQ(over.code(), std::errc::file_too_large);
    EXPECT_EQ(over.error(),
              fmt::format("Cannot read {}: it holds more than 9 bytes", (dir / "file").string()));

    // This is what gives the case its meaning: the file claims 0 bytes but has contents, so
    // comparing its claimed size with 16 would let it through.
    ASSERT_EQ(std::filesystem::file_size("/proc/self/status"), 0u);
    EXPECT_TRUE(FileSystem::ReadAllText("/proc/self/status").ok());
    EXPECT_EQ(FileSystem::ReadAllText("/proc/self/status", 16).code(), std::errc::file_too_large);
}

// A link planted where a write puts its file is removed, never written through, and never becomes
// the target.
TEST(FileSystemWrite, NeverFollowsALinkPlantedInTheFilesPlace) {
    struct Case {
        const char* name;
        const char* linked;  // where the link goes
        // Each call is given save.dat; only the place of the link changes, from the temporary the
        // atomic write uses to the very file the plain write creates.
        std::function<IoResult(const std::filesystem::path&)> write;
    };
    const Case cases[] = {
        {"atomic write, linked temporary", "save.dat.tmp",
         [](const std::filesystem::path& p) { return FileSystem::WriteAllTextAtomic(p, "new"); }},
        {"plain write, linked file", "save.dat",
         [](const std::filesystem::path& p) { return FileSystem::WriteAllBytes(p, BytesOf("new")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        WriteFile(dir / "victim", "precious");
        std::filesystem::create_symlink(dir / "victim", dir / c.linked);
        ASSERT_TRUE(c.write(dir / "save.dat").ok());
        EXPECT_EQ(ReadFile(dir / "victim"), "precious");
        // symlink_status looks at the link itself. Asking about the plain path would accept a link
        // to a regular file here, and below it would overlook a link whose target is gone.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / "save.dat")));
        EXPECT_EQ(ReadFile(dir / "save.dat"), "new");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "save.dat.tmp")));
    }
}

TEST(FileSystemMove, NeverMovesALink) {
    TempDirectory dir;
    WriteFile(dir / "victim", "elsewhere");
    std::filesystem::create_symlink(dir / "victim", dir / "save.dat.bak");
    // The destination is free and overwrite is on, so the link is the only ground for refusing. A
    // bare rename would carry the link over and make save.dat point at the victim.
    IoResult moved = FileSystem::Move(dir / "save.dat.bak", dir / "save.dat", /*overwrite=*/true);
    EXPECT_FALSE(moved.ok());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "save.dat")));
}

// Whatever the umask, what the game creates is the player's alone; a file replaced takes the new mode.
TEST(FileSystemWrite, FilesAndFoldersArePrivateToTheUser) {
    // With a mask of 0 the system takes nothing away from the requested mode, so the tight modes
    // below must come from FileSystem. Declared before the folder, it is undone after the folder
    // is gone.
    const Umask open(0);
    TempDirectory dir;
    WriteFile(dir / "prefs.json", "old");
    // The old file starts out readable by everybody, so 0600 afterwards shows that the write did
    // not carry the old mode over.
    std::filesystem::permissions(dir / "prefs.json", std::filesystem::perms(0644));
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(dir / "prefs.json", "new").ok());
    ASSERT_TRUE(FileSystem::WriteAllBytes(dir / "save.dat.tmp", BytesOf("x")).ok());
    ASSERT_TRUE(FileSystem::CreateDirectories(dir / "trace" / "deeper").ok());
    EXPECT_EQ(PermsOf(dir / "prefs.json"), std::filesystem::perms(0600));
    EXPECT_EQ(PermsOf(dir / "save.dat.tmp"), std::filesystem::perms(0600));
    // The folder created on the way gets the same mode as the last one.
    EXPECT_EQ(PermsOf(dir / "trace"), std::filesystem::perms(0700));
    EXPECT_EQ(PermsOf(dir / "trace" / "deeper"), std::filesystem::perms(0700));

    // MakePrivate works on a folder that already exists: 0755 becomes 0700, taking away the access
    // of group and others.
    std::filesystem::permissions(dir / "trace", std::filesystem::perms(0755));
    ASSERT_TRUE(FileSystem::MakePrivate(dir / "trace").ok());
    EXPECT_EQ(PermsOf(dir / "trace"), std::filesystem::perms(0700));
}

}  // namespace
}  // namespace Engine
