/*
 * Carries SNTP queries from the main thread to one worker thread and back through a task per
 * query. Query checks the entry, fixes a deadline and hands a PendingQuery over under the mutex;
 * Wake then interrupts the worker's poll. Run loops over the same steps: take new queries, advance
 * lookups and deadlines, sleep in poll, read replies. Once handed over, a query belongs to the
 * worker alone until the Network destructor has joined the thread. A lookup that glibc may still
 * write into is set aside rather than freed.
 */
#include "framework/services/sntp_client.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "engine/routines/task_completion_source.h"
#include "engine/text/number_parse.h"
#include "framework/services/sntp_packet.h"

namespace Thornvale::Time {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How often the network thread looks at host-name lookups still running.
constexpr std::chrono::milliseconds kLookupPollInterval{10};

// Must be called straight after the failing call, before anything else can change errno. In calls
// such as Fail(query, SystemError("sendto")) the argument is built before Fail closes the socket,
// so the text still belongs to sendto.
std::string SystemError(const char* call) {
    return fmt::format("{}: {}", call, std::strerror(errno));
}

// One asynchronous host-name lookup (glibc's getaddrinfo_a). It must not move or be freed
// while the lookup runs.
struct Lookup {
    std::string host;
    addrinfo hints{};
    gaicb request{};

    explicit Lookup(std::string name) : host(std::move(name)) {
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        // The request points into this object, at the text of host and at hints, which is why a
        // Lookup is held by unique_ptr and cannot be copied.
        request.ar_name = host.c_str();
        request.ar_request = &hints;
    }
    ~Lookup() {
        // ar_result stays null unless the lookup succeeded, so a failed or cancelled one has
        // nothing to free.
        if (request.ar_result) freeaddrinfo(request.ar_result);
    }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    // Returns at once; zero means the request was queued. No notification is asked for (the last
    // argument is null), so Run has to poll for the end.
    int Start() {
        gaicb* list[] = {&request};
        return getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr);
    }
    bool Running() { return gai_error(&request) == EAI_INPROGRESS; }
    // True when the lookup no longer runs and may be freed.
    bool Cancel() { return gai_cancel(&request) != EAI_NOTCANCELED || !Running(); }
};

// One server query as the network thread carries it through lookup, send and reply.
struct PendingQuery {
    // A query has a lookup while its name is being resolved and a socket once it is being sent,
    // not both. Nothing here closes the socket on destruction: Finish or the Network destructor
    // does.
    SntpServerAddress server;
    SteadyClock::time_point deadline;
    Engine::TaskCompletionSource<SntpOutcome> source;
    std::unique_ptr<Lookup> lookup;
    int socket = -1;
    sockaddr_in address{};
    bool done = false;
};

}  // namespace

// Splits at the first colon, so "host:8123" gives port 8123 and "host" gives 123. An IPv6 literal
// does not pass: "::1" has an empty host, and "fe80::1" leaves ":1" as its port text.
std::optional<SntpServerAddress> SntpServerAddress::Parse(std::string_view server, std::string& error) {
    SntpServerAddress parsed;
    const size_t colon = server.find(':');
    const std::string_view host = server.substr(0, colon);
    if (host.empty() || host.find_first_of(" \t\r\n") != std::string_view::npos) {
        error = fmt::format("'{}' is not a host name", server);
        return std::nullopt;
    }
    parsed.host = std::string(host);
    parsed.port = SntpPacket::kPort;
    if (colon != std::string_view::npos) {
        const std::string_view portText = server.substr(colon + 1);
        // The digit check comes first so that signs and spaces are refused whatever the number
        // parser accepts: "host:+123" fails here.
        const auto port = portText.find_first_not_of("0123456789") == std::string_view::npos
                              ? Engine::TryParseInt(portText)
                              : std::nullopt;
        if (!port || *port < 1 || *port > 65535) {
            error = fmt::format("'{}' has no valid port after the host name", server);
            return std::nullopt;
        }
        parsed.port = static_cast<uint16_t>(*port);
    }
    return parsed;
}

// The network thread and what it shares with the main thread.
struct SntpClient::Network {
    std::mutex mutex;
    std::vector<std::unique_ptr<PendingQuery>> incoming;  // under mutex
    bool stopping = false;                                // under mutex
    int wakeFd = -1;
    std::thread thread;

    // The network thread's own.
    std::vector<std::unique_ptr<PendingQuery>> active;
    // Lookups whose query timed out but which could not be cancelled. Run frees each one once it
    // has stopped running.
    std::vector<std::unique_ptr<Lookup>> abandonedLookups;

