/*
 * Delivers signals synchronously through one channel per declared signal. A fire or subscription
 * climbs from the bus through its parents to the first that declared the signal, and works on the
 * channel in that bus's shared state. Removal has two steps: a disconnected slot is skipped at
 * once, but leaves the list only when no fire is walking it. A signal has to be declared before it
 * is fired or subscribed to.
 */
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

struct SignalChannel;

// Names kept specific: Engine::Detail is shared by every file of the engine.
struct SignalSlot final : ConnectionSlot {
    SignalSlot(std::function<void(const void*)> h, SignalChannel* c) : handler(std::move(h)), channel(c) {}
    std::function<void(const void*)> handler;
    SignalChannel* channel;  // cleared when the bus goes
    void OnDisconnected() override;
};

struct SignalChannel {
    std::string name;
    // Slots are shared with their connections, which only observe them.
    std::vector<std::shared_ptr<SignalSlot>> slots;
    int firing = 0;  // fires in progress: while positive, removals only mark their slot
    bool hasRemoved = false;

    // Cuts the back pointers first, so a handler whose destruction disconnects a sibling slot
    // finds no channel instead of a half-destroyed one.
    ~SignalChannel() {
        for (auto& s : slots) s->channel = nullptr;
    }
    // Does nothing while a fire runs, since erasing would shift the indexes it walks; the end of
    // the outermost fire calls this again. The stable partition keeps survivors in subscription
    // order: slots 1, 2, 3 with 2 disconnected become 1, 3.
    void Compact() {
        if (firing > 0 || !hasRemoved) return;
        hasRemoved = false;
        // Handlers are destroyed after the list is whole again: their captures may unsubscribe more.
        std::vector<std::shared_ptr<SignalSlot>> dead;
        auto keep =
            std::stable_partition(slots.begin(), slots.end(), [](const auto& s) { return s->connected(); });
        std::move(keep, slots.end(), std::back_inserter(dead));
        slots.erase(keep, slots.end());
        for (auto& d : dead) d->channel = nullptr;
    }
};

void SignalSlot::OnDisconnected() {
    if (!channel) return;
    channel->hasRemoved = true;
    channel->Compact();
}

struct SignalBusState {
    std::unordered_map<std::type_index, std::unique_ptr<SignalChannel>> channels;
    Event<std::type_index> fired;
};

}  // namespace Detail

SignalBus::SignalBus(SignalBus* parent)
    : parent_(parent), state_(std::make_shared<Detail::SignalBusState>()) {}

SignalBus::~SignalBus() = default;

// Looks at this bus only, so a child may declare a signal its parent also has and then takes the
// fires made from it. A repeat on the same bus keeps the existing channel and its subscribers.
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
    // Observers of every fire (scripted play, debug views) sit on the declaring bus or above it.
    std::vector<std::shared_ptr<Detail::SignalBusState>> observers;
    for (const SignalBus* bus = owner; bus; bus = bus->parent_)
        if (!bus->state_->fired.empty()) observers.push_back(bus->state_);
    Detail::SignalChannel& channel = *state->channels.at(signal);
    // Fixed up front: with 3 slots, a handler that subscribes a fourth still leaves the loop
    // ending at 3. The list can grow but not shrink while firing is positive, so the indexes below
    // count stay valid.
    const size_t count = channel.slots.size();
    ++channel.firing;
    // Ends the fire on every way out, before the state pointer declared above it is released. In a
    // nested fire the count drops from 2 to 1 and Compact leaves the list alone.
    struct EndFire {
        Detail::SignalChannel& channel;
        ~EndFire() {
            --channel.firing;
            channel.Compact();
        }
    } endFire{channel};
    for (size_t i = 0; i < count; ++i) {
        // Refers to the slot itself, not to the vector's element, which moves if a new
        // subscription makes the vector grow.
        Detail::SignalSlot& slot = *channel.slots[i];
        if (!slot.connected()) continue;
        try {
            slot.handler(payload);
        } catch (const std::exception& e) {
            Log::Error("[SignalBus] A subscriber of {} failed: {}", channel.name, e.what());
        } catch (...) {
            Log::Error("[SignalBus] A subscriber of {} failed", channel.name);
        }
    }
    for (const auto& observer : observers) observer->fired.Invoke(signal);
    return true;
}

Connection SignalBus::Subscribe(std::type_index signal, std::function<void(const void*)> handler) {
    const SignalBus* owner = FindDeclaring(signal);
    if (!owner) {
        Log::Error("[SignalBus] Subscribed to undeclared signal {}", TypeName(signal));
        return {};
    }
    Detail::SignalChannel& channel = *owner->state_->channels.at(signal);
    auto slot = std::make_shared<Detail::SignalSlot>(std::move(handler), &channel);
    channel.slots.push_back(slot);
    return Connection(std::weak_ptr<Detail::ConnectionSlot>(slot));
}

Event<std::type_index>& SignalBus::signalFired() {
    return state_->fired;
}

size_t SignalBus::SubscriberCount(std::type_index signal) const {
    const SignalBus* owner = FindDeclaring(signal);
    if (!owner) return 0;
    // Slots removed during a running fire are still listed, so the connected ones have to be
    // counted.
    const auto& slots = owner->state_->channels.at(signal)->slots;
    return static_cast<size_t>(
        std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s->connected(); }));
}

}  // namespace Engine
