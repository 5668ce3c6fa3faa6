#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
// One handler's place in a list of handlers (an event, a signal channel). The list owns it; a
// connection only observes it, so the connection can outlive the list.
class ConnectionSlot {
public:
    virtual ~ConnectionSlot() = default;
    bool connected() const { return connected_; }
    // Takes the handler out of its list; a second call does nothing.
    void Disconnect() {
        if (!connected_) return;
        connected_ = false;
        OnDisconnected();
    }

protected:
    virtual void OnDisconnected() = 0;

private:
    bool connected_ = true;
};
}  // namespace Detail

// Keeps one handler subscribed while it lives: destroying, resetting or overwriting it removes
// the handler. Movable, and safe to outlive what it subscribed to.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<Detail::ConnectionSlot> slot) : slot_(std::move(slot)) {}
    Connection(Connection&& other) noexcept : slot_(std::exchange(other.slot_, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            slot_ = std::exchange(other.slot_, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto slot = std::exchange(slot_, {}).lock()) slot->Disconnect();
    }
    // Same as Disconnect; the name the older handles used.
    void Reset() { Disconnect(); }
    // The handler is still subscribed and its list still exists.
    bool connected() const {
        const auto slot = slot_.lock();
        return slot && slot->connected();
    }
    explicit operator bool() const { return connected(); }

private:
    std::weak_ptr<Detail::ConnectionSlot> slot_;
};

// Connections that end together, with their owner (a component, a service, a screen).
class ConnectionSet {
public:
    ConnectionSet() = default;
    ConnectionSet(ConnectionSet&&) noexcept = default;
    ConnectionSet& operator=(ConnectionSet&& other) noexcept {
        if (this != &other) {
            Clear();
            items_ = std::move(other.items_);
        }
        return *this;
    }
    ~ConnectionSet() { Clear(); }

    void Add(Connection connection) {
        // A long-lived owner that keeps subscribing to short-lived events must not grow forever.
        if (items_.size() >= 16 && items_.size() == items_.capacity()) DropEnded();
        items_.push_back(std::move(connection));
    }
    ConnectionSet& operator+=(Connection connection) {
        Add(std::move(connection));
        return *this;
    }
    // Ends every connection, newest first.
    void Clear() {
        // Moved out first: a handler's captures may add to or clear this set while they die.
        std::vector<Connection> ending = std::move(items_);
        items_.clear();
        while (!ending.empty()) ending.pop_back();
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    void DropEnded() {
        std::vector<Connection> live;
        live.reserve(items_.size());
        for (auto& c : items_)
            if (c.connected()) live.push_back(std::move(c));
        items_ = std::move(live);
    }

    std::vector<Connection> items_;
};

}  // namespace Engine
