#include "persistence/game_saves/player_profiler.h"

#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/initialization_completed.h"

namespace Bowfolk::PlayerProfiler {

void PlayerProfiler::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    world_ = injector.Get<Engine::World>().get();
    signalBus_ = &injector.container().signalBus();
    applicationEvents_ = injector.TryGet<Thornvale::Utils::IApplicationEventsTracker>();
}

void PlayerProfiler::Initialize() {
    SaveableComponent::Initialize();
    // Without the app's notifications nothing would ever give the focus back: count as focused.
    isFocused_ = applicationEvents_ ? applicationEvents_->IsFocused() : true;
    if (signalBus_) {
        // Either signal may be missing from a build without a shop or the game's installer.
        if (signalBus_->IsDeclared<PurchaseSucceeded>())
            purchaseSubscription_ =
                signalBus_->Subscribe<PurchaseSucceeded>([this] { OnPurchaseSucceeded(); });
        if (signalBus_->IsDeclared<Bowfolk::InitializationCompleted>())
            initializationSubscription_ = signalBus_->Subscribe<Bowfolk::InitializationCompleted>(
                [this] { OnInitializationCompleted(); });
    }
    if (applicationEvents_)
        focusSubscription_ =
            applicationEvents_->SubscribeApplicationFocus([this](bool f) { OnApplicationFocus(f); });
}

void PlayerProfiler::OnPurchaseSucceeded() {
    ++record_.Edit().PurchasesCount;
    ScheduleSave();
}

void PlayerProfiler::Tick() {
    if (!initializationCompleted_ || !isFocused_ || !world_) return;
    const float dt = world_->time().unscaledDeltaTime();
    record_.Edit().Playtime += dt;
    saveTimer_ += dt;
    if (saveTimer_ >= kSaveTimer) {
        ScheduleSave();
        saveTimer_ = 0;
    }
}

std::shared_ptr<PlayerProfilerSaveData> PlayerProfiler::Serialize() {
    // The record itself, shared with the document: the next change copies it first.
    return record_.Snapshot();
}

void PlayerProfiler::Deserialize(std::shared_ptr<PlayerProfilerSaveData> save, Engine::DateTime) {
    record_.Reset(std::move(save));
}

}  // namespace Bowfolk::PlayerProfiler
