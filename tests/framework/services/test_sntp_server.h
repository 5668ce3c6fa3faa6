/*
 * Gives time client tests a real UDP server on the loopback address, the packets for it to send
 * and a bounded wait for the answer. A test builds the reply bytes first and passes them to the
 * server, which starts listening in its constructor and answers on its own thread until it is
 * destroyed. The test thread and the server thread share the recorded requests, the decoy and the
 * release flag under one mutex.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Thornvale::Time::Testing {

// Builds server replies: 48 bytes, mode 4, version 4, stratum 2, the given transmit timestamp.
struct ReplyBuilder {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(48, 0);

    ReplyBuilder(uint32_t seconds, uint32_t fraction) {
        // Leap 0 in the top two bits, version 4 in the next three and mode 4 in the lowest three:
        // 32 + 4 = 36.
        bytes[0] = (4 << 3) | 4;
        bytes[1] = 2;
        Put(40, seconds);
        Put(44, fraction);
    }
    ReplyBuilder& Header(int leap, int version, int mode) {
        // The parts are not masked, so a version or mode above 7 would spill into its neighbour.
        bytes[0] = static_cast<uint8_t>((leap << 6) | (version << 3) | mode);
        return *this;
    }
    ReplyBuilder& Stratum(int stratum) {
        bytes[1] = static_cast<uint8_t>(stratum);
        return *this;
    }
    // Reads exactly four characters, so the code must have at least that many.
    ReplyBuilder& ReferenceId(const char code[4]) {
        for (int i = 0; i < 4; ++i) bytes[12 + i] = static_cast<uint8_t>(code[i]);
        return *this;
    }
    // Cuts the packet or pads it with zeros. Call it last when shrinking, because the other
    // setters write at fixed positions without checking the length.
    ReplyBuilder& Size(size_t size) {
        bytes.resize(size, 0);
        return *this;
    }
    void Put(size_t at, uint32_t word) {
        // Highest byte first, as the network order asks: 0x01020304 is stored as 01 02 03 04.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(word >> (24 - 8 * i));
    }
};

// An SNTP server on 127.0.0.1 with a port of its own, run by the test: it records every request
// and answers as told, at once, when released, or never.
class TestSntpServer {
public:
    enum class Mode { Reply, HoldUntilReleased, Silent };

    explicit TestSntpServer(std::vector<uint8_t> reply, Mode mode = Mode::Reply)
        : reply_(std::move(reply)), mode_(mode) {
        // The socket is bound before the thread starts and before the constructor returns, so
        // port() is valid at once and an early request waits in the socket.
        socket_ = Bind(port_);
        thread_ = std::thread([this] { Run(); });
    }
    ~TestSntpServer() {
        // The order matters: the flag is set before Release so that a held thread wakes, sees it
        // and leaves without replying. The socket is closed only after the join, when the thread
        // can no longer use it.
        stop_ = true;
        Release();
        thread_.join();
        close(socket_);
    }
    TestSntpServer(const TestSntpServer&) = delete;
    TestSntpServer& operator=(const TestSntpServer&) = delete;

    uint16_t port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // Before the reply, send a datagram from another socket (another port) to the client.
    void SetDecoyFirst(std::vector<uint8_t> decoy) {
        std::lock_guard lock(mutex_);
        decoy_ = std::move(decoy);
    }
    // Lets a held reply go.
    void Release() {
        {
            std::lock_guard lock(mutex_);
            // The flag is never reset, so after one release later requests are answered without
            // being held.
            released_ = true;
        }
        wake_.notify_all();
    }
    std::vector<std::vector<uint8_t>> requests() const {
        // Returns a copy made under the lock, because the server thread may be adding a request
        // meanwhile.
        std::lock_guard lock(mutex_);
        return requests_;
    }
    size_t requestCount() const { return requests().size(); }

private:
    static int Bind(uint16_t& port) {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port stays zero, which lets the system choose a free one; getsockname then reads
        // back which it was.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot bind a test SNTP server");
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        return fd;
    }

    void Run() {
        while (!stop_) {
            pollfd fd{socket_, POLLIN, 0};
            // The 20 ms limit brings the loop back to the stop flag even when nothing arrives.
            if (poll(&fd, 1, 20) <= 0) continue;
            std::vector<uint8_t> buffer(512);
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t got = recvfrom(socket_, buffer.data(), buffer.size(), 0,
                                         reinterpret_cast<sockaddr*>(&from), &length);
            if (got < 0) continue;
            buffer.resize(static_cast<size_t>(got));
            std::vector<uint8_t> decoy;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(buffer);
                decoy = decoy_;
            }
            if (!decoy.empty()) {
                uint16_t otherPort = 0;
                // The server's own socket is still open, so the decoy gets a different port on the
                // same address, and the port is all that tells the two senders apart.
                const int other = Bind(otherPort);
                sendto(other, decoy.data(), decoy.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
                close(other);
            }
            // A silent server has still recorded the request and sent its decoy by this point.
            if (mode_ == Mode::Silent) continue;
            if (mode_ == Mode::HoldUntilReleased) {
                std::unique_lock lock(mutex_);
                // Further requests stay queued in the socket during this wait and are not recorded
                // until the release.
                wake_.wait(lock, [this] { return released_; });
                if (stop_) return;
            }
            sendto(socket_, reply_.data(), reply_.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
        }
    }

    std::vector<uint8_t> reply_;
    Mode mode_;
    int socket_ = -1;
    uint16_t port_ = 0;
    // Atomic because the server loop reads it without taking the mutex.
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::vector<uint8_t> decoy_;
    std::vector<std::vector<uint8_t>> requests_;
    std::thread thread_;
};

// Runs `step` until `done` holds, for at most ten seconds of real time: the network answers in
// real time while the world's clock is virtual. No timing is asserted; the limit only ends a
// test that would otherwise hang.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested first, so no step runs if it already holds. The limit is checked
    // only between steps, so a step that blocks is not interrupted.
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        step();
        std::this_thread::yield();
    }
    return true;
}

}  // namespace Thornvale::Time::Testing
