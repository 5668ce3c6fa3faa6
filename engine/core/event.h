#pragma once
// One callback list for the whole engine and the game (a button's click, a frame phase, a
// scene load, a unit's death).
//
// Handlers run by order (lower first), then in subscription order, over the handlers present
// when Invoke began: one added meanwhile is first called by the next Invoke, one disconnected
// before its turn is not called. Nested Invokes are allowed. A handler that throws is logged and
// the others still run. Invoking allocates nothing, so per-object events stay cheap when
// thousands of objects die in one frame.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/connection.h"

namespace Engine {

namespace Detail {
// Logs a handler's exception without pulling the log header into every header with an event.
void ReportHandlerException(const char* what);
}  // namespace Detail

// A typed list of handlers; Subscribe returns the Connection that keeps one subscribed.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    // A copied or moved event (a component copied from a template) starts without handlers.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    // Handlers of an event that goes away are dropped; an Invoke in progress still finishes.
    ~Event() = default;

    Connection Subscribe(Handler handler, int order = 0) {
        if (!handler) return {};
        auto slot = std::make_shared<Slot>(std::move(handler), order, state_.get());
        state_->Add(slot);
        return Connection(std::weak_ptr<Detail::ConnectionSlot>(slot));
    }

    void Invoke(Args... args) const {
        if (state_->slots.empty()) return;
        // Held for the call: a handler may destroy the event's owner.
        const std::shared_ptr<State> state = state_;
        ++state->running;
        const size_t count = state->slots.size();
        for (size_t i = 0; i < count; ++i) {
            Slot& slot = *state->slots[i];
            if (!slot.connected()) continue;
            try {
                slot.handler(args...);
            } catch (const std::exception& e) {
                Detail::ReportHandlerException(e.what());
            } catch (...) {
                Detail::ReportHandlerException("unknown exception");
            }
        }
        --state->running;
        if (state->running == 0) state->Settle();
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    void DisconnectAll() {
        // Snapshot first: a dying handler's captures may subscribe or disconnect more.
        const auto all = state_->slots;
        const auto added = state_->added;
        for (const auto& s : all) s->Disconnect();
        for (const auto& s : added) s->Disconnect();
    }
    // Live handlers.
    size_t handlerCount() const { return state_->slots.size() + state_->added.size() - state_->dead; }
    bool empty() const { return handlerCount() == 0; }

private:
    struct State;
    struct Slot final : Detail::ConnectionSlot {
        Slot(Handler h, int o, State* s) : handler(std::move(h)), order(o), state(s) {}
        Handler handler;
        int order;
        State* state;  // cleared when the event's handlers are dropped
        void OnDisconnected() override {
            if (state) state->OnDisconnected(*this);
        }
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;  // by order, then subscription
        std::vector<std::shared_ptr<Slot>> added;  // subscribed during an Invoke
        size_t dead = 0;                           // disconnected, still in a list
        int running = 0;                           // Invokes in progress

        ~State() {
            for (auto& s : slots) s->state = nullptr;
            for (auto& s : added) s->state = nullptr;
        }
        void Add(const std::shared_ptr<Slot>& slot) {
            if (running > 0)
                added.push_back(slot);
            else
                Insert(slot);
        }
        void Insert(const std::shared_ptr<Slot>& slot) {
            if (slots.empty() || slots.back()->order <= slot->order) {
                slots.push_back(slot);
                return;
            }
            const auto at =
                std::upper_bound(slots.begin(), slots.end(), slot->order,
                                 [](int o, const std::shared_ptr<Slot>& s) { return o < s->order; });
            slots.insert(at, slot);
        }
        void OnDisconnected(Slot& slot) {
            ++dead;
            if (running > 0) return;
            // Its captures go now, not at some later compaction; they may disconnect more.
            Handler doomed = std::move(slot.handler);
            slot.handler = nullptr;
            if (dead * 2 > slots.size() + added.size()) Compact();
        }
        // After the outermost Invoke: handlers added meanwhile join, disconnected ones go.
        void Settle() {
            if (!added.empty()) {
                auto pending = std::move(added);
                added.clear();
                for (auto& s : pending) Insert(s);
            }
            if (dead > 0) Compact();
        }
        void Compact() {
            std::vector<std::shared_ptr<Slot>> gone;
            auto keep = std::stable_partition(slots.begin(), slots.end(),
                                              [](const std::shared_ptr<Slot>& s) { return s->connected(); });
            gone.assign(std::make_move_iterator(keep), std::make_move_iterator(slots.end()));
            slots.erase(keep, slots.end());
            dead = 0;
            for (auto& s : gone) s->state = nullptr;
            // `gone` dies here, with the list already whole: dying captures may re-enter.
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace Engine
