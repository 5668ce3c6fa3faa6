/*
 * Steers the battle camera by targets: the public calls store a point, a zoom distance, smoothing
 * times and a view's pose, and LateUpdate moves the transforms toward them each frame. The rig
 * takes the point and the rotation, while the camera's child node takes the view's offset and the
 * zoom as its local position. A new call therefore bends a glide already under way instead of
 * restarting it. Zooms come either from the close and far distances or from fitting a box into the
 * camera's view angle, and a fit that cannot be made leaves the target zoom as it was. Shakes are
 * tweens and bypass the targets.
 */
#include "battle/scene/camera_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"

namespace Bowfolk {
namespace {

constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
// Below this the view has no width to fit (sin(pi) in floats is about -8.7e-8).
constexpr float kZeroSine = 1e-6f;
// The skins view shows the whole castle with its dressing.
constexpr float kSkinsZoom = 90.0f;

// The factor is not clamped: between 55 and 75, a zoom of 0.5 gives 65 and 1.5 gives 85.
float Lerp(float a, float b, float f) {
    return a + (b - a) * f;
}

}  // namespace

void CameraState::Visit(Engine::FieldVisitor& v) {
    v.Field("offset", offset);
    v.Field("rotation", rotation);
}

void ShakeSettings::Visit(Engine::FieldVisitor& v) {
    v.Field("shakePower", shakePower);
    v.Field("shakeVibrato", shakeVibrato);
    v.Field("shakeRandomness", shakeRandomness);
}

bool CameraController::IsEmpty(const Engine::Bounds& bounds) {
    // Compares squared lengths, so a box counts as empty when its diagonal is under 0.00001; a
    // flat box with some width still counts as a box.
    return bounds.size().sqrMagnitude() < 1e-10f;
}

void CameraController::Awake() {
    // The depth is read once and reused by every later target. The target starts at the rig's own
    // position, so the camera holds still until a caller moves it.
    startZ_ = transform().position().z;
    target_ = transform().position();
    currentState_ = stateMenu_;
    targetZoom_ = closeZoom_;
    currentView_ = CameraView::Menu;
    if (!camera_.Get()) camera_ = gameObject().GetComponentInChildren<Engine::Camera>();
    if (!camera_.Get()) {
        Engine::Log::Error(
            "[CameraController] '{}' has no camera under its rig; the view will not zoom or shake",
            gameObject().name());
    } else if (&camera_->gameObject() == &gameObject()) {
        Engine::Log::Error(
            "[CameraController] The camera of '{}' sits on the rig itself; the zoom needs a child node",
            gameObject().name());
    }
}

void CameraController::SetCamera(Engine::Camera* camera) {
    camera_ = camera;
}

// Changes only what later zoom calls work from; the target zoom in force stays until one of them
// runs.
void CameraController::SetZooms(float closeZoom, float farZoom) {
    closeZoom_ = closeZoom;
    farZoom_ = farZoom;
}

// The view on show keeps its old pose, because currentState_ is a copy; the new poses count from
// the next switch of view.
void CameraController::SetViewStates(const CameraState& gameplay, const CameraState& god,
                                     const CameraState& menu, const CameraState& hero,
                                     const CameraState& skins) {
    stateGameplay_ = gameplay;
    stateGod_ = god;
    stateMenu_ = menu;
    stateHero_ = hero;
    skins_ = skins;
}

// ------------------------------------------------------------------ targets

void CameraController::MoveTarget(const Engine::Vector3& point) {
    // Every target keeps the rig's own depth: a point's z never moves the camera in or out.
    target_ = Engine::Vector3{point.x, point.y, startZ_};
}

void CameraController::LookAt(const Engine::Vector3& point, float time, const Engine::Bounds& bounds) {
    MoveTarget(point);
    smoothTime_ = time;
    // For an empty box the zoom and its smoothing time both stay. The test is needed here because
    // SetZoomToFit would frame an empty box as one 20 wide.
    if (!IsEmpty(bounds) && camera_.Get()) SetZoomToFit(bounds, time);
}

void CameraController::SetTarget(const Engine::Vector3& point, float time) {
    MoveTarget(point);
    smoothTime_ = time;
}

void CameraController::LookAtWithZoom(const Engine::Vector3& point, float zoom, float time,
                                      const Engine::Bounds& bounds) {
    MoveTarget(point);
    smoothTime_ = time;
    if (IsEmpty(bounds)) return;
    SetCameraZoom(zoom, bounds, time);
    zoomSmoothTime_ = time;
}

// --------------------------------------------------------------------- zoom

void CameraController::SetCameraZoom(float zoom, float time) {
    targetZoom_ = Lerp(closeZoom_, farZoom_, zoom);
    zoomSmoothTime_ = time;
}

void CameraController::SetCameraZoom(float zoom, float farZoom, float time) {
    targetZoom_ = Lerp(closeZoom_, farZoom, zoom);
    zoomSmoothTime_ = time;
}

// The close fit uses margins of 5 and the far fit margins of 15. For a box 30 wide and a view sine
// of 0.5, close is 17.5 + 35 + 5 = 57.5 and far is 22.5 + 45 + 15 = 82.5, so a zoom of 0.5 targets
// 70.
void CameraController::SetCameraZoom(float zoom, const Engine::Bounds& bounds, float time) {
    zoomSmoothTime_ = time;
    if (IsEmpty(bounds)) {
        targetZoom_ = Lerp(closeZoom_, farZoom_, zoom);
        return;
    }
    const std::optional<float> close = FitWidth(bounds, 5.0f, 20.0f, 5.0f);
    const std::optional<float> far = close ? FitWidth(bounds, 15.0f, 20.0f, 15.0f) : std::nullopt;
    // Without a fit the target zoom stays, though the new smoothing time already applies.
    if (close && far) targetZoom_ = Lerp(*close, *far, zoom);
}

void CameraController::SetCameraZoomWithY(float zoom, const Engine::Bounds& bounds, float time) {
    zoomSmoothTime_ = time;
    if (IsEmpty(bounds)) {
        targetZoom_ = Lerp(closeZoom_, farZoom_, zoom);
        return;
    }
    const std::optional<float> close = FitBoth(bounds, 5.0f, 20.0f, 20.0f);
    const std::optional<float> far = close ? FitBoth(bounds, 15.0f, 20.0f, 20.0f) : std::nullopt;
    if (close && far) targetZoom_ = Lerp(*close, *far, zoom);
}

void CameraController::SetZoomToFit(const Engine::Bounds& bounds, float time) {
    zoomSmoothTime_ = time;
    // A box 10 wide counts as 20: half of 20 + 15 is 17.5, and with a view sine of 0.5 the zoom
    // becomes 17.5 + 35 = 52.5.
    if (const std::optional<float> fit = FitWidth(bounds, 15.0f, 20.0f, 0.0f)) targetZoom_ = *fit;
}

// Only computes and leaves the target alone. The margin goes in twice, so a margin of 5 with a
// minimum of 20 gives what SetCameraZoom targets at zoom 0 for the same non-empty box.
float CameraController::CalculateMinZoom(const Engine::Bounds& bounds, float margin, float minSizeX) {
    return FitWidth(bounds, margin, minSizeX, margin).value_or(targetZoom_);
}

float CameraController::CalculateMinZoom(const Engine::Bounds& bounds, float margin, float minSizeX,
                                         float minSizeY) {
    return FitBoth(bounds, margin, minSizeX, minSizeY).value_or(targetZoom_);
}

std::optional<float> CameraController::ViewSine(float degrees) {
    // Dividing by 360 instead of 180 halves the angle while turning it into radians: 60 degrees
    // gives sin(30°) = 0.5.
    const float s = std::sin(degrees * Engine::Mathf::PI / 360.0f);
    if (std::isfinite(s) && std::fabs(s) >= kZeroSine) return s;
    if (!warnedNoWidth_) {
        warnedNoWidth_ = true;
        Engine::Log::Warning(
            "[CameraController] A view angle of {} degrees leaves no width to fit; the zoom stays", degrees);
    }
    return std::nullopt;
}

std::optional<float> CameraController::FitWidth(const Engine::Bounds& bounds, float margin, float minSizeX,
                                                float extraMargin) {
    const Engine::Camera* cam = camera_.Get();
    if (!cam) return std::nullopt;
    // The horizontal angle is taken as the vertical one times the aspect ratio.
    const std::optional<float> s = ViewSine(cam->fieldOfView() * cam->aspect());
    if (!s) return std::nullopt;
    const float w = (std::max(2.0f * bounds.extents().x, minSizeX) + margin) / 2.0f;
    // The sine turns negative for angles beyond 360 degrees; the absolute values keep the distance
    // positive.
    return std::fabs(w + std::fabs(w / *s) + extraMargin);
}

std::optional<float> CameraController::FitBoth(const Engine::Bounds& bounds, float margin, float minSizeX,
                                               float minSizeY) {
    const Engine::Camera* cam = camera_.Get();
    if (!cam) return std::nullopt;
    const std::optional<float> sx = ViewSine(cam->fieldOfView() * cam->aspect());
    const std::optional<float> sy = sx ? ViewSine(cam->fieldOfView()) : std::nullopt;
    if (!sy) return std::nullopt;
    const float wx = (std::max(2.0f * bounds.extents().x, minSizeX) + margin) / 2.0f;
    const float wy = (std::max(2.0f * bounds.extents().y, minSizeY) + margin) / 2.0f;
    const float vx = wx + std::fabs(wx / *sx);
    const float vy = wy + std::fabs(wy / *sy);
    // The side needing more distance wins, then the margin is added once more. A 30 by 10 box with
    // margin 5, minimums of 20 and both sines 0.5 needs 52.5 for width and 37.5 for height, giving
    // 57.5.
    return std::fabs(std::max(vx, vy) + margin);
}

// -------------------------------------------------------------------- views

void CameraController::ShowMenuView(const Engine::Vector3& point, const Engine::Bounds& bounds, float time) {
    SetCameraState(CameraView::Menu, stateMenu_);
    MoveTarget(point);
    smoothTime_ = time;
    // Without a box or a camera the zoom returns to the close distance, where LookAt would keep
    // the current one.
    if (IsEmpty(bounds) || !camera_.Get()) {
        targetZoom_ = closeZoom_;
        zoomSmoothTime_ = time;
    } else {
        SetZoomToFit(bounds, time);
    }
}

void CameraController::ShowHeroView(const Engine::Vector3& point, const Engine::Bounds& bounds, float time) {
    SetCameraState(CameraView::Hero, stateHero_);
    MoveTarget(point);
    smoothTime_ = time;
    if (IsEmpty(bounds) || !camera_.Get()) {
        targetZoom_ = closeZoom_;
        zoomSmoothTime_ = time;
    } else {
        SetZoomToFit(bounds, time);
    }
}

void CameraController::ShowGodView(const Engine::Vector3& point, float zoom, float moveTime, float zoomTime) {
    SetCameraState(CameraView::God, stateGod_);
    MoveTarget(point);
    smoothTime_ = moveTime;
    zoomSmoothTime_ = zoomTime;
    targetZoom_ = Lerp(closeZoom_, farZoom_, zoom);
}

void CameraController::ShowSkinsView(const Engine::Vector3& point, float time) {
    SetCameraState(CameraView::Skins, skins_);
    MoveTarget(point);
    targetZoom_ = kSkinsZoom;
    smoothTime_ = time;
    zoomSmoothTime_ = time;
}

void CameraController::ShowGameplayView() {
    ToGameplayView();
}

// Switches only the pose; the point, zoom and smoothing times stay as the last call left them.
void CameraController::ToGameplayView() {
    SetCameraState(CameraView::Gameplay, stateGameplay_);
}

void CameraController::ToGodView() {
    SetCameraState(CameraView::God, stateGod_);
}

void CameraController::ToMenuView() {
    SetCameraState(CameraView::Menu, stateMenu_);
}

void CameraController::ToHeroView() {
    SetCameraState(CameraView::Hero, stateHero_);
}

void CameraController::ToSkinsView() {
    SetCameraState(CameraView::Skins, skins_);
    targetZoom_ = kSkinsZoom;
}

void CameraController::SetCameraState(CameraView view, const CameraState& state) {
    // Nothing snaps: LateUpdate eases toward the new rotation and offset.
    currentState_ = state;
    currentView_ = view;
}

// -------------------------------------------------------------------- shake

void CameraController::Shake(float power) {
    Engine::Camera* cam = camera_.Get();
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // power.
    if (!cam || !(power > 0.0f) || !std::isfinite(power)) return;
    // Power scales both length and strength: at 0.2 seconds per unit, a power of 2 shakes for 0.4
    // seconds with strength 2.
    Engine::Tweens::ShakePosition(cam->transform(), shake_.shakePower * power, power, shake_.shakeVibrato,
                                  shake_.shakeRandomness, false, true, Engine::ShakeRandomnessMode::Full);
}

// --------------------------------------------------------------------- step

void CameraController::LateUpdate() {
    const Engine::Time& time = gameObject().world().time();
    // The smoothed delta keeps one long frame from jolting the glide.
    const float delta = time.smoothDeltaTime();
    Engine::Transform& rig = transform();
    rig.SetPosition(
        Engine::Vector3::SmoothDamp(rig.position(), target_, cameraVelocity_, smoothTime_, maxSpeed_, delta));
    rig.SetRotation(Engine::Quaternion::Slerp(
        rig.rotation(), Engine::Quaternion::Euler(currentState_.rotation), time.deltaTime() * rotationTime_));
    Engine::Camera* cam = camera_.Get();
    // A camera on the rig itself gets no zoom, since its local position would overwrite the glide
    // just made.
    if (cam && &cam->gameObject() != &gameObject()) {
        Engine::Transform& node = cam->transform();
        // The camera sits behind the rig along local z: an offset of (0, 2, 0) with zoom 55 gives
        // (0, 2, -55).
        const Engine::Vector3 zoomed = currentState_.offset + Engine::Vector3{0.0f, 0.0f, -targetZoom_};
        node.SetLocalPosition(Engine::Vector3::SmoothDamp(node.localPosition(), zoomed, zoomVelocity_,
                                                          zoomSmoothTime_, kNoSpeedLimit, delta));
    }
    // Has to come after the glide, which could otherwise take the rig below the limit again in the
    // same frame.
    ClampAboveGround();
}

void CameraController::ClampAboveGround() {
    if (groundLayer_ == 0) return;
    // A world without physics has no ground to stand on.
    Engine::PhysicsWorld* physics = gameObject().world().TryGetSystem<Engine::PhysicsWorld>();
    if (!physics) return;
    Engine::Vector3 position = transform().position();
    Engine::RaycastHit hit;
    // The ray starts distanceUp_ above the rig, so it still meets ground that the rig has sunk
    // beneath, as long as the surface is less than that distance above it.
    if (!physics->Raycast(position + Engine::Vector3{0.0f, distanceUp_, 0.0f}, Engine::Vector3::down(), hit,
                          Engine::PhysicsWorld::Infinity, groundLayer_))
        return;
    // With ground at y 3 and a clearance of 5, a rig at 6 is lifted to 8 and one at 10 is left
    // alone. The target is not changed, so a low target is held off anew each frame.
    const float lowest = hit.point.y + minHitPointY_;
    if (position.y >= lowest) return;
    position.y = lowest;
    transform().SetPosition(position);
}

// Only tuning is stored; the target, current view and target zoom are set up in Awake.
void CameraController::Visit(Engine::FieldVisitor& v) {
    v.Field("closeZoom", closeZoom_);
    v.Field("farZoom", farZoom_);
    v.Field("stateGameplay", stateGameplay_);
    v.Field("stateGod", stateGod_);
    v.Field("stateMenu", stateMenu_);
    v.Field("stateHero", stateHero_);
    v.Field("skins", skins_);
    v.Field("camera", camera_);
    v.Field("groundLayer", groundLayer_);
    v.Field("maxSpeed", maxSpeed_);
    v.Field("shake", shake_);
    v.Field("rotationTime", rotationTime_);
    v.Field("distanceUp", distanceUp_);
    v.Field("minHitPointY", minHitPointY_);
}

}  // namespace Bowfolk
