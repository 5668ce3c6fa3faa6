#pragma once
#include <string_view>

namespace Platform {

// How the device reaches the internet, as the engine reports it.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

std::string_view ToString(NetworkReachability reachability);

// The device's current network reachability. Every read asks again; nothing is kept. Main
// thread only.
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual NetworkReachability internetReachability() = 0;
    // Reachable by mobile data or by a local network.
    bool IsReachable() { return internetReachability() != NetworkReachability::NotReachable; }
};

}  // namespace Platform
