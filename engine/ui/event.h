#pragma once
// UI events are plain C++ callbacks, like the original engine's UnityEvent.
//
// Handles: AddListener returns a ListenerId, a plain number the owner keeps to remove that one
// listener later (RemoveListener); a listener nobody removes lives as long as the event. Owners
// that may die before the event take a ScopedListener from Subscribe instead: it removes its
// listener when destroyed and is safe to outlive the event.
//
// Invoke calls the listeners in the order they were added, over a snapshot: a listener added
// during an Invoke is first called by the next one, a listener removed during it is not called
// again. A listener that throws is logged and the others still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Names one listener of one event; 0 is never a listener.
using ListenerId = uint64_t;

namespace Detail {
// Logs a listener's exception without pulling the log header into every UI header.
void ReportListenerException(const char* what);

// The listeners of one event; shared so scoped handles can tell when the event is gone.
struct EventListenersBase {
    virtual ~EventListenersBase() = default;
    virtual void Remove(ListenerId id) = 0;
};
}  // namespace Detail

// Removes its listener when destroyed; movable, safe to outlive the event.
class [[nodiscard]] ScopedListener {
public:
    ScopedListener() = default;
    ScopedListener(std::weak_ptr<Detail::EventListenersBase> listeners, ListenerId id)
        : listeners_(std::move(listeners)), id_(id) {}
    ScopedListener(ScopedListener&& o) noexcept : listeners_(std::move(o.listeners_)), id_(o.id_) {
        o.id_ = 0;
    }
    ScopedListener& operator=(ScopedListener&& o) noexcept {
        if (this != &o) {
            Reset();
            listeners_ = std::move(o.listeners_);
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    ScopedListener(const ScopedListener&) = delete;
    ScopedListener& operator=(const ScopedListener&) = delete;
    ~ScopedListener() { Reset(); }

    void Reset() {
        if (id_ != 0)
            if (auto l = listeners_.lock()) l->Remove(id_);
        id_ = 0;
        listeners_.reset();
    }
    ListenerId id() const { return id_; }

private:
    std::weak_ptr<Detail::EventListenersBase> listeners_;
    ListenerId id_ = 0;
};

// A list of callbacks invoked together (a button's onClick, a slider's onValueChanged).
template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : listeners_(std::make_shared<Listeners>()) {}
    // Copying an event (a component copied by a template) does not copy its listeners.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    ListenerId AddListener(Callback callback) {
        if (!callback) return 0;
        const ListenerId id = ++listeners_->lastId;
        listeners_->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(callback), true}));
        return id;
    }
    ScopedListener Subscribe(Callback callback) {
        const ListenerId id = AddListener(std::move(callback));
        return ScopedListener(std::weak_ptr<Detail::EventListenersBase>(listeners_), id);
    }
    void RemoveListener(ListenerId id) { listeners_->Remove(id); }
    void RemoveAllListeners() {
        for (auto& e : listeners_->entries) e->alive = false;
        listeners_->entries.clear();
    }
    size_t listenerCount() const { return listeners_->entries.size(); }

    void Invoke(Args... args) const {
        if (listeners_->entries.empty()) return;
        // Keep the list alive too: a listener may destroy the event's owner.
        const std::shared_ptr<Listeners> keep = listeners_;
        const auto snapshot = keep->entries;
        for (const auto& entry : snapshot) {
            if (!entry->alive) continue;
            try {
                entry->callback(args...);
            } catch (const std::exception& e) {
                Detail::ReportListenerException(e.what());
            } catch (...) {
                Detail::ReportListenerException("unknown exception");
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        Callback callback;
        bool alive;
    };
    struct Listeners final : Detail::EventListenersBase {
        std::vector<std::shared_ptr<Entry>> entries;
        ListenerId lastId = 0;
        void Remove(ListenerId id) override {
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if ((*it)->id == id) {
                    (*it)->alive = false;
                    entries.erase(it);
                    return;
                }
        }
    };
    std::shared_ptr<Listeners> listeners_;
};

}  // namespace Engine
