#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// The part of an event a subscription needs to leave it.
class SceneEventState {
public:
    virtual ~SceneEventState() = default;
    virtual void Remove(uint64_t id) = 0;
};

// Keeps one subscription to a SceneEvent while it lives; safe to outlive the event.
class [[nodiscard]] SceneSubscription {
public:
    SceneSubscription() = default;
    SceneSubscription(std::weak_ptr<SceneEventState> state, uint64_t id)
        : state_(std::move(state)), id_(id) {}
    SceneSubscription(SceneSubscription&& o) noexcept
        : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
    SceneSubscription& operator=(SceneSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            state_ = std::move(o.state_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    SceneSubscription(const SceneSubscription&) = delete;
    SceneSubscription& operator=(const SceneSubscription&) = delete;
    ~SceneSubscription() { Reset(); }

    void Reset() {
        if (id_ == 0) return;
        if (auto state = state_.lock()) state->Remove(id_);
        state_.reset();
        id_ = 0;
    }

private:
    std::weak_ptr<SceneEventState> state_;
    uint64_t id_ = 0;
};

// A typed notification of the scene manager (scene loaded, unloaded, ...). Subscribers run
// by order (lower first), then in subscription order, over a snapshot taken when the event
// fires; one that unsubscribes meanwhile is skipped.
template <typename... Args>
class SceneEvent {
public:
    SceneEvent() : state_(std::make_shared<State>()) {}
    SceneEvent(const SceneEvent&) = delete;
    SceneEvent& operator=(const SceneEvent&) = delete;

    SceneSubscription Subscribe(std::function<void(Args...)> fn, int order = 0) {
        const uint64_t id = state_->nextId++;
        auto& list = state_->entries;
        const auto at = std::upper_bound(list.begin(), list.end(), order,
                                         [](int o, const Entry& e) { return o < e.order; });
        list.insert(at, Entry{id, order, std::make_shared<std::function<void(Args...)>>(std::move(fn))});
        return SceneSubscription(state_, id);
    }

    void Invoke(Args... args) const {
        const auto state = state_;  // a subscriber may destroy the event's owner
        const std::vector<Entry> snapshot = state->entries;
        for (const Entry& e : snapshot)
            if (state->Has(e.id)) (*e.fn)(args...);
    }

    size_t subscriberCount() const { return state_->entries.size(); }

private:
    struct Entry {
        uint64_t id;
        int order;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    struct State final : SceneEventState {
        std::vector<Entry> entries;
        uint64_t nextId = 1;
        void Remove(uint64_t id) override {
            entries.erase(
                std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == id; }),
                entries.end());
        }
        bool Has(uint64_t id) const {
            return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == id; });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine
