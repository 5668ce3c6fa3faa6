#pragma once
#include <memory>

#include "engine/core/event.h"

namespace SlingshotGame {

class SlingshotGameSettings;

// The player's steering during one flight and the time budget that limits it: while steering is
// in effect the flight runs in slow motion, and the budget drains by the flight's real steps.
class SlingshotFlightControlService {
public:
    explicit SlingshotFlightControlService(std::shared_ptr<const SlingshotGameSettings> settings = nullptr);

    bool IsActive() const { return IsActive_; }
    // −1..1, positive towards the screen side above the path.
    float Control() const { return Control_; }
    // 0..1: how far the finger went from where the steering drag began.
    float Engagement() const { return Engagement_; }
    // The slow-motion factor of flight time; 1 is normal.
    float TimeScale() const { return TimeScale_; }
    // Steering seconds left in this flight.
    float RemainingTime() const { return RemainingTime_; }
    float Duration() const;
    float NormalizedCharge() const;

    Engine::Event<bool>& OnActiveChanged() { return OnActiveChanged_; }
    Engine::Event<>& OnChargeChanged() { return OnChargeChanged_; }

    // At launch: a full budget and no input.
    void ResetForShot();
    void SetControl(float steering, float engagement);
    // Once per physics step of a flight, with the real fixed step.
    void Tick(float deltaTime);
    // The flight ended (or a boost began): input off and normal time at once; the budget stays.
    void Stop();

private:
    void RefreshActiveState();
    void UpdateTimeScale(float deltaTime);

    std::shared_ptr<const SlingshotGameSettings> settings_;
    bool IsActive_ = false;
    float Control_ = 0.0f;
    float Engagement_ = 0.0f;
    float TimeScale_ = 1.0f;
    float RemainingTime_ = 0.0f;
    Engine::Event<bool> OnActiveChanged_;
    Engine::Event<> OnChargeChanged_;
};

}  // namespace SlingshotGame
