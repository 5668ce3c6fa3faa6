#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/io/io_result.h"

namespace Engine {

// How large a trace file may grow before it is rotated, and how many rotated files are kept.
struct TraceFileLimits {
    std::uint64_t maxBytes = 4u * 1024u * 1024u;
    std::size_t keptFiles = 3;
};

// One trace file of the data directory ("trace/ads.jsonl"): lines appended as the game runs, kept to
// a few megabytes as the log is. Past maxBytes the file moves to "<name>.1.jsonl", the older ones move
// up one number and the one past keptFiles goes. The file is created private to the user and only
// ever a regular file: a link or a pipe in its place is refused, not written through. One thread at
// a time.
class TraceFile {
public:
    explicit TraceFile(std::filesystem::path file, TraceFileLimits limits = {});
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // Appends the text and a line break, opening (and creating the folder of) the file on first use.
    IoResult AppendLine(std::string_view line);

    const std::filesystem::path& file() const { return file_; }
    // "<name>.<index>.<extension>": where the index-th newest rotated file lives (the file itself at 0).
    std::filesystem::path RotatedPath(std::size_t index) const;

private:
    IoResult Open();
    IoResult Rotate();
    void Close();

    std::filesystem::path file_;
    TraceFileLimits limits_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace Engine
