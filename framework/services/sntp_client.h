#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/datetime/date_time.h"
#include "engine/routines/task.h"

namespace Thornvale::Time {

// What one server query ended with.
struct SntpOutcome {
    std::optional<Engine::DateTime> transmitUtc;  // the server's transmit time, when accepted
    std::string error;                            // why not, otherwise
};

// A server entry split into its parts: "host" or "host:port" (port 123 when none is given).
struct SntpServerAddress {
    std::string host;
    uint16_t port = 123;

    static std::optional<SntpServerAddress> Parse(std::string_view server, std::string& error);
};

// How an SntpClient behaves.
struct SntpClientOptions {
    // The whole query, host-name lookup included, must finish within this time.
    std::chrono::milliseconds timeout{3000};
    // Asked on the main thread as each query starts; when it says false the query fails at
    // once and nothing is sent. Empty: always try.
    std::function<bool()> networkAvailable;
    // The servers a run asks instead of the settings' list ("host" or "host:port"): a run pointed
    // at a server of its own (a test's loopback server) asks it whatever the device's network
    // reports. Empty: the settings' list, over the device's network.
    std::vector<std::string> servers;
};

// Asks SNTP servers for the time over real UDP sockets without blocking the main thread: one
// network thread, started on the first query, runs every query with non-blocking sockets and
// asynchronous host-name lookups; each result completes a task whose awaiters resume on the
// main thread. A query never faults: a failure is an outcome with its reason. Destroying the
// client stops the thread; queries still running are abandoned. Create it on the main thread.
class SntpClient {
public:
    explicit SntpClient(SntpClientOptions options = {});
    ~SntpClient();
    SntpClient(const SntpClient&) = delete;
    SntpClient& operator=(const SntpClient&) = delete;

    // Sends the 48-byte client request to the server's first IPv4 address and waits for a reply
    // from that address and port, ignoring datagrams from anyone else.
    Engine::Task<SntpOutcome> Query(std::string_view server);

    const SntpClientOptions& options() const { return options_; }

private:
    struct Network;
    SntpClientOptions options_;
    std::unique_ptr<Network> network_;
};

}  // namespace Thornvale::Time
