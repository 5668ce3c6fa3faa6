#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/io/trace_file.h"
#include "engine/serialization/json.h"

namespace Platform {

// Appends every call of the remote-config stand-in as one JSON line to
// <data dir>/trace/remote_config.jsonl, so a player can see what the game asked. The remote values
// are outside data of any size: the trace keeps a value's size and its first bytes, and a key list
// longer than a few dozen only as its count. The file rotates as the log does.
class RemoteConfigTrace {
public:
    // Bytes of a value (or key) the trace keeps.
    static constexpr std::size_t kPrefixBytes = 32;
    static constexpr std::size_t kKeyBytes = 128;
    // Longer key lists are traced as their count.
    static constexpr std::size_t kMaxListedKeys = 32;

    // An empty data directory keeps no trace.
    explicit RemoteConfigTrace(std::filesystem::path dataDirectory);

    void Write(const Engine::Json& line);
    // The line for a value read: its key, size and first bytes.
    void WriteValue(std::string_view key, std::string_view value);
    // The line for a key query: the keys themselves, or past kMaxListedKeys only their count.
    void WriteKeys(std::string_view prefix, const std::vector<std::string>& keys);
    const std::filesystem::path& file() const { return file_; }

    // The first `maxBytes` of the text, cut where a UTF-8 character begins, with "..." when cut.
    static std::string Shortened(std::string_view text, std::size_t maxBytes);

private:
    std::filesystem::path file_;
    std::unique_ptr<Engine::TraceFile> out_;
};

}  // namespace Platform
