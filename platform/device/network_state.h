#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/i_reachability.h"

namespace Platform {

// One network interface as the machine lists it.
struct NetworkInterfaceState {
    std::string name;
    bool up = false;       // administratively up
    bool running = false;  // has a carrier (the link is there)
    bool loopback = false;
};

// One kernel route: the interface it goes through and whether it can carry traffic out.
struct NetworkRoute {
    std::string interfaceName;
    bool usable = false;
};

// Reads the machine's network state from the kernel's tables: the device counts as online when a
// non-loopback interface is up and running and at least one usable route goes through it.
namespace NetworkState {

// The text of /proc/net/route: a header line, then one route per line (interface, destination,
// gateway, flags in hexadecimal, ...). A route is usable when it is up and not a reject route.
std::vector<NetworkRoute> ParseIpv4Routes(std::string_view text);
// The text of /proc/net/ipv6_route (no header; flags in the 9th column, interface last). Link-local
// (fe80::/10) and multicast (ff00::/8) destinations only reach the local link: not usable.
std::vector<NetworkRoute> ParseIpv6Routes(std::string_view text);
// Mobile-data interfaces by their kernel names (wwan*, rmnet*, ppp*, wwp*, ccmni*).
bool IsCarrierInterface(std::string_view name);
// Not reachable without a live non-loopback interface that has a usable route; through a
// carrier interface when only such ones qualify, else through the local network.
NetworkReachability Decide(const std::vector<NetworkInterfaceState>& interfaces,
                           const std::vector<NetworkRoute>& routes);

}  // namespace NetworkState

}  // namespace Platform
