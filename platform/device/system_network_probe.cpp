/*
 * Reads the interfaces and both kernel route tables afresh on each probe and leaves the verdict to
 * NetworkState::Decide. Nothing is kept between probes but the directory of the tables.
 */
#include "platform/device/system_network_probe.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device/network_state.h"

namespace Platform {

namespace {

// Files under /proc report a size of 0, so the text is read until the stream ends, not by size.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<NetworkInterfaceState> ListInterfaces() {
    std::vector<NetworkInterfaceState> interfaces;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return interfaces;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        const std::string name = entry->ifa_name;
        bool known = false;
        // getifaddrs gives an entry for each address, so an interface with an IPv4 and an IPv6
        // address comes up more than once; the first entry stands for it.
        for (const auto& seen : interfaces) known = known || seen.name == name;
        if (known) continue;
        interfaces.push_back({name, (entry->ifa_flags & IFF_UP) != 0, (entry->ifa_flags & IFF_RUNNING) != 0,
                              (entry->ifa_flags & IFF_LOOPBACK) != 0});
    }
    freeifaddrs(list);
    return interfaces;
}

}  // namespace

NetworkReachability SystemNetworkProbe::Probe() {
    std::vector<NetworkRoute> routes = NetworkState::ParseIpv4Routes(ReadAll(procNet_ / "route"));
    for (NetworkRoute& route : NetworkState::ParseIpv6Routes(ReadAll(procNet_ / "ipv6_route")))
        routes.push_back(std::move(route));
    return NetworkState::Decide(ListInterfaces(), routes);
}

}  // namespace Platform
