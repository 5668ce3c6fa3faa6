/*
 * Declares compile-time lists of signal types on a bus, one DeclareSignal call per type, in list
 * order.
 */
#include "framework/game/game_signals.h"

#include "engine/di/signal_bus.h"

namespace Bowfolk {

namespace {

template <typename List>
void DeclareAll(Engine::SignalBus& bus) {
    List::ForEach([&bus]<typename S>() { bus.DeclareSignal<S>(); });
}

}  // namespace

void DeclareNotificationSignals(Engine::SignalBus& bus) {
    DeclareAll<NotificationSignals>(bus);
}

void DeclareMainGameSignals(Engine::SignalBus& bus) {
    DeclareAll<MainGameSignals>(bus);
}

// Covers both lists above, so calling it on a bus that already had either one would declare those
// signals twice.
void DeclareGameSignals(Engine::SignalBus& bus) {
    DeclareAll<GameSignals>(bus);
}

}  // namespace Bowfolk
