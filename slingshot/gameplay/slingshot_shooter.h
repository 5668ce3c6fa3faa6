/*
 * Declares a component that takes drag events in, builds a shot value from them and carries the
 * attempt through aiming, flight and finish. Control enters through the drag handlers, the
 * stuntman-finished handler and the engine's lifecycle overrides, while collaborators arrive
 * through Inject or Use. Aiming and flight steering share the same drag events but hold separate
 * pointer ids and start positions. Results can be polled through const accessors or received
 * through events. The shot itself is a plain value, so prediction can run on the current aim or on
 * a shot the caller supplies.
 */
#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/mono_provided.h"
#include "slingshot/gameplay/slingshot_shot_data.h"
#include "slingshot/gameplay/slingshot_trajectory_prediction.h"

namespace Engine {
// Names alone are enough here because these types appear only behind pointers, references,
// shared_ptr or Engine::Ref. Code that dereferences one needs its full header.
class Camera;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Bowfolk {
class SoundData;
class TapticSettings;
}  // namespace Bowfolk

namespace SlingshotGame {

class ISlingshotGameStatistics;
class ISlingshotInputService;
class ISlingshotLevelArea;
class ISlingshotLevelAreaParent;
class ISlingshotLevelProvider;
class ISlingshotTicketsPass;
class ISlingshotUpgradesService;
class SlingshotFlightControlService;
class SlingshotGameSettings;
class SlingshotPointerData;
class SlingshotShootTrajectory;
class SlingshotStuntman;

// The order follows one attempt, from waiting through aim and flight to the settled end.
enum class SlingshotShooterState { Ready = 0, Aiming = 1, Flying = 2, Finished = 3 };

// Turns the player's drags into slingshot shots: a drag aims (its length the power, its slope the
// angle) with the character pulled back and a dotted preview, the release spends a ticket and
// launches, a drag in flight steers, and the settled flight is reported to the mode's flow. It
// registers itself behind the lazy provider of SlingshotShooter.
class SlingshotShooter final : public Thornvale::Core::MonoProvided<SlingshotShooter> {
    BOWFOLK_COMPONENT(SlingshotShooter)

public:
    // A fraction rather than pixels keeps the haptic spacing alike across resolutions: 0.01 of a
    // 1000-pixel side is 10 pixels.
    static constexpr float AimHapticMovementThresholdScreenFraction = 0.01f;
    // Marks that no finger is held. INT_MIN leaves 0, small positive ids and -1 free for real
    // pointers.
    static constexpr int NoPointer = INT_MIN;

    // What the shooter works with outside a scene's container (tests, benchmarks).
    struct Services {
        std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> LevelParentProvider;
        std::shared_ptr<ISlingshotInputService> InputService;
        std::shared_ptr<const SlingshotGameSettings> Settings;
        std::shared_ptr<ISlingshotUpgradesService> Upgrades;
        // The one raw pointer in the set: the shooter does not keep the bus alive, so the bus must
        // outlive its use here. The shared_ptr members hold their services themselves.
        Engine::SignalBus* SignalBus = nullptr;
        std::shared_ptr<ISlingshotGameStatistics> Statistics;
        std::shared_ptr<ISlingshotLevelProvider> LevelProvider;
        std::shared_ptr<ISlingshotTicketsPass> TicketsPass;
        std::shared_ptr<SlingshotFlightControlService> FlightControl;
    };

    void Inject(Engine::Injector& injector) override;
    void Use(Services services);
    void SetTrajectories(SlingshotShootTrajectory* trajectory, SlingshotShootTrajectory* previous);

    void ResetAttempt();
    // Confirming a purchase has no path of its own; it does exactly what ResetAttempt does, so a
    // change to ResetAttempt changes both.
    void ConfirmTicketPurchase() { ResetAttempt(); }
    bool TryActivateJetpack();
    // Const, so a preview cannot reassign the shooter's own fields, and any shot may be passed in,
    // not just the aimed one. The points go to the caller's vector, which lets one buffer be
    // reused between calls.
    SlingshotTrajectoryPredictionResult PredictShot(const SlingshotShotData& shot,
                                                    std::vector<Engine::Vector3>* points, float step,
                                                    int maxPoints) const;
    // Before an aim has filled CurrentShot_, this passes on a default shot, whose speed is 0 and
    // whose IsValid is false.
    SlingshotTrajectoryPredictionResult PredictCurrentShot(std::vector<Engine::Vector3>* points, float step,
                                                           int maxPoints) const {
        return PredictShot(CurrentShot_, points, step, maxPoints);
    }

    // Bound to the input service.
    void HandleBeginDrag(const SlingshotPointerData& pointer);
    void HandleDrag(const SlingshotPointerData& pointer);
    void HandleEndDrag(const SlingshotPointerData& pointer);
    void HandleCancelDrag();
    // Bound to SlingshotStuntmanFinished.
    void HandleStuntmanFinished();

