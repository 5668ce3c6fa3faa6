/*
 * Feeds route tables in the kernel's text form, hand-made interface states and interface names to
 * the functions of NetworkState and compares the results. Parsing turns each table row into a
 * route with an interface name and a usable flag, and deciding matches such routes with interface
 * states by name to reach one answer. The decision test uses hand-written routes, so a parser
 * failure does not reach it. Nothing here asks the real network.
 */
#include "platform/device/network_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

// Route tables as the kernel prints them (taken from a machine with one wired interface).
constexpr const char* kIpv4Routes =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
    "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
    "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
    "wlan0\t0000A8C0\t00000000\t0200\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// This table has no header line, so its first row is already a route. The flags are the last hex
// field before the interface name: 00200200 has the reject bit 0x0200 and lacks the up bit 0x0001,
// which the other three rows have.
constexpr const char* kIpv6Routes =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth1\n"
    "ff000000000000000000000000000000 08 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000003 00000000 00000001     eth1\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n"
    "20010db8000000000000000000000000 40 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000100 00000001 00000000 00000001   wwan0\n";

TEST(NetworkState, ReadsTheIpv4RouteTable) {
    const auto routes = NetworkState::ParseIpv4Routes(kIpv4Routes);
    // The header is skipped and the other three rows are kept: an unusable route is returned with
    // its flag cleared rather than dropped, so indexes follow the table.
    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(routes[0].interfaceName, "eth0");
    EXPECT_TRUE(routes[0].usable);
    EXPECT_TRUE(routes[1].usable);
    EXPECT_EQ(routes[2].interfaceName, "wlan0");
    EXPECT_FALSE(routes[2].usable);  // a reject route that is not up
    EXPECT_TRUE(NetworkState::ParseIpv4Routes("").empty());
    EXPECT_TRUE(NetworkState::ParseIpv4Routes("Iface\tDestination\n").empty());
}

TEST(NetworkState, LinkLocalAndRejectIpv6RoutesDoNotCount) {
    const auto routes = NetworkState::ParseIpv6Routes(kIpv6Routes);
    ASSERT_EQ(routes.size(), 4u);
    // Rows 0 and 1 are up, just like the usable row 3, so only their destination prefix can rule
    // them out.
    EXPECT_FALSE(routes[0].usable);  // fe80::/64
    EXPECT_FALSE(routes[1].usable);  // ff00::/8
    EXPECT_FALSE(routes[2].usable);  // the loopback's reject route
    EXPECT_EQ(routes[3].interfaceName, "wwan0");
    EXPECT_TRUE(routes[3].usable);
}

TEST(NetworkState, DecidesFromLiveInterfacesWithUsableRoutes) {
    // lo has a usable route here, so the loopback-only case has to be turned down by the
    // interface's loopback flag and not for want of a route.
    const std::vector<NetworkRoute> routes = {{"lo", true}, {"eth0", true}, {"wwan0", true}, {"eth1", false}};
    struct Case {
        const char* name;
        std::vector<NetworkInterfaceState> interfaces;
        NetworkReachability expected;
    };
    // The three flags of an interface are up, carrier and loopback, in that order. The last row
    // lists wwan0 before eth0 and still expects the local network, so the kind of interface
    // decides and not its place in the list.
    const Case cases[] = {
        {"nothing", {}, NetworkReachability::NotReachable},
        {"loopback only", {{"lo", true, true, true}}, NetworkReachability::NotReachable},
        {"wired",
         {{"lo", true, true, true}, {"eth0", true, true, false}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"wired without a carrier", {{"eth0", true, false, false}}, NetworkReachability::NotReachable},
        {"wired but down", {{"eth0", false, false, false}}, NetworkReachability::NotReachable},
        {"only link-local routes", {{"eth1", true, true, false}}, NetworkReachability::NotReachable},
        {"an interface without routes", {{"eth2", true, true, false}}, NetworkReachability::NotReachable},
        {"mobile data", {{"wwan0", true, true, false}}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"mobile data and wired",
         {{"wwan0", true, true, false}, {"eth0", true, true, false}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NetworkState::Decide(c.interfaces, routes), c.expected);
    }
}

TEST(NetworkState, CarrierInterfacesByName) {
    for (const char* name : {"wwan0", "rmnet_data0", "ppp0", "wwp0s20f0u6", "ccmni1"})
        EXPECT_TRUE(NetworkState::IsCarrierInterface(name)) << name;
    // enp3s0 and wwp0s20f0u6 both carry a bus position, so the leading letters have to tell wired
    // from mobile.
    for (const char* name : {"eth0", "wlan0", "enp3s0", "tun0", "lo"})
        EXPECT_FALSE(NetworkState::IsCarrierInterface(name)) << name;
}

}  // namespace
}  // namespace Platform
