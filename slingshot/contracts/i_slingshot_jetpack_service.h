#pragma once
#include "engine/core/event.h"

namespace SlingshotGame {

// The jetpack of one flight: its setup's tuning, the one boost a flight may fire, and the charge
// that drains on real time while the boost runs.
class ISlingshotJetpackService {
public:
    virtual ~ISlingshotJetpackService() = default;

    // The setup's values; each has its fallback when there is no setup.
    virtual float TotalDuration() const = 0;       // 0
    virtual float TransitionPercent() const = 0;   // 0.15
    virtual float RecoveryDuration() const = 0;    // 0.5 s
    virtual float BoostAngle() const = 0;          // 20 degrees
    virtual float Distance() const = 0;            // 0 m
    virtual float MaxHorizontalSpeed() const = 0;  // 100
    virtual float MaxFallSpeed() const = 0;        // 25
    virtual float MinimumUpwardSpeed() const = 0;  // 5

    virtual bool IsActive() const = 0;
    virtual bool IsUsed() const = 0;
    virtual float Charge() const = 0;

    // Starts the boost when access is held, it was not used in this flight, is not active and the
    // setup lasts: raises ActiveChanged(true), ChargeChanged, StateChanged.
    virtual bool TryActivate() = 0;
    // While active, drains the charge; at 0 it turns itself off.
    virtual void Tick(float deltaTime) = 0;
    // Turns an active boost off at once.
    virtual void Stop() = 0;
    // Inactive, unused and full again, for the next flight.
    virtual void ResetForShot() = 0;

    virtual Engine::Event<bool>& ActiveChanged() = 0;
    virtual Engine::Event<>& ChargeChanged() = 0;
    virtual Engine::Event<>& StateChanged() = 0;
};

}  // namespace SlingshotGame
