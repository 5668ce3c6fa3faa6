#pragma once

// A stand-in for the platform's network reachability until the device layer provides it.
namespace Bowfolk::StandIns {

// How the network can be reached.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// The platform's current network reachability.
class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual NetworkReachability internetReachability() const = 0;
};

// Reports a fixed reachability (a local network unless told otherwise).
class LocalNetworkReachability final : public INetworkReachability {
public:
    NetworkReachability internetReachability() const override { return reachability_; }
    void Set(NetworkReachability reachability) { reachability_ = reachability; }

private:
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace Bowfolk::StandIns
