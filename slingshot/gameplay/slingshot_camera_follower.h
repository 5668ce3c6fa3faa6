#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Camera;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class ISlingshotLevelAreaParent;
class SlingshotGameSettings;
class SlingshotShooter;
class SlingshotShotData;
class SlingshotStuntman;
enum class SlingshotShooterState;

// Drives the slingshot mode's main camera: it frames the launch area on the menu, pulls back as
// the player aims harder, follows the flight with a distance that swells over the arc and leans
// towards the ground when the character flies low, and holds the landing.
class SlingshotCameraFollower final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotCameraFollower)

public:
    enum class CameraState : int32_t { Menu = 0, Aim = 1, Flight = 2, Finished = 3 };

    static constexpr float GroundRaycastStartHeight = 100.0f;
    static constexpr float GroundRaycastDistance = 200.0f;

    // What the follower works with outside a scene's container (tests, benchmarks).
    struct Services {
        std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> LevelParentProvider;
        std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter;
        std::shared_ptr<const SlingshotGameSettings> Settings;
        Engine::SignalBus* SignalBus = nullptr;
    };

    void Inject(Engine::Injector& injector) override;
    void Use(Services services) { services_ = std::move(services); }

    void ShowMenu();
    void ShowAim();
    void BeginFlight(const SlingshotShotData& shot);
    void HandleShooterStateChanged(SlingshotShooterState state);

    CameraState State() const { return cameraState_; }
    float AimDistance() const { return aimDistance_; }
    float FlightStartDistance() const { return flightStartDistance_; }
    float FlightReferenceDuration() const { return flightReferenceDuration_; }
    float GroundWeight() const { return groundWeight_; }
    bool HasGroundHeight() const { return hasGroundHeight_; }
    float GroundHeight() const { return groundHeight_; }
    int GroundMask() const { return groundMask_; }
    // The distance behind the target for the current state.
    float GetStateDistance() const;
    // One late step of the camera, as the frame's late update runs it.
    void TickLate(float deltaTime);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    SlingshotShooter* Shooter() const;
    SlingshotStuntman* Stuntman() const;
    void SubscribeShooter();
    void ResetAimDistance();
    void ResetGroundFollow();
    float GetAimDistance() const;
    float GetFlightDistance() const;
    static float GetFlightReferenceDuration(const SlingshotShotData& shot);
    Engine::Vector3 GetTargetPosition();
    Engine::Vector3 GetFlightTargetPosition(Engine::Vector3 position, float deltaTime);
    Engine::Vector3 GetStateOffset() const;
    Engine::Quaternion GetStateRotation() const;
    bool IsCharacterAirborneOrRagdoll() const;

    Services services_;
    Engine::Ref<Engine::Camera> gameplayCamera_;
    int groundMask_ = 0;
    Engine::Vector3 followVelocity_;
    CameraState cameraState_ = CameraState::Menu;
    float aimDistance_ = 0.0f;
    float flightStartDistance_ = 0.0f;
    float flightReferenceDuration_ = 0.0f;
    float groundHeight_ = 0.0f;
    float groundHeightVelocity_ = 0.0f;
    bool hasGroundHeight_ = false;
    float groundWeight_ = 0.0f;
    float groundWeightVelocity_ = 0.0f;
    float frameDeltaTime_ = 0.0f;
    bool started_ = false;
    Engine::Ref<SlingshotShooter> subscribedShooter_;
    std::vector<Engine::Connection> subscriptions_;
    std::vector<Engine::Connection> shooterSubscriptions_;
};

}  // namespace SlingshotGame
