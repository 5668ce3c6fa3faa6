/*
 * Writes calls as JSON lines stamped with the world's frame; a null trace_ means tracing is off,
 * and Write then does nothing.
 */
#include "platform/analytics/stand_in_trace.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/io/trace_file.h"
#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Platform {

StandInTrace::StandInTrace(Engine::World& world, const std::filesystem::path& dataDirectory,
                           std::string_view file, std::string tag)
    : world_(&world), tag_(std::move(tag)) {
    if (dataDirectory.empty()) return;
    file_ = dataDirectory / "trace" / file;
    trace_ = std::make_unique<Engine::TraceFile>(file_);
}

// Defined here because the header only declares TraceFile, and unique_ptr needs the full type to
// delete it.
StandInTrace::~StandInTrace() = default;

int64_t StandInTrace::frame() const {
    return world_->time().frameCount();
}

void StandInTrace::Write(std::string_view call) {
    Write(call, Engine::Json::object());
}

void StandInTrace::Write(std::string_view call, const Engine::Json& fields) {
    if (!trace_) return;
    Engine::Json line = {{"frame", frame()}, {"call", call}};
    // Copied after the two standard fields, so a field named "frame" or "call" would replace them.
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) line[key] = value;
    if (Engine::IoResult written = trace_->AppendLine(Engine::DumpJson(line, -1)); !written) {
        Engine::Log::Warning("{} The trace is off: {}", tag_, written.error());
        // Dropping the file makes later calls return early, so the warning is not repeated.
        trace_.reset();
    }
}

}  // namespace Platform
