#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/io_result.h"

namespace Engine {

// The raw contents of a file.
using Bytes = std::vector<std::uint8_t>;

// The steps of an atomic write, in order; a fault injector is asked before each one.
enum class WriteStage {
    WriteTemp,      // the temporary file is open and empty; its bytes are written next
    SyncTemp,       // the bytes are written; the file is flushed to the disk next
    Rename,         // the temporary file is complete and durable; it replaces the target next
    SyncDirectory,  // the target has been replaced; the folder entry is flushed next
};

// What an injected fault does to the step it is asked about.
enum class FaultAction {
    Continue,  // run the step normally
    Fail,      // the step fails with an I/O error; the write cleans up as after a real failure
    Crash,     // the process "dies" before the step: the write stops at once and leaves the files as they are
};

// Test hooks for one atomic write.
struct WriteOptions {
    // Asked before each step with the temporary file's path; empty means no faults.
    std::function<FaultAction(WriteStage stage, const std::filesystem::path& tempPath)> faultInjector;
};

// Whole-file reads and writes and the few file operations the game needs, reporting every failure as
// an IoResult instead of throwing. Stateless and safe to call from any thread, with one rule: only one
// atomic write of a given path may run at a time (it owns "<path>.tmp" while it runs).
//
// The data folder is the player's to damage: reads open without blocking and take regular files only
// (a named pipe or a device in a file's place is a failure, not a hang), and count what they read
// against a limit. Files are created private to the user (0600), folders 0700, and a write never
// follows a link planted where its file goes.
class FileSystem {
public:
    // Runs a piece of work, normally on a worker thread.
    using Executor = std::function<void(std::function<void()>)>;
    using ReadCallback = std::function<void(IoValue<Bytes>)>;

    // What a read takes at most unless the caller says otherwise; no file of the game comes near it.
    static constexpr std::uint64_t kDefaultReadLimit = 64u * 1024u * 1024u;
    // The mode of every file and folder the game creates.
    static constexpr unsigned kFileMode = 0600;
    static constexpr unsigned kFolderMode = 0700;

    // Replaces the file in one step that survives a crash or power loss at any moment: the bytes go to
    // "<path>.tmp" in the same folder, which is flushed to the disk, renamed over the target, and the
    // folder is flushed. Readers see the old contents or the new ones, never a mix. A stale temporary
    // left by an earlier crash (or a link planted in its place) is removed first and the temporary is
    // created anew; a temporary that is no longer the file written is never renamed into place.
    static IoResult WriteAllBytesAtomic(const std::filesystem::path& path,
                                        std::span<const std::uint8_t> bytes,
                                        const WriteOptions& options = {});
    static IoResult WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text,
                                       const WriteOptions& options = {});
    // Removes whatever file or link is at the path, creates a new file there and writes the bytes,
    // then flushes them to the disk. Not atomic: a crash part-way leaves a partial file. For files
    // that a later step commits.
    static IoResult WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // The whole file, when it is a regular file (or a link to one) of at most `maxBytes` bytes. The
    // limit counts the bytes read, so a file that claims less and grows still stops there.
    static IoValue<Bytes> ReadAllBytes(const std::filesystem::path& path,
                                       std::uint64_t maxBytes = kDefaultReadLimit);
    static IoValue<std::string> ReadAllText(const std::filesystem::path& path,
                                            std::uint64_t maxBytes = kDefaultReadLimit);
    // Reads the whole file on the executor and hands the result to the callback there, exactly once.
    // Without an executor the read runs on the calling thread.
    static void ReadAllBytesAsync(std::filesystem::path path, const Executor& executor,
                                  ReadCallback callback);

    // How many times the calling thread has waited for the disk to flush a file or a folder: for tests
    // and benchmarks that check a frame never waits for the disk.
    static std::uint64_t SyncsOnThisThread();

    // True when a regular file (or a link to one) exists at the path.
    static bool Exists(const std::filesystem::path& path);
    static bool DirectoryExists(const std::filesystem::path& path);
    // Creates the folder and any missing parents (0700); success when it already exists.
    static IoResult CreateDirectories(const std::filesystem::path& path);
    // Takes the group's and others' access away from an existing file or folder, as the game's own
    // modes would have made it.
    static IoResult MakePrivate(const std::filesystem::path& path);

    // Removes a file. A missing file is a failure (notFound()), which callers that only want it gone ignore.
    static IoResult Delete(const std::filesystem::path& path);
    // Renames a file or folder. Without overwrite an existing destination is a failure and is left alone;
    // with it the destination is replaced in one step. Falls back to copy and delete across file systems.
    // A symbolic link is never moved: what it points to is no file of the game's.
    static IoResult Move(const std::filesystem::path& from, const std::filesystem::path& to,
                         bool overwrite = false);
    // Copies a file's contents. Without overwrite an existing destination is a failure.
    static IoResult Copy(const std::filesystem::path& from, const std::filesystem::path& to,
                         bool overwrite = false);
    // Flushes a folder's entries (creations, renames, deletions in it) to the disk.
    static IoResult SyncDirectory(const std::filesystem::path& directory);

    // "<path>.tmp": where an atomic write of the path puts its bytes before the rename.
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);
};

}  // namespace Engine
