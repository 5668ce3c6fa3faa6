#include "engine/di/signal_bus.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/di/type_name.h"
#include "engine/log/log.h"

namespace Engine {
namespace Detail {

// Names kept specific: Engine::Detail is shared by every file of the engine.
struct SignalSlot {
    uint64_t id;
    std::function<void(const void*)> handler;
    bool removed = false;
};

struct SignalChannel {
    std::string name;
    // Slots are boxed so a handler stays put while a subscription made inside it grows the list.
    std::vector<std::unique_ptr<SignalSlot>> slots;
    int firing = 0;  // fires in progress: while positive, removals only mark their slot
    bool hasRemoved = false;

    void Compact() {
        if (firing > 0 || !hasRemoved) return;
        hasRemoved = false;
        // Handlers are destroyed after the list is whole again: their captures may unsubscribe more.
        std::vector<std::unique_ptr<SignalSlot>> dead;
        auto keep =
            std::stable_partition(slots.begin(), slots.end(), [](const auto& s) { return !s->removed; });
        std::move(keep, slots.end(), std::back_inserter(dead));
        slots.erase(keep, slots.end());
    }
};

struct SignalBusState {
    std::unordered_map<std::type_index, std::unique_ptr<SignalChannel>> channels;
    uint64_t nextId = 1;
};

void Unsubscribe(SignalBusState& state, std::type_index signal, uint64_t id) {
    auto it = state.channels.find(signal);
    if (it == state.channels.end()) return;
    SignalChannel& channel = *it->second;
    for (auto& slot : channel.slots) {
        if (slot->id != id || slot->removed) continue;
        slot->removed = true;
        channel.hasRemoved = true;
        break;
    }
    channel.Compact();
}

}  // namespace Detail

SignalBus::SignalBus(SignalBus* parent)
    : parent_(parent), state_(std::make_shared<Detail::SignalBusState>()) {}

SignalBus::~SignalBus() = default;

void SignalBus::Declare(std::type_index signal) {
    auto& channels = state_->channels;
    if (channels.count(signal)) {
        Log::Warning("[SignalBus] Signal {} is already declared", TypeName(signal));
        return;
    }
    auto channel = std::make_unique<Detail::SignalChannel>();
    channel->name = TypeName(signal);
    channels.emplace(signal, std::move(channel));
}

const SignalBus* SignalBus::FindDeclaring(std::type_index signal) const {
    for (const SignalBus* bus = this; bus; bus = bus->parent_)
        if (bus->state_->channels.count(signal)) return bus;
    return nullptr;
}

bool SignalBus::FireErased(std::type_index signal, const void* payload, bool logUndeclared) {
    const SignalBus* owner = FindDeclaring(signal);
    if (!owner) {
        if (logUndeclared) Log::Error("[SignalBus] Fired undeclared signal {}", TypeName(signal));
        return false;
    }
    // A subscriber may dispose the container, and this bus with it, in the middle of the fire.
    std::shared_ptr<Detail::SignalBusState> state = owner->state_;
    Detail::SignalChannel& channel = *state->channels.at(signal);
    const size_t count = channel.slots.size();
    ++channel.firing;
    struct EndFire {
        Detail::SignalChannel& channel;
        ~EndFire() {
            --channel.firing;
            channel.Compact();
        }
    } endFire{channel};
    for (size_t i = 0; i < count; ++i) {
        Detail::SignalSlot& slot = *channel.slots[i];
        if (slot.removed) continue;
        try {
            slot.handler(payload);
        } catch (const std::exception& e) {
            Log::Error("[SignalBus] A subscriber of {} failed: {}", channel.name, e.what());
        } catch (...) {
            Log::Error("[SignalBus] A subscriber of {} failed", channel.name);
        }
    }
    return true;
}

SignalSubscription SignalBus::Subscribe(std::type_index signal, std::function<void(const void*)> handler) {
    const SignalBus* owner = FindDeclaring(signal);
    if (!owner) {
        Log::Error("[SignalBus] Subscribed to undeclared signal {}", TypeName(signal));
        return {};
    }
    Detail::SignalBusState& state = *owner->state_;
    const uint64_t id = state.nextId++;
    state.channels.at(signal)->slots.push_back(
        std::make_unique<Detail::SignalSlot>(Detail::SignalSlot{id, std::move(handler)}));
    return SignalSubscription(owner->state_, signal, id);
}

size_t SignalBus::SubscriberCount(std::type_index signal) const {
    const SignalBus* owner = FindDeclaring(signal);
    if (!owner) return 0;
    const auto& slots = owner->state_->channels.at(signal)->slots;
    return static_cast<size_t>(
        std::count_if(slots.begin(), slots.end(), [](const auto& s) { return !s->removed; }));
}

}  // namespace Engine
