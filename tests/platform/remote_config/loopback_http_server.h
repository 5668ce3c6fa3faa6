/*
 * Binds a loopback listener in the constructor, then hands it to a background thread that accepts
 * a connection, reads the request head, sends the canned reply and closes. The caller takes the
 * address from url() and the tally from requests(). The stop flag and the counter change while
 * both threads run, so they are atomic; the status, body and port are settled before the thread
 * starts.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace PlatformTesting {

// A one-connection-at-a-time HTTP server on 127.0.0.1 with a port of its own, answering every
// request with one fixed response until it is stopped. The test starts it and it joins its
// thread when destroyed.
class LoopbackHttpServer {
public:
    LoopbackHttpServer(int status, std::string body) : status_(status), body_(std::move(body)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("socket failed");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 makes the kernel pick a free port, and getsockname reads the picked number back.
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener_, 4) != 0)
            throw std::runtime_error("bind or listen failed");
        socklen_t length = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        // Set before the shutdown: a thread busy with a client sees the flag at its next loop
        // check, while one blocked in accept is woken, gets a negative result and returns.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url(const std::string& path = "/remote-config") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }

private:
    void Serve() {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // The blank line ending the head may arrive split over two reads, so the search covers
            // all the text gathered so far.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // Counted before the reply goes out, so a client holding its response is already
            // included.
            ++requests_;
            const std::string response =
                "HTTP/1.1 " + std::to_string(status_) + " Status\r\n" +
                "Content-Type: application/json\r\nContent-Length: " + std::to_string(body_.size()) +
                "\r\nConnection: close\r\n\r\n" + body_;
            size_t sent = 0;
            while (sent < response.size()) {
                // send may take only part of the data, hence the offset; MSG_NOSIGNAL turns a
                // closed peer into an error return instead of a SIGPIPE.
                const ssize_t n =
                    ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(client);
        }
    }

    int status_;
    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace PlatformTesting
