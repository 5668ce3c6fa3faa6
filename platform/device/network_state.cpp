/*
 * Turns the text of the kernel's route tables into routes marked usable or not, and decides from
 * them and a list of interfaces how the device is connected. Both parsers split the text into
 * lines and words and skip a line that is too short or has unreadable flags. Nothing here reads a
 * file or keeps state, so the caller supplies the table texts and the interface list.
 */
#include "platform/device/network_state.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace Platform {

namespace NetworkState {

namespace {

// Kernel route flags (linux/route.h).
constexpr uint32_t kRouteUp = 0x0001;
// A reject route can be up and still refuse its traffic, so the parsers test both bits: flags 0001
// are usable, 0201 are not.
constexpr uint32_t kRouteReject = 0x0200;

// The words are views into `line` and live only as long as its text, which is why the parsers copy
// interface names into strings. Runs of blanks and tabs yield no empty words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

template <typename F>
void ForEachLine(std::string_view text, F&& visit) {
    // Text that ends in a newline is used up after its last line, so no extra empty line is
    // visited.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        visit(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// The whole word must be hexadecimal: "0003" gives 3, while "3x", an empty word or a value above
// 32 bits fails.
bool ParseHex(std::string_view text, uint32_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return error == std::errc() && end == text.data() + text.size();
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::vector<NetworkRoute> ParseIpv4Routes(std::string_view text) {
    std::vector<NetworkRoute> routes;
    bool header = true;
    ForEachLine(text, [&](std::string_view line) {
        if (std::exchange(header, false)) return;
        const auto words = Words(line);
        uint32_t flags = 0;
        if (words.size() < 4 || !ParseHex(words[3], flags)) return;
        routes.push_back({std::string(words[0]), (flags & kRouteUp) != 0 && (flags & kRouteReject) == 0});
    });
    return routes;
}

std::vector<NetworkRoute> ParseIpv6Routes(std::string_view text) {
    std::vector<NetworkRoute> routes;
    ForEachLine(text, [&](std::string_view line) {
        const auto words = Words(line);
        uint32_t flags = 0;
        if (words.size() < 10 || words[0].size() != 32 || !ParseHex(words[8], flags)) return;
        const std::string_view destination = words[0];
        // Destinations are 32 hex digits without colons. The ten fixed bits of fe80::/10 leave the
        // third digit free between 8 and b, hence four prefixes.
        const bool linkOnly = StartsWith(destination, "fe8") || StartsWith(destination, "fe9") ||
                              StartsWith(destination, "fea") || StartsWith(destination, "feb") ||
                              StartsWith(destination, "ff");
        routes.push_back(
            {std::string(words[9]), !linkOnly && (flags & kRouteUp) != 0 && (flags & kRouteReject) == 0});
    });
    return routes;
}

bool IsCarrierInterface(std::string_view name) {
    for (std::string_view prefix : {"wwan", "rmnet", "ppp", "wwp", "ccmni"})
        if (StartsWith(name, prefix)) return true;
    return false;
}

NetworkReachability Decide(const std::vector<NetworkInterfaceState>& interfaces,
                           const std::vector<NetworkRoute>& routes) {
    bool carrier = false;
    for (const NetworkInterfaceState& candidate : interfaces) {
        if (!candidate.up || !candidate.running || candidate.loopback) continue;
        bool routed = false;
        for (const NetworkRoute& route : routes)
            if (route.usable && route.interfaceName == candidate.name) routed = true;
        if (!routed) continue;
        // An unlisted name counts as local network and ends the search, while a carrier is only
        // remembered. With rmnet0 and wlan0 both live and routed, the answer is the local network
        // in either order.
        if (!IsCarrierInterface(candidate.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

}  // namespace NetworkState

}  // namespace Platform
