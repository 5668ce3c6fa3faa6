#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
// What a source and its tokens share: the flag and the registered callbacks.
struct CancellationState {
    std::mutex mutex;
    std::atomic<bool> canceled{false};
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    uint64_t nextId = 1;
};
}  // namespace detail

// Keeps a callback registered on a token while it lives (scoped, like a subscription).
class [[nodiscard]] CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, uint64_t id)
        : state_(std::move(state)), id_(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept
        : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Reset(); }
    void Reset();

private:
    std::weak_ptr<detail::CancellationState> state_;
    uint64_t id_ = 0;
};

// Lets asynchronous work see that it was called off. A default token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

    bool IsCancellationRequested() const {
        return state_ && state_->canceled.load(std::memory_order_acquire);
    }
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Throws OperationCanceled once canceled; inside a task body this ends it canceled.
    void ThrowIfCancellationRequested() const;
    // Runs the callback on cancellation, on the thread that cancels, in registration
    // order; at once when already canceled. Nothing happens for a default token.
    CancellationRegistration Register(std::function<void()> callback) const;

private:
    std::shared_ptr<detail::CancellationState> state_;
};

// Cancels the tokens it hands out.
class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

    CancellationToken token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->canceled.load(std::memory_order_acquire); }
    // Idempotent; runs the registered callbacks before returning.
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace Engine