    SlingshotShooterState State() const { return State_; }
    // Separate from State: a newly constructed shooter already reports Ready while this is still
    // false, so Ready alone does not mean that drags are welcome.
    bool IsInputReady() const { return IsInputReady_; }
    bool HasUsedFlightControl() const { return HasUsedFlightControl_; }
    // Refers to the live member, which changes as the shooter assigns new shots. Copy the value to
    // keep one particular aim.
    const SlingshotShotData& CurrentShot() const { return CurrentShot_; }
    const SlingshotShotData& LastShot() const { return LastShot_; }
    float CurrentAimAngle() const { return currentAimAngle_; }
    int AimingDirection() const { return aimingDirection_; }
    Engine::Vector2 DragStartScreenPosition() const { return dragStartScreenPosition_; }

    ISlingshotLevelAreaParent* LevelParent() const;
    // The live level area, as the shot reads it.
    ISlingshotLevelArea* LiveArea() const;
    SlingshotStuntman* Stuntman() const;
    Engine::Vector3 LaunchPosition() const;
    // Metres forward from the launch point to the stuntman's follow point.
    float DistanceTravelled() const;

    // Listeners get the shot by const reference; one that needs it after the callback should store
    // a copy.
    Engine::Event<const SlingshotShotData&>& OnAimUpdated() { return OnAimUpdated_; }
    Engine::Event<const SlingshotShotData&>& OnLaunched() { return OnLaunched_; }
    Engine::Event<SlingshotShooterState>& OnStateChanged() { return OnStateChanged_; }
    Engine::Event<>& OnFlightControlDragStarted() { return OnFlightControlDragStarted_; }

    // The aim anchor for a touch: the screen's middle across, the touch's height kept off the edges.
    Engine::Vector2 GetAimDragStartScreenPosition(Engine::Vector2 pointerPosition) const;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StartUp();
    void SetState(SlingshotShooterState state);
    void ShowPreviousTrajectory();
    void UpdateAim(Engine::Vector2 screenPosition);
    float GetPullNormalized(Engine::Vector2 drag) const;
    // Takes the pull already normalized, so GetPullNormalized has to run on the same drag first.
    void UpdateAimingDirection(Engine::Vector2 drag, float pull01);
    float GetAimAngle(Engine::Vector2 drag) const;
    float GetAimingNormalized(float pull01) const;
    void UpdateAimDirectionTransition();
    void UpdateFlightControl(Engine::Vector2 screenPosition);
    Engine::Vector2 GetFlightControlAxis(const Engine::Camera* camera, Engine::Vector3 position,
                                         Engine::Vector3 velocity) const;
    void Launch();
    void LoadFeedback();
    void PlaySound(const std::shared_ptr<Bowfolk::SoundData>& sound);
    void PlayTaptic(const std::shared_ptr<const Bowfolk::TapticSettings>& taptic);
    int ScreenWidth() const;
    int ScreenHeight() const;
    int64_t FrameNumber() const;

    // Declared first among the data members and so destroyed last: the shared services are still
    // held while the subscriptions and events below are torn down.
    Services services_;
    Engine::Ref<SlingshotShootTrajectory> trajectory_;
    Engine::Ref<SlingshotShootTrajectory> previousTrajectory_;

    SlingshotShooterState State_ = SlingshotShooterState::Ready;
    bool IsInputReady_ = false;
    bool HasUsedFlightControl_ = false;
    // Default-built with speed 0, so both this and LastShot_ count as no shot until assigned.
    SlingshotShotData CurrentShot_;
    SlingshotShotData LastShot_;
    // Kept apart from the flight pointer below so that ending or cancelling one kind of drag can
    // be told from the other.
    int activePointerId_ = NoPointer;
    int activeFlightPointerId_ = NoPointer;
    Engine::Vector2 dragStartScreenPosition_;
    Engine::Vector2 lastAimHapticPointerPosition_;
    Engine::Vector2 flightDragStartScreenPosition_;
    Engine::Vector2 flightDragScreenPosition_;
    Engine::Ref<Engine::Camera> flightCamera_;
    float previousAimPull01_ = 0.0f;
    // Starts at -1, which cannot equal a non-negative frame number, so no frame looks as if it had
    // already handled a drag.
    int64_t lastAimDragFrame_ = -1;
    int aimingDirection_ = 0;
    // The start angle, target angle and elapsed value below describe one change of direction and
    // belong together; reset them as a group when a new change begins.
    bool isChangingAimDirection_ = false;
    float aimDirectionChangeStartAngle_ = 0.0f;
    float aimDirectionChangeTargetAngle_ = 0.0f;
    float aimDirectionChangeElapsed_ = 0.0f;
    float currentAimAngle_ = 0.0f;

    // Needed beside the pointers because a null sound or taptic cannot by itself tell "not loaded
    // yet" from "loaded, but nothing there".
    bool feedbackLoaded_ = false;
    std::shared_ptr<Bowfolk::SoundData> aimStartSfx_;
    std::shared_ptr<Bowfolk::SoundData> launchSfx_;
    std::shared_ptr<const Bowfolk::TapticSettings> aimTaptics_;
    std::shared_ptr<const Bowfolk::TapticSettings> launchTaptics_;

    // Members are destroyed in reverse order, so the shooter's own events go before these
    // connections do.
    std::vector<Engine::Connection> subscriptions_;
    Engine::Event<const SlingshotShotData&> OnAimUpdated_;
    Engine::Event<const SlingshotShotData&> OnLaunched_;
    Engine::Event<SlingshotShooterState> OnStateChanged_;
    Engine::Event<> OnFlightControlDragStarted_;
};

}  // namespace SlingshotGame
