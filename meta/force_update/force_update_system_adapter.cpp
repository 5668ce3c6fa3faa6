/*
 * Listens for the signal that a prompt is shown and hands its target version to the update system,
 * which records it. Injection has to come before Initialize, because without a bus nothing is
 * subscribed; Dispose ends the subscription.
 */
#include "meta/force_update/force_update_system_adapter.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "meta/force_update/force_update_signals.h"
#include "meta/force_update/force_update_system.h"

namespace Bowfolk::ForceUpdate {

void ForceUpdateSystemAdapter::Inject(Engine::Injector& injector) {
    SignalBus = injector.TryGet<Engine::SignalBus>();
    System = injector.TryGet<Thornvale::ForceUpdate::ForceUpdateSystem>();
}

void ForceUpdateSystemAdapter::Initialize() {
    if (!SignalBus) return;
    // The handler captures this adapter, so the connection must not outlive it.
    shown_ = SignalBus->Subscribe<Thornvale::ForceUpdate::Flow::ShowForceUpdateWindow>(
        [this](const Thornvale::ForceUpdate::Flow::ShowForceUpdateWindow& signal) {
            if (System) System->OnUpdatePromptShown(signal.TargetVersion);
        });
}

void ForceUpdateSystemAdapter::Dispose() {
    shown_.Disconnect();
}

// Created eagerly, so that it can listen without another object having to ask for it first.
void BindForceUpdateSystemAdapter(Engine::DiContainer& container) {
    container.Bind<ForceUpdateSystemAdapter, Engine::IInitializable, Engine::IDisposable>()
        .To<ForceUpdateSystemAdapter>()
        .AsSingle()
        .NonLazy();
}

}  // namespace Bowfolk::ForceUpdate
