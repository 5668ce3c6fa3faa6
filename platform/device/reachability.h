#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/io/trace_file.h"
#include "platform/device/i_reachability.h"
#include "platform/device/reachability_settings.h"
#include "platform/device/system_network_probe.h"

namespace Platform {

// The engine's network-reachability service on this machine: it reads the real state on every
// call (a non-loopback interface up with a route), unless a mode forces it off or on. The last
// of ApplySettings and SetMode wins, so the app applies the settings asset first and then
// --offline. With a trace file, every change of mode and every change of the answer appends one
// JSON line. Main thread only.
class Reachability final : public IReachability {
public:
    // The machine's state through SystemNetworkProbe unless given another probe.
    explicit Reachability(std::unique_ptr<INetworkStateProbe> probe = nullptr);

    NetworkReachability internetReachability() override;
    // The machine's state, whatever the mode says.
    NetworkReachability MeasuredReachability();

    ReachabilityMode mode() const { return mode_; }
    void SetMode(ReachabilityMode mode);
    void ForceOffline() { SetMode(ReachabilityMode::ForceOffline); }
    void ApplySettings(const ReachabilitySettings& settings) { SetMode(settings.Mode); }
    // What a replay of a player on a network names in <data dir>/reachability.json
    // ({"Mode": "ForceOnline"}): applied over the settings when present; a malformed file is one
    // error and the mode stays as it was.
    void ApplyDataDirectoryOverride(const std::filesystem::path& dataDirectory);
    static constexpr std::string_view kOverrideFile = "reachability.json";

    // Usually <data dir>/trace/reachability.jsonl; its folder is made when missing, and it rotates
    // as the log does.
    void SetTraceFile(std::filesystem::path file);

private:
    void Trace(std::string_view call, std::string_view result);

    std::unique_ptr<INetworkStateProbe> probe_;
    ReachabilityMode mode_ = ReachabilityMode::Auto;
    std::optional<NetworkReachability> lastAnswer_;
    std::unique_ptr<Engine::TraceFile> trace_;
};

}  // namespace Platform
