/*
 * Appends lines to one file through a raw descriptor and rotates numbered copies when the next
 * line would pass the size limit. AppendLine drives it all: it opens on demand, calls Rotate when
 * needed, then writes. fd_ and size_ describe the open file together; fd_ is -1 whenever none is
 * open, and a failed write or rotation leaves it so, which makes the next line try Open again.
 */
#include "engine/io/trace_file.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/io/file_system.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

IoResult Failed(int error, std::string_view what, const fs::path& path) {
    const std::error_code code(error, std::generic_category());
    return IoResult::Failure(code, fmt::format("Cannot {} {}: {}", what, path.string(), code.message()));
}

}  // namespace

TraceFile::TraceFile(fs::path file, TraceFileLimits limits) : file_(std::move(file)), limits_(limits) {}

TraceFile::~TraceFile() {
    Close();
}

// Resetting fd_ makes a second call harmless and tells AppendLine to reopen.
void TraceFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// The folder stays and the number goes before the extension: index 2 of "trace/ads.jsonl" is
// "trace/ads.2.jsonl".
fs::path TraceFile::RotatedPath(std::size_t index) const {
    if (index == 0) return file_;
    fs::path rotated = file_;
    rotated.replace_filename(
        fmt::format("{}.{}{}", file_.stem().string(), index, file_.extension().string()));
    return rotated;
}

IoResult TraceFile::Open() {
    const fs::path folder = file_.parent_path();
    if (!folder.empty()) {
        IoResult made = FileSystem::CreateDirectories(folder);
        if (!made) return made;
        (void)FileSystem::MakePrivate(folder);
    }
    // O_NONBLOCK: a named pipe in the file's place must not hold the game up; O_NOFOLLOW: nor may a link
    // send the trace into another file.
    const int fd =
        ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
               static_cast<mode_t>(FileSystem::kFileMode));
    auto notRegular = [&] {
        return IoResult::Failure(
            std::make_error_code(std::errc::invalid_argument),
            fmt::format("Cannot open the trace file {}: it is not a regular file", file_.string()));
    };
    // A pipe without a reader answers a non-blocking open with ENXIO.
    if (fd < 0) return errno == ENXIO ? notRegular() : Failed(errno, "open the trace file", file_);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return notRegular();
    }
    // Drops group and other access from an existing file: 0644 becomes 0600.
    if ((info.st_mode & 077) != 0) (void)::fchmod(fd, info.st_mode & 0700);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    // Starts from the size on disk, so lines of earlier runs count towards maxBytes.
    size_ = static_cast<std::uint64_t>(info.st_size);
    return IoResult::Success();
}

IoResult TraceFile::Rotate() {
    Close();
    // Runs from the oldest down, so no file is overwritten before it has moved. With keptFiles 3:
    // .2 replaces .3, .1 becomes .2, then the live file becomes .1. Gaps in the numbering are
    // skipped.
    for (std::size_t index = limits_.keptFiles; index > 0; --index) {
        const fs::path from = RotatedPath(index - 1);
        struct stat info {};
        if (::lstat(from.c_str(), &info) != 0) continue;
        if (::rename(from.c_str(), RotatedPath(index).c_str()) != 0)
            return Failed(errno, "rotate the trace file", from);
    }
    // Without kept files the trace starts over.
    if (limits_.keptFiles == 0 && ::unlink(file_.c_str()) != 0 && errno != ENOENT)
        return Failed(errno, "rotate the trace file", file_);
    return Open();
}

IoResult TraceFile::AppendLine(std::string_view line) {
    if (fd_ < 0) {
        if (IoResult opened = Open(); !opened) return opened;
    }
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line);
    text.push_back('\n');
    // With maxBytes 100 and 90 bytes present, a 9-character line and its break just fit, while 10
    // characters rotate first. An empty file is not rotated, so a line longer than the limit is
    // still written whole.
    if (size_ > 0 && size_ + text.size() > limits_.maxBytes) {
        if (IoResult rotated = Rotate(); !rotated) return rotated;
    }
    size_t done = 0;
    // write may take only part of the text, so the loop goes on from done; a signal's interruption
    // is simply retried.
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before Close, whose own system call may change errno.
            const int error = errno;
            Close();
            return Failed(error, "write the trace file", file_);
        }
        done += static_cast<size_t>(n);
    }
    size_ += text.size();
    return IoResult::Success();
}

}  // namespace Engine
