/*
 * Answers whether the machine has a network, either by asking the probe or by giving the answer a
 * mode forces. The settings, the override file in the data directory and direct calls all end in
 * SetMode, the one place that checks and stores a mode, so the latest accepted one holds. Once a
 * trace file is set, accepted modes and changed answers go to it as JSON lines.
 */
#include "platform/device/reachability.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_text.h"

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
    // Reached only by a value outside the enum, which reads as no network.
    return "NotReachable";
}

namespace {

std::string_view ModeName(ReachabilityMode mode) {
    if (const Engine::EnumEntry* entry = FieldEnumNames(mode).FindValue(static_cast<int64_t>(mode)))
        return entry->name;
    return "Auto";
}

}  // namespace

// A null probe is replaced here, so MeasuredReachability can call probe_ without a check.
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
    // lastAnswer_ starts empty, so the first call counts as a change; ten more calls with the same
    // answer trace nothing. It is kept up to date without a trace file too, so a file set later
    // gets no answer line until the answer changes.
    if (lastAnswer_ != answer) {
        lastAnswer_ = answer;
        Trace("internetReachability", ToString(answer));
    }
    return answer;
}

void Reachability::SetMode(ReachabilityMode mode) {
    // The enum can hold any int32_t, so a number without a name, such as 7, is turned away before
    // it reaches mode_.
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

void Reachability::ApplyDataDirectoryOverride(const std::filesystem::path& dataDirectory) {
    const std::filesystem::path file = dataDirectory / kOverrideFile;
    Engine::IoValue<std::string> text = Engine::FileSystem::ReadAllText(file, 1u << 12);
    // Any failed read ends here without a message, and the mode set earlier still holds.
    if (!text) return;
    Engine::Json document;
    std::string error;
    if (!Engine::ParseJson(text.value(), document, error)) {
        Engine::Log::Error("[Reachability] {}: malformed JSON: {}; the device's network stays as it was",
                           file.string(), error);
        return;
    }
    // Starts from the default settings, not from the current mode: a Mode that the visit leaves
    // unset is applied as Auto.
    ReachabilitySettings device;
    Engine::JsonReader reader(document);
    device.Visit(reader);
    ApplySettings(device);
}

}  // namespace Platform
