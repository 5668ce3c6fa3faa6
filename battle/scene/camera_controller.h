#pragma once
#include <cstdint>
#include <optional>
#include "battle/units/i_battle_camera.h"

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {
class Camera;
}

namespace Bowfolk {

// Which of the battle scene's views the camera shows.
enum class CameraView : int32_t { Gameplay = 0, God = 1, Menu = 2, Hero = 3, Skins = 4 };

inline constexpr Engine::EnumEntry kCameraViewNames[] = {
    {"Gameplay", 0}, {"God", 1}, {"Menu", 2}, {"Hero", 3}, {"Skins", 4}};
constexpr Engine::EnumNames FieldEnumNames(CameraView) {
    return {"CameraView", kCameraViewNames};
}

// One view's pose of the rig: where the camera sits inside it at zoom 0 and how the rig turns.
struct CameraState {
    Engine::Vector3 offset;
    // Euler angles of the rig in degrees.
    Engine::Vector3 rotation;
    void Visit(Engine::FieldVisitor& v);
};

// Tuning of the camera shake.
struct ShakeSettings {
    // Seconds of shake per unit of power.
    float shakePower = 0.2f;
    int32_t shakeVibrato = 2;
    // Degrees by which each jolt's direction may turn.
    float shakeRandomness = 360.0f;
    void Visit(Engine::FieldVisitor& v);
};

// The battle's one camera: a rig (this object) that glides to its target in the x-y plane at a
// fixed depth and turns to the current view, and a child carrying the camera that glides to the
// zoom distance behind it. Callers only set targets; the late update moves, and keeps the rig
// above the ground.
class CameraController final : public Engine::Component, public IBattleCamera {
    BOWFOLK_COMPONENT(CameraController)

public:
    // Bounds this small count as no box at all: framing keeps the zoom.
    static bool IsEmpty(const Engine::Bounds& bounds);

    // --- targets
    // Glides to the point; fits a non-empty box's width.
    void LookAt(const Engine::Vector3& point, float time, const Engine::Bounds& bounds) override;
    void SetTarget(const Engine::Vector3& point, float time);
    // Glides to the point; zooms by the factor over a non-empty box.
    void LookAtWithZoom(const Engine::Vector3& point, float zoom, float time, const Engine::Bounds& bounds);

    // --- zoom (factors 0..1 run from close to far; beyond them they extrapolate)
    void SetCameraZoom(float zoom, float time) override;
    void SetCameraZoom(float zoom, float farZoom, float time) override;
    // Between the close and far fits of a non-empty box, else between closeZoom and farZoom.
    void SetCameraZoom(float zoom, const Engine::Bounds& bounds, float time);
    // The same with fits of both the box's width and height.
    void SetCameraZoomWithY(float zoom, const Engine::Bounds& bounds, float time);
    void SetZoomToFit(const Engine::Bounds& bounds, float time);
    // The zoom distance that shows the box's width (at least minSizeX) with the margin; the
    // current target zoom when the camera cannot fit (missing, or no width in view).
    float CalculateMinZoom(const Engine::Bounds& bounds, float margin, float minSizeX);
    // The same fitting the height (at least minSizeY) too.
    float CalculateMinZoom(const Engine::Bounds& bounds, float margin, float minSizeX, float minSizeY);

    // --- views
    void ShowMenuView(const Engine::Vector3& point, const Engine::Bounds& bounds, float time);
    void ShowHeroView(const Engine::Vector3& point, const Engine::Bounds& bounds, float time);
    void ShowGodView(const Engine::Vector3& point, float zoom, float moveTime, float zoomTime);
    void ShowSkinsView(const Engine::Vector3& point, float time);
    void ShowGameplayView();
    void ToGameplayView();
    void ToGodView();
    void ToMenuView();
    void ToHeroView();
    void ToSkinsView();
    void SetCameraState(CameraView view, const CameraState& state);

    // A fading random jolt of the camera for power × shakePower seconds; nothing for power 0.
    void Shake(float power);

    // --- state
    CameraView CurrentView() const { return currentView_; }
    void SetCurrentView(CameraView view) { currentView_ = view; }
    const CameraState& currentState() const { return currentState_; }
    Engine::Camera* camera() const { return camera_.Get(); }
    void SetCamera(Engine::Camera* camera);
    const Engine::Vector3& target() const { return target_; }
    float targetZoom() const { return targetZoom_; }
    float smoothTime() const { return smoothTime_; }
    float zoomSmoothTime() const { return zoomSmoothTime_; }
    float startZ() const { return startZ_; }

    // --- tuning (scene data)
    float closeZoom() const { return closeZoom_; }
    float farZoom() const { return farZoom_; }
    void SetZooms(float closeZoom, float farZoom);
    // Layers (bit n = layer n) whose colliders the rig stays above.
    int32_t groundLayer() const { return groundLayer_; }
    void SetGroundLayer(int32_t mask) { groundLayer_ = mask; }
    const ShakeSettings& shake() const { return shake_; }
    void SetViewStates(const CameraState& gameplay, const CameraState& god, const CameraState& menu,
                       const CameraState& hero, const CameraState& skins);

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // The zoom that fits the box with the margin (plus `extraMargin` at the end); none when the
    // camera is missing or its view has no width (warned once).
    std::optional<float> FitWidth(const Engine::Bounds& bounds, float margin, float minSizeX,
                                  float extraMargin);
    std::optional<float> FitBoth(const Engine::Bounds& bounds, float margin, float minSizeX, float minSizeY);
    // The sine of half the camera's horizontal view angle, or none (warned once) when it is 0.
    std::optional<float> ViewSine(float degrees);
    void MoveTarget(const Engine::Vector3& point);
    void ClampAboveGround();

    float closeZoom_ = 55.0f;
    float farZoom_ = 75.0f;
    CameraState stateGameplay_;
    CameraState stateGod_;
    CameraState stateMenu_;
    CameraState stateHero_;
    CameraState skins_;
    Engine::Ref<Engine::Camera> camera_;
    int32_t groundLayer_ = 0;
    float maxSpeed_ = 1000.0f;
    ShakeSettings shake_;
    Engine::Vector3 cameraVelocity_;
    Engine::Vector3 zoomVelocity_;
    Engine::Vector3 target_;
    float startZ_ = 0.0f;
    float targetZoom_ = 55.0f;
    float smoothTime_ = 0.0f;
    float zoomSmoothTime_ = 0.0f;
    float rotationTime_ = 10.0f;
    float distanceUp_ = 100.0f;
    float minHitPointY_ = 5.0f;
    CameraState currentState_;
    CameraView currentView_ = CameraView::Menu;
    bool warnedNoWidth_ = false;
};

}  // namespace Bowfolk
