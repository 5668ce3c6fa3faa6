#pragma once
#include <filesystem>

#include "platform/device/i_reachability.h"

namespace Platform {

// Where a Reachability gets the machine's network state from (tests give scripted ones).
class INetworkStateProbe {
public:
    virtual ~INetworkStateProbe() = default;
    virtual NetworkReachability Probe() = 0;
};

// The machine's real state: its interfaces (getifaddrs) and the kernel's IPv4 and IPv6 route
// tables under /proc/net. An unreadable table counts as one without routes.
class SystemNetworkProbe final : public INetworkStateProbe {
public:
    explicit SystemNetworkProbe(std::filesystem::path procNet = "/proc/net") : procNet_(std::move(procNet)) {}
    NetworkReachability Probe() override;

private:
    std::filesystem::path procNet_;
};

}  // namespace Platform
