#pragma once
#include <filesystem>

#include "engine/serialization/json.h"

namespace Platform {

// Appends every call of the remote-config stand-in as one JSON line to
// <data dir>/trace/remote_config.jsonl, so a player can see what the game asked.
class RemoteConfigTrace {
public:
    // An empty data directory keeps no trace.
    explicit RemoteConfigTrace(std::filesystem::path dataDirectory);

    void Write(const Engine::Json& line);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    bool failed_ = false;
};

}  // namespace Platform
