#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/serialization/json.h"

namespace Engine {
class World;
class TraceFile;
}  // namespace Engine

namespace Platform {

// "<set>" or "<empty>": what a trace or a log line says of a key, never the key.
inline const char* KeyState(std::string_view key) {
    return key.empty() ? "<empty>" : "<set>";
}

// One stand-in service's trace: each call a JSON line {"frame", "call", ...} in
// <data dir>/trace/<file>. Without a data directory nothing is written; a write that fails turns
// the trace off with one warning.
class StandInTrace {
public:
    StandInTrace(Engine::World& world, const std::filesystem::path& dataDirectory, std::string_view file,
                 std::string tag);
    ~StandInTrace();
    StandInTrace(const StandInTrace&) = delete;
    StandInTrace& operator=(const StandInTrace&) = delete;

    void Write(std::string_view call);
    void Write(std::string_view call, const Engine::Json& fields);
    const std::filesystem::path& file() const { return file_; }
    int64_t frame() const;

private:
    Engine::World* world_;
    std::filesystem::path file_;
    std::unique_ptr<Engine::TraceFile> trace_;
    std::string tag_;
};

}  // namespace Platform
