/*
 * Builds the common head of each trace line and appends finished lines to the file, going silent
 * after the first failed write.
 */
#include "app/signal_trace.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace Bowfolk {

SignalTrace::SignalTrace(Engine::World& world, std::filesystem::path file, std::string tag)
    : world_(&world), trace_(std::move(file)), tag_(std::move(tag)) {}

SignalTrace::~SignalTrace() = default;

SignalTrace::Json SignalTrace::Stamp(const char* name) const {
    Json line;
    // The JSON type keeps insertion order, so these three members come before the payload.
    line["frame"] = world_->time().frameCount();
    line["time"] = world_->time().frameTimeAsDouble();
    line["signal"] = name;
    return line;
}

void SignalTrace::Write(const Json& line) {
    // An empty path turns the trace off without a warning.
    if (trace_.file().empty() || failed_) return;
    if (const Engine::IoResult written = trace_.AppendLine(line.dump()); !written) {
        failed_ = true;  // said once; the game goes on without a trace
        Engine::Log::Warning("[{}] The trace file {} can not be written: {}", tag_, trace_.file().string(),
                             written.error());
    }
}

}  // namespace Bowfolk
