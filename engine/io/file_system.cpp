#include "engine/io/file_system.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/log/check.h"
#include "engine/log/kill_switch.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() {
    return std::error_code(errno, std::generic_category());
}

IoResult Failed(std::error_code code, std::string_view what, const fs::path& path) {
    return IoResult::Failure(code, fmt::format("Cannot {} {}: {}", what, path.string(), code.message()));
}

IoResult Failed(std::error_code code, std::string_view what, const fs::path& from, const fs::path& to) {
    return IoResult::Failure(
        code, fmt::format("Cannot {} {} to {}: {}", what, from.string(), to.string(), code.message()));
}

// Closes the descriptor unless it was closed explicitly (whose result then counts).
class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Some file systems report a failed delayed write only here, so a write must check it.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteFully(int fd, std::span<const std::uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

thread_local std::uint64_t syncsOnThisThread = 0;

bool SyncFd(int fd) {
    ++syncsOnThisThread;
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

fs::path DirectoryOf(const fs::path& path) {
    fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

const char* StageName(WriteStage stage) {
    switch (stage) {
        case WriteStage::WriteTemp:
            return "writing the temporary file";
        case WriteStage::SyncTemp:
            return "flushing the temporary file";
        case WriteStage::Rename:
            return "renaming the temporary file";
        case WriteStage::SyncDirectory:
            return "flushing the folder";
    }
    return "?";
}

// What a path holds, for the line that refuses it.
const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

IoResult NotARegularFile(mode_t mode, const fs::path& path) {
    if (S_ISDIR(mode)) return Failed(std::make_error_code(std::errc::is_a_directory), "read", path);
    return IoResult::Failure(
        std::make_error_code(std::errc::invalid_argument),
        fmt::format("Cannot read {}: it is {}, not a regular file", path.string(), KindOf(mode)));
}

IoResult TooLarge(const fs::path& path, std::uint64_t maxBytes) {
    return IoResult::Failure(
        std::make_error_code(std::errc::file_too_large),
        fmt::format("Cannot read {}: it holds more than {} bytes", path.string(), maxBytes));
}

template <typename Container>
IoValue<Container> ReadWhole(const fs::path& path, std::uint64_t maxBytes) {
    // Without O_NONBLOCK opening a named pipe waits for a writer that never comes.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) return Failed(LastError(), "open", path);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return Failed(LastError(), "read", path);
    if (!S_ISREG(info.st_mode)) return NotARegularFile(info.st_mode, path);
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return TooLarge(path, maxBytes);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags != -1) (void)::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);

    // One byte more than the size, so a file that did not grow is read without a second allocation;
    // never more than one byte past the limit, which is how a file that grew past it shows.
    const size_t ceiling = static_cast<size_t>(std::min<std::uint64_t>(maxBytes, SIZE_MAX - 1)) + 1;
    Container out;
    out.resize(std::min(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : size_t{4096}, ceiling));
    size_t used = 0;
    for (;;) {
        if (used == out.size()) {
            if (out.size() >= ceiling) return TooLarge(path, maxBytes);
            out.resize(std::min(out.size() * 2, ceiling));
        }
        const ssize_t n = ::read(fd.get(), out.data() + used, out.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failed(LastError(), "read", path);
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > maxBytes) return TooLarge(path, maxBytes);
    out.resize(used);
    return out;
}

// Creates a new file for writing where nothing may stand: whatever was at the path (a stale file, or a
// link planted to redirect the write) is removed first, and the creation refuses anything that
// appears meanwhile instead of opening it.
IoValue<int> CreateFresh(const fs::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failed(LastError(), "replace", path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          static_cast<mode_t>(FileSystem::kFileMode));
    if (fd < 0) return Failed(LastError(), "create", path);
    return fd;
}

// True while the path still names the file open as `fd` (not a link or another file swapped in).
bool StillNames(const fs::path& path, const struct stat& opened) {
    struct stat now {};
    return ::lstat(path.c_str(), &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == opened.st_dev &&
           now.st_ino == opened.st_ino;
}

}  // namespace

fs::path FileSystem::TempPathFor(const fs::path& path) {
    return fs::path(path.native() + ".tmp");
}

IoResult FileSystem::WriteAllBytesAtomic(const fs::path& path, std::span<const std::uint8_t> bytes,
                                         const WriteOptions& options) {
    const fs::path temp = TempPathFor(path);
    // An injected fault for the step, or nothing when the step should run.
    auto fault = [&](WriteStage stage) -> std::optional<FaultAction> {
        KillSwitch::BeforeFileOperation();
        if (!options.faultInjector) return std::nullopt;
        const FaultAction action = options.faultInjector(stage, temp);
        if (action == FaultAction::Continue) return std::nullopt;
        return action;
    };
    auto crashed = [&](WriteStage stage) {
        return IoResult::Failure(std::make_error_code(std::errc::interrupted),
                                 fmt::format("Write of {} stopped by an injected crash before {}",
                                             path.string(), StageName(stage)));
    };
    auto injectedError = [] { return std::make_error_code(std::errc::io_error); };

    IoValue<int> created = CreateFresh(temp);
    if (!created) return created.result();
    UniqueFd fd(created.value());
    struct stat written {};
    if (::fstat(fd.get(), &written) != 0) {
        const std::error_code code = LastError();
        fd.Close();
        ::unlink(temp.c_str());
        return Failed(code, "create", temp);
    }

    // Until the rename the target is untouched; a failure only has to take the temporary away.
    auto failTemp = [&](std::error_code code, std::string_view what) {
        if (fd.valid()) fd.Close();
        ::unlink(temp.c_str());
        return Failed(code, what, temp);
    };

    if (auto action = fault(WriteStage::WriteTemp)) {
        if (*action == FaultAction::Crash) return crashed(WriteStage::WriteTemp);
        return failTemp(injectedError(), "write");
    }
    if (!WriteFully(fd.get(), bytes)) return failTemp(LastError(), "write");

    if (auto action = fault(WriteStage::SyncTemp)) {
        if (*action == FaultAction::Crash) return crashed(WriteStage::SyncTemp);
        return failTemp(injectedError(), "flush");
    }
    if (!SyncFd(fd.get())) return failTemp(LastError(), "flush");
    if (!fd.Close()) return failTemp(LastError(), "close");

    if (auto action = fault(WriteStage::Rename)) {
        if (*action == FaultAction::Crash) return crashed(WriteStage::Rename);
        ::unlink(temp.c_str());
        return Failed(injectedError(), "rename", temp, path);
    }
    if (!StillNames(temp, written)) {
        // Someone put another file or a link in the temporary's place; it must not become the target.
        return IoResult::Failure(std::make_error_code(std::errc::operation_not_permitted),
                                 fmt::format("Cannot rename {} to {}: it was replaced while it was written",
                                             temp.string(), path.string()));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::error_code code = LastError();
        ::unlink(temp.c_str());
        return Failed(code, "rename", temp, path);
    }

    // The new contents are in place; only their survival across a power loss is still open.
    const fs::path directory = DirectoryOf(path);
    if (auto action = fault(WriteStage::SyncDirectory)) {
        if (*action == FaultAction::Crash) return crashed(WriteStage::SyncDirectory);
        return Failed(injectedError(), "flush the folder after writing", path);
    }
    IoResult synced = SyncDirectory(directory);
    if (!synced.ok()) return Failed(synced.code(), "flush the folder after writing", path);
    return IoResult::Success();
}

IoResult FileSystem::WriteAllTextAtomic(const fs::path& path, std::string_view text,
                                        const WriteOptions& options) {
    return WriteAllBytesAtomic(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

IoResult FileSystem::WriteAllBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    KillSwitch::BeforeFileOperation();
    IoValue<int> created = CreateFresh(path);
    if (!created) return created.result();
    UniqueFd fd(created.value());
    if (!WriteFully(fd.get(), bytes)) return Failed(LastError(), "write", path);
    KillSwitch::BeforeFileOperation();
    if (!SyncFd(fd.get())) return Failed(LastError(), "flush", path);
    if (!fd.Close()) return Failed(LastError(), "close", path);
    return IoResult::Success();
}

IoValue<Bytes> FileSystem::ReadAllBytes(const fs::path& path, std::uint64_t maxBytes) {
    return ReadWhole<Bytes>(path, maxBytes);
}

IoValue<std::string> FileSystem::ReadAllText(const fs::path& path, std::uint64_t maxBytes) {
    return ReadWhole<std::string>(path, maxBytes);
}

void FileSystem::ReadAllBytesAsync(fs::path path, const Executor& executor, ReadCallback callback) {
    // An asynchronous read needs someone to hand the bytes to.
    ENGINE_CHECK(callback);
    if (!executor) {
        callback(ReadAllBytes(path));
        return;
    }
    // The work owns copies of everything it touches, so the caller's objects may go away meanwhile.
    executor([path = std::move(path), callback = std::move(callback)] { callback(ReadAllBytes(path)); });
}

std::uint64_t FileSystem::SyncsOnThisThread() {
    return syncsOnThisThread;
}

bool FileSystem::Exists(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileSystem::DirectoryExists(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

IoResult FileSystem::CreateDirectories(const fs::path& path) {
    // Made one level at a time rather than through std::filesystem, whose folders take the umask's mode.
    fs::path made;
    for (const fs::path& part : path) {
        made /= part;
        if (part.empty() || part == made.root_path()) continue;
        if (::mkdir(made.c_str(), static_cast<mode_t>(kFolderMode)) != 0 && errno != EEXIST)
            return Failed(LastError(), "create folder", path);
    }
    if (!DirectoryExists(path))
        return Failed(std::make_error_code(std::errc::not_a_directory), "create folder", path);
    return IoResult::Success();
}

IoResult FileSystem::MakePrivate(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Failed(LastError(), "protect", path);
    const mode_t kept = info.st_mode & static_cast<mode_t>(S_IRWXU);
    if ((info.st_mode & static_cast<mode_t>(S_IRWXG | S_IRWXO)) == 0) return IoResult::Success();
    if (::chmod(path.c_str(), kept) != 0) return Failed(LastError(), "protect", path);
    return IoResult::Success();
}

IoResult FileSystem::Delete(const fs::path& path) {
    KillSwitch::BeforeFileOperation();
    if (::unlink(path.c_str()) != 0) return Failed(LastError(), "delete", path);
    return IoResult::Success();
}

IoResult FileSystem::Move(const fs::path& from, const fs::path& to, bool overwrite) {
    KillSwitch::BeforeFileOperation();
    struct stat source {};
    if (::lstat(from.c_str(), &source) == 0 && S_ISLNK(source.st_mode))
        return Failed(std::make_error_code(std::errc::operation_not_permitted), "move a link", from, to);
    int status = 0;
    if (overwrite) {
        status = ::rename(from.c_str(), to.c_str());
    } else {
        status = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        if (status != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // The file system cannot refuse atomically; check first (a race here only matters to tools).
            struct stat info {};
            if (::lstat(to.c_str(), &info) == 0) {
                return Failed(std::make_error_code(std::errc::file_exists), "move", from, to);
            }
            status = ::rename(from.c_str(), to.c_str());
        }
    }
    if (status == 0) return IoResult::Success();
    const std::error_code code = LastError();
    if (code != std::errc::cross_device_link) return Failed(code, "move", from, to);

    IoResult copied = Copy(from, to, overwrite);
    if (!copied.ok()) return copied;
    IoResult removed = Delete(from);
    if (!removed.ok()) return Failed(removed.code(), "remove the source after copying it", from, to);
    return IoResult::Success();
}

IoResult FileSystem::Copy(const fs::path& from, const fs::path& to, bool overwrite) {
    KillSwitch::BeforeFileOperation();
    std::error_code code;
    fs::copy_file(from, to, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, code);
    if (code) return Failed(code, "copy", from, to);
    return IoResult::Success();
}

IoResult FileSystem::SyncDirectory(const fs::path& directory) {
    UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return Failed(LastError(), "open folder", directory);
    // Some file systems cannot flush a folder and say so with EINVAL; their entries need no flush.
    if (!SyncFd(fd.get()) && errno != EINVAL) return Failed(LastError(), "flush folder", directory);
    return IoResult::Success();
}

}  // namespace Engine
