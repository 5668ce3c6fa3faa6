#include "platform/device/reachability.h"

#include <fmt/core.h>

#include <string>
#include <utility>

#include "engine/log/log.h"

namespace Platform {

std::string_view ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

namespace {

std::string_view ModeName(ReachabilityMode mode) {
    if (const Engine::EnumEntry* entry = FieldEnumNames(mode).FindValue(static_cast<int64_t>(mode)))
        return entry->name;
    return "Auto";
}

}  // namespace

Reachability::Reachability(std::unique_ptr<INetworkStateProbe> probe)
    : probe_(probe ? std::move(probe) : std::make_unique<SystemNetworkProbe>()) {}

NetworkReachability Reachability::MeasuredReachability() {
    return probe_->Probe();
}

NetworkReachability Reachability::internetReachability() {
    NetworkReachability answer = NetworkReachability::NotReachable;
    switch (mode_) {
        case ReachabilityMode::ForceOffline:
            answer = NetworkReachability::NotReachable;
            break;
        case ReachabilityMode::ForceOnline:
            answer = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        case ReachabilityMode::Auto:
            answer = MeasuredReachability();
            break;
    }
    if (lastAnswer_ != answer) {
        lastAnswer_ = answer;
        Trace("internetReachability", ToString(answer));
    }
    return answer;
}

void Reachability::SetMode(ReachabilityMode mode) {
    if (FieldEnumNames(mode).FindValue(static_cast<int64_t>(mode)) == nullptr) {
        Engine::Log::Error("[Reachability] Unknown mode {}; keeping {}", static_cast<int>(mode),
                           ModeName(mode_));
        return;
    }
    mode_ = mode;
    Trace("SetMode", ModeName(mode));
}

void Reachability::SetTraceFile(std::filesystem::path file) {
    trace_ = std::make_unique<Engine::TraceFile>(std::move(file));
}

void Reachability::Trace(std::string_view call, std::string_view result) {
    if (!trace_) return;
    // The names written are fixed enum names: nothing to escape.
    const std::string line =
        fmt::format(R"({{"call":"{}","result":"{}","mode":"{}"}})", call, result, ModeName(mode_));
    if (Engine::IoResult written = trace_->AppendLine(line); !written) {
        // Said once; the service goes on without a trace.
        Engine::Log::Error("[Reachability] {}", written.error());
        trace_.reset();
    }
}

}  // namespace Platform
