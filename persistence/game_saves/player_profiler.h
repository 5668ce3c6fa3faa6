#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/di/signal_bus.h"
#include "framework/services/i_application_events_tracker.h"
#include "persistence/saves/saveable_component.h"
#include "persistence/saves/shared_save_record.h"

namespace Bowfolk::PlayerProfiler {

// Fired by the shop's purchase flow once for every completed purchase.
struct PurchaseSucceeded {};

// Lifetime facts about the player that analytics and the sign-in step read.
class IPlayerProfiler {
public:
    virtual ~IPlayerProfiler() = default;
    virtual int32_t PurchasesCount() const = 0;
    // Seconds of focused play after start-up finished.
    virtual float Playtime() const = 0;
    virtual bool IsFirstLaunch() const = 0;
};

// The profiler's record.
class PlayerProfilerSaveData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "PlayerProfiler";
    int32_t PurchasesCount = 0;
    float Playtime = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("PurchasesCount", PurchasesCount);
        v.Field("Playtime", Playtime);
    }
};

// Counts completed purchases and the seconds played while the app has the focus, from the end of
// start-up on; asks for a save after every purchase and every 300 counted seconds.
class PlayerProfiler final : public Thornvale::Saves::SaveableComponent<PlayerProfilerSaveData>,
                             public Engine::ITickable,
                             public IPlayerProfiler {
public:
    static constexpr float kSaveTimer = 300.0f;

    void Inject(Engine::Injector& injector);
    void Initialize() override;
    void Tick() override;

    int32_t PurchasesCount() const override { return record_->PurchasesCount; }
    float Playtime() const override { return record_->Playtime; }
    bool IsFirstLaunch() const override { return record_->Playtime == 0.0f; }

    void OnPurchaseSucceeded();
    void OnInitializationCompleted() { initializationCompleted_ = true; }
    void OnApplicationFocus(bool isFocused) { isFocused_ = isFocused; }

    std::shared_ptr<PlayerProfilerSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<PlayerProfilerSaveData> save, Engine::DateTime lastSaveTime) override;

private:
    Engine::World* world_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    std::shared_ptr<Thornvale::Utils::IApplicationEventsTracker> applicationEvents_;
    Engine::Connection purchaseSubscription_;
    Engine::Connection initializationSubscription_;
    Engine::Connection focusSubscription_;

    Thornvale::Saves::SharedSaveRecord<PlayerProfilerSaveData> record_;
    bool initializationCompleted_ = false;
    // Read from the app when the profiler initialises.
    bool isFocused_ = false;
    float saveTimer_ = 0;
};

}  // namespace Bowfolk::PlayerProfiler