    // The thread starts in the body, when the members declared after it, which Run uses, are
    // already constructed.
    Network() : wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
        thread = std::thread([this] { Run(); });
    }

    ~Network() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        Wake();
        // From here on no other thread touches active, incoming or abandonedLookups, so the rest
        // of the destructor needs no lock.
        thread.join();
        for (auto& query : active) {
            CloseSocket(*query);
            // Moving the lookup out keeps active.clear() from freeing a request that is still
            // being written to.
            if (query->lookup && !query->lookup->Cancel())
                abandonedLookups.push_back(std::move(query->lookup));
        }
        // Abandons the awaiters here, on the main thread, not on the network thread.
        active.clear();
        incoming.clear();
        if (wakeFd >= 0) close(wakeFd);
        if (!abandonedLookups.empty()) {
            // A lookup that cannot be cancelled still writes into its request: let it finish
            // and free it on a thread of its own rather than wait for it here.
            std::thread([lookups = std::move(abandonedLookups)]() mutable {
                for (auto& lookup : lookups) {
                    const gaicb* list[] = {&lookup->request};
                    while (lookup->Running()) gai_suspend(list, 1, nullptr);
                }
            }).detach();
        }
    }

    // The query is queued before the wake, so the pass that the wake causes finds it in incoming.
    void Submit(std::unique_ptr<PendingQuery> query) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(query));
        }
        Wake();
    }

    // Adds one to the eventfd counter, which stays readable until Run reads it. A wake that
    // arrives before the worker reaches poll is therefore not lost.
    void Wake() const {
        const uint64_t one = 1;
        if (wakeFd < 0) return;
        [[maybe_unused]] const ssize_t written = write(wakeFd, &one, sizeof one);
    }

    static void CloseSocket(PendingQuery& query) {
        if (query.socket >= 0) close(query.socket);
        // The -1 makes a second call harmless and tells Run there is no socket to poll.
        query.socket = -1;
    }

    // Ends a query but leaves it in active: Run erases finished queries later, so references held
    // by the caller stay valid. The done flag also ends the loop in Receive.
    static void Finish(PendingQuery& query, SntpOutcome outcome) {
        CloseSocket(query);
        query.done = true;
        query.source.TrySetResult(std::move(outcome));
    }
    static void Fail(PendingQuery& query, std::string error) {
        Finish(query, SntpOutcome{std::nullopt, std::move(error)});
    }

    void Begin(PendingQuery& query) {
        if (inet_pton(AF_INET, query.server.host.c_str(), &query.address.sin_addr) == 1) {
            Send(query);
            return;
        }
        query.lookup = std::make_unique<Lookup>(query.server.host);
        if (const int error = query.lookup->Start(); error != 0) {
            // A request that was not queued is not being written to, so it can be freed right
            // away.
            query.lookup.reset();
            Fail(query, gai_strerror(error));
        }
    }

    void Send(PendingQuery& query) {
        // Family and port are set here for both paths: a literal address filled in only sin_addr,
        // and the lookup was given no port.
        query.address.sin_family = AF_INET;
        query.address.sin_port = htons(query.server.port);
        // Non-blocking, because one blocked call would stall every other query on this thread.
        query.socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (query.socket < 0) return Fail(query, SystemError("socket"));
        const auto request = SntpPacket::MakeRequest();
        const ssize_t sent = sendto(query.socket, request.data(), request.size(), 0,
                                    reinterpret_cast<const sockaddr*>(&query.address), sizeof query.address);
        if (sent != static_cast<ssize_t>(request.size())) return Fail(query, SystemError("sendto"));
    }

    // Moves a query on when its lookup has finished or its time is up.
    void Advance(PendingQuery& query, SteadyClock::time_point now) {
        if (query.lookup) {
            const int status = gai_error(&query.lookup->request);
            if (status == EAI_INPROGRESS) {
                if (now < query.deadline) return;
                // If cancelling fails, the lookup moves to abandonedLookups and the reset below
                // does nothing; otherwise the reset frees it.
                if (!query.lookup->Cancel()) abandonedLookups.push_back(std::move(query.lookup));
                query.lookup.reset();
                return Fail(query, "host name lookup did not finish in time");
            }
            // Taking the lookup out of the query marks that stage as over, and the local frees it
            // on every return below. The address is copied out before that happens.
            std::unique_ptr<Lookup> lookup = std::move(query.lookup);
            if (status != 0) return Fail(query, gai_strerror(status));
            const addrinfo* first = lookup->request.ar_result;
            if (!first || first->ai_family != AF_INET || first->ai_addrlen < sizeof(sockaddr_in))
                return Fail(query, "host name has no IPv4 address");
            query.address = *reinterpret_cast<const sockaddr_in*>(first->ai_addr);
            Send(query);
            return;
        }
        if (query.socket >= 0 && now >= query.deadline) Fail(query, "NTP server did not respond");
    }

    // Reads what has arrived; only a datagram from the queried address and port counts.
    void Receive(PendingQuery& query) {
        // A longer datagram is cut to 1024 bytes, which is harmless since ReadReply looks only at
        // the first 48.
        std::array<uint8_t, 1024> buffer{};
        while (!query.done) {
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t received = recvfrom(query.socket, buffer.data(), buffer.size(), 0,
                                              reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (received < 0) {
                // Nothing more to read for now. After EINTR any waiting datagram is still there,
                // and the next poll reports it again.
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
                return Fail(query, SystemError("recvfrom"));
            }
            // Both sides are in network byte order, so they compare without conversion.
            if (from.sin_family != AF_INET || from.sin_addr.s_addr != query.address.sin_addr.s_addr ||
                from.sin_port != query.address.sin_port)
                continue;
            SntpPacket::Reading reading =
                SntpPacket::ReadReply(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(received)));
            if (reading.transmitUtc)
                Finish(query, SntpOutcome{reading.transmitUtc, {}});
            else
                Fail(query, std::move(reading.error));
        }
    }

    void Run() {
        std::vector<pollfd> fds;
        std::vector<PendingQuery*> polled;
        std::vector<std::unique_ptr<PendingQuery>> arrived;
        while (true) {
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
                // Swapping keeps the lock short: the system calls in Begin run without it, and
                // Submit on the main thread does not wait for them.
                arrived.swap(incoming);
            }
            for (auto& query : arrived) {
                Begin(*query);
                active.push_back(std::move(query));
            }
            arrived.clear();
            const auto now = SteadyClock::now();
            for (auto& query : active)
                if (!query->done) Advance(*query, now);
            std::erase_if(active, [](const auto& query) { return query->done; });
            std::erase_if(abandonedLookups, [](const auto& lookup) { return !lookup->Running(); });

            // Entry 0 is the wake descriptor, so fds[i] belongs to polled[i - 1].
            fds.assign(1, pollfd{wakeFd, POLLIN, 0});
            polled.clear();
            // A timeout of -1 sleeps until a wake, which is right when there are no queries or
            // lookups.
            int timeoutMs = -1;
            bool lookupsRunning = !abandonedLookups.empty();
            for (auto& query : active) {
                // Rounded up, so 0.4 ms left waits 1 ms instead of spinning on a timeout of 0. A
                // lookup that ends after the deadline leaves a negative value, raised to 0 below
                // because poll takes a negative timeout as endless.
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(query->deadline - now).count();
                timeoutMs = timeoutMs < 0 ? static_cast<int>(std::max<int64_t>(left, 0))
                                          : std::min(timeoutMs, static_cast<int>(std::max<int64_t>(left, 0)));
                if (query->lookup) lookupsRunning = true;
                if (query->socket >= 0) {
                    fds.push_back(pollfd{query->socket, POLLIN, 0});
                    polled.push_back(query.get());
                }
            }
            // Lookups do not wake poll, so the sleep is capped: with 3000 ms left and a lookup
            // running, the timeout is 10 ms.
            if (lookupsRunning) {
                const int interval = static_cast<int>(kLookupPollInterval.count());
                timeoutMs = timeoutMs < 0 ? interval : std::min(timeoutMs, interval);
            }
            // After a signal the pass goes on: revents were set to 0 above, so nothing is read and
            // the next pass works out new timeouts.
            if (poll(fds.data(), fds.size(), timeoutMs) < 0 && errno != EINTR) continue;
            if (fds[0].revents & POLLIN) {
                // One read sets the counter back to zero, however many wakes it holds; without it
                // poll would keep returning at once.
                uint64_t count = 0;
                [[maybe_unused]] auto read = ::read(wakeFd, &count, sizeof count);
            }
            // POLLERR counts too, so that recvfrom can pick up the socket's error and fail the
            // query.
            for (size_t i = 1; i < fds.size(); ++i)
                if (fds[i].revents & (POLLIN | POLLERR)) Receive(*polled[i - 1]);
            // Only now, because polled holds raw pointers into active.
            std::erase_if(active, [](const auto& query) { return query->done; });
        }
    }
};

SntpClient::SntpClient(SntpClientOptions options) : options_(std::move(options)) {}

// Defined here because unique_ptr needs the complete Network type to delete it.
SntpClient::~SntpClient() = default;

Engine::Task<SntpOutcome> SntpClient::Query(std::string_view server) {
    std::string error;
    auto address = SntpServerAddress::Parse(server, error);
    if (!address) return Engine::Task<SntpOutcome>::FromResult(SntpOutcome{std::nullopt, std::move(error)});
    if (options_.networkAvailable && !options_.networkAvailable())
        return Engine::Task<SntpOutcome>::FromResult(
            SntpOutcome{std::nullopt, "the network is not reachable"});
    // Created after the checks above, so a query refused by them starts no thread.
    if (!network_) network_ = std::make_unique<Network>();
    auto query = std::make_unique<PendingQuery>();
    query->server = std::move(*address);
    // The clock starts before the hand-over, so time spent waiting for the worker counts as well.
    query->deadline = SteadyClock::now() + options_.timeout;
    // Taken before Submit: afterwards the worker may finish and free the query at any moment.
    Engine::Task<SntpOutcome> task = query->source.task();
    network_->Submit(std::move(query));
    return task;
}

}  // namespace Thornvale::Time
