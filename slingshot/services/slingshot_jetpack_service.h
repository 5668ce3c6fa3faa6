#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/di/lifecycle_interfaces.h"
#include "persistence/saves/saveable_component.h"
#include "slingshot/contracts/i_slingshot_jetpack_service.h"
#include "slingshot/services/slingshot_jetpack_save.h"

namespace Engine {
class DiContainer;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}

namespace SlingshotGame {
class SlingshotUpgradesSettings;
struct SlingshotJetpackUpgradeSetup;
}  // namespace SlingshotGame

namespace SlingshotGame::Services {

// The jetpack: time-limited access kept in the save (one free activation, then one per watched
// rewarded ad), guarded against the device clock being set back, and the one boost charge of the
// current flight.
class SlingshotJetpackService final : public Thornvale::Saves::SaveableComponent<SlingshotJetpackSave>,
                                      public Engine::ITickable,
                                      public ISlingshotJetpackService {
public:
    // A clock set back by more than this behind the last moment seen ends the access.
    static constexpr int ClockRollbackToleranceSeconds = 5;

    using UtcTicks = std::function<int64_t()>;
    using Settings = Thornvale::Settings::ISettingsInstance<SlingshotUpgradesSettings>;

    void Inject(Engine::Injector& injector);
    // Outside a container (tests): the settings and the UTC clock straight.
    void Use(std::shared_ptr<Settings> settings, UtcTicks utcNow);

    // --- access
    bool HasFreeActivation() const { return !freeActivationUsed_; }
    // Seconds of access left; reading it ends an access the clock guard refuses.
    float AccessRemainingDuration();
    bool HasAccess() { return AccessRemainingDuration() > 0.0f; }
    bool TryActivateFreeAccess();
    // The caller shows the rewarded ad first.
    bool TryActivateRewardedAccess();
    float FreeAccessDuration() const;
    float RewardedAccessDuration() const;
    // A jetpack setup is there to read (an asset without one has no jetpack).
    bool HasSetup() const { return Setup() != nullptr; }

    // --- the boost of the current flight
    bool CanActivate();
    float NormalizedCharge() const;
    bool HasBeenUsed() const { return hasBeenUsed_; }
    float RemainingDuration() const { return remainingDuration_; }

    // ISlingshotJetpackService
    float TotalDuration() const override;
    float TransitionPercent() const override;
    float RecoveryDuration() const override;
    float BoostAngle() const override;
    float Distance() const override;
    float MaxHorizontalSpeed() const override;
    float MaxFallSpeed() const override;
    float MinimumUpwardSpeed() const override;
    bool IsActive() const override { return isActive_; }
    bool IsUsed() const override { return hasBeenUsed_; }
    float Charge() const override { return remainingDuration_; }
    bool TryActivate() override;
    // Drains the charge of a running boost; a negative step drains nothing and never refills.
    void Tick(float deltaTime) override;
    void Stop() override;
    void ResetForShot() override;
    Engine::Event<bool>& ActiveChanged() override { return activeChanged_; }
    Engine::Event<>& ChargeChanged() override { return chargeChanged_; }
    Engine::Event<>& StateChanged() override { return stateChanged_; }

    // Once per frame: announces the access time when its whole seconds change.
    void Tick() override;

    std::shared_ptr<SlingshotJetpackSave> Serialize() override;
    // A stored expiry before its observation is dropped with a warning.
    void Deserialize(std::shared_ptr<SlingshotJetpackSave> save, Engine::DateTime) override;

private:
    const SlingshotJetpackUpgradeSetup* Setup() const;
    int64_t UtcNow() const;
    bool Grant(float seconds);
    void InvalidateAccess();

    std::shared_ptr<Settings> settings_;
    UtcTicks utcNow_;

    bool freeActivationUsed_ = false;
    int64_t accessExpiresAtUtcTicks_ = 0;
    int64_t accessLastObservedUtcTicks_ = 0;
    int lastNotifiedAccessSeconds_ = -1;
    // The missing setup is one error, however often it is asked for.
    mutable bool missingSetupReported_ = false;

    bool isActive_ = false;
    bool hasBeenUsed_ = false;
    float remainingDuration_ = 0.0f;

    Engine::Event<bool> activeChanged_;
    Engine::Event<> chargeChanged_;
    Engine::Event<> stateChanged_;
};

// Binds the jetpack service, ticked, as itself, the flights' jetpack and its save interfaces, with its
// save-data class, into the application container.
void BindSlingshotJetpack(Engine::DiContainer& container);

}  // namespace SlingshotGame::Services
