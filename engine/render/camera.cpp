/*
 * Keeps a camera's projection settings in usable ranges and converts points between world,
 * viewport and screen space. World points go through the view and projection matrices to the
 * viewport, then through the pixel rectangle to the screen; the way back rebuilds a view-space
 * point from its distance and applies the camera's pose. Matrices, aspect and pixel sizes are
 * computed on each call, so they follow changes to the transform, screen or settings at once.
 * Enabled cameras are held in a per-world list that the static lookups read.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

namespace {

// The world's enabled cameras in the order they were enabled.
class CameraList : public WorldSystem {
public:
    explicit CameraList(World&) {}
    // Non-owning: OnEnable adds a camera and OnDisable takes it out.
    std::vector<Camera*> cameras;
};

bool Usable(float v) {
    return std::isfinite(v);
}

void VisitColor(FieldVisitor& v, std::string_view name, Color& c) {
    if (!v.BeginObject(name, {"Color"})) return;
    v.Field("r", c.r);
    v.Field("g", c.g);
    v.Field("b", c.b);
    v.Field("a", c.a);
    v.EndObject();
}

void VisitRect(FieldVisitor& v, std::string_view name, Rect& r) {
    if (!v.BeginObject(name, {"Rect"})) return;
    v.Field("x", r.x);
    v.Field("y", r.y);
    v.Field("width", r.width);
    v.Field("height", r.height);
    v.EndObject();
}

constexpr EnumEntry kClearFlagNames[] = {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}};

}  // namespace

constexpr EnumNames FieldEnumNames(CameraClearFlags) {
    return {"CameraClearFlags", kClearFlagNames};
}

// The limited fields are visited through local copies, so loaded values pass through the same
// setters as values set in code. A field the visitor leaves alone keeps its current value, because
// each copy starts from it.
void Camera::Visit(FieldVisitor& v) {
    float fov = fieldOfView_, nearPlane = nearClipPlane_, farPlane = farClipPlane_, size = orthographicSize_;
    Rect viewport = rect_;
    auto depthTextures = static_cast<int32_t>(depthTextureMode_);
    v.Field("clearFlags", clearFlags_);
    VisitColor(v, "backgroundColor", backgroundColor_);
    v.Field("cullingMask", cullingMask_);
    v.Field("orthographic", orthographic_);
    v.Field("orthographicSize", size);
    v.Field("fieldOfView", fov);
    v.Field("nearClipPlane", nearPlane);
    v.Field("farClipPlane", farPlane);
    VisitRect(v, "rect", viewport);
    v.Field("depth", depth_);
    v.Field("depthTextureMode", depthTextures);
    if (!v.IsReading()) return;
    SetFieldOfView(fov);
    SetNearClipPlane(nearPlane);
    SetFarClipPlane(farPlane);
    SetOrthographicSize(size);
    SetRect(viewport);
    // Keeps just the three defined flag bits (1 | 2 | 4 = 7).
    depthTextureMode_ = static_cast<DepthTextureMode>(depthTextures & 7);
}

void Camera::SetFieldOfView(float degrees) {
    // A NaN would pass straight through clamp, so non-finite input is dropped and the old angle
    // stays. The upper limit stays below 180 degrees, where the tangent of the half angle grows
    // without bound.
    if (Usable(degrees)) fieldOfView_ = std::clamp(degrees, 1e-5f, 179.0f);
}
void Camera::SetNearClipPlane(float distance) {
    if (Usable(distance)) nearClipPlane_ = std::max(distance, 1e-4f);
}
void Camera::SetFarClipPlane(float distance) {
    if (Usable(distance)) farClipPlane_ = std::max(distance, 1e-4f);
}
void Camera::SetOrthographicSize(float value) {
    if (Usable(value)) orthographicSize_ = value;
}
// Zero is the mark for "no override", so only positive ratios are accepted; ResetAspect is the way
// back to the pixel ratio.
void Camera::SetAspect(float value) {
    if (Usable(value) && value > 0.0f) aspectOverride_ = value;
}

void Camera::SetRect(const Rect& viewport) {
    // Clipped to the screen: a camera never draws outside it.
    const float x0 = Mathf::Clamp01(viewport.xMin()), y0 = Mathf::Clamp01(viewport.yMin());
    // Edges are clamped rather than position and size, so the visible part stays in place: x =
    // -0.25 with width 0.5 becomes x = 0 with width 0.25.
    const float x1 = Mathf::Clamp01(viewport.xMax()), y1 = Mathf::Clamp01(viewport.yMax());
    rect_ = Rect::MinMaxRect(x0, y0, x1, y1);
}

void Camera::SetScreenSize(int width, int height) {
    // A refused size changes nothing, so the camera goes on using whichever screen it had.
    if (width <= 0 || height <= 0) return;
    ownScreenSize_ = true;
    screenWidth_ = width;
    screenHeight_ = height;
}

// The camera's own size wins, then the world's Input, then the default.
int Camera::screenWidth() const {
    if (ownScreenSize_) return screenWidth_;
    const Input* input = world().TryGetSystem<Input>();
    return input ? input->screenWidth() : kDefaultScreenWidth;
}

int Camera::screenHeight() const {
    if (ownScreenSize_) return screenHeight_;
    const Input* input = world().TryGetSystem<Input>();
    return input ? input->screenHeight() : kDefaultScreenHeight;
}

// Left unrounded, so conversions keep fractions of a pixel; only pixelWidth and pixelHeight round.
Rect Camera::pixelRect() const {
    const auto w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

int Camera::pixelWidth() const {
    // At least 1, even for an empty viewport rectangle.
    return std::max(1, static_cast<int>(std::lround(pixelRect().width)));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(pixelRect().height)));
}

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    const Rect r = pixelRect();
    // The full default screen gives 1080 / 1920 = 0.5625. An empty area gives 1, which avoids a
    // division by zero.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The inverse of the camera's rigid pose, with z flipped so the view looks down -z.
    const Matrix4x4 inversePose =
        Matrix4x4::Rotate(Quaternion::Inverse(t.rotation())) * Matrix4x4::Translate(-t.position());
    // The flip is applied last, after the point is relative to the camera: one 5 units ahead has z
    // = 5 in the pose's space and -5 in view space.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * inversePose;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    // The exact reverse order: undo the z flip, then apply the pose. Unit scale is passed so that
    // scaling the camera's object doesn't distort the view, matching worldToCameraMatrix.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()) * Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        const float halfHeight = orthographicSize_, halfWidth = orthographicSize_ * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane_,
                                farClipPlane_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    float w = clip.w;
    // A point in the camera's plane has no projection; keep the numbers finite.
    if (std::fabs(w) < 1e-20f) w = w < 0.0f ? -1e-20f : 1e-20f;
    // Maps -1..1 after the divide to 0..1, so a point on the view axis gives 0.5. Negating view z
    // makes the distance positive in front of the camera and negative behind it.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    // With a rectangle covering the right half of a 1080-pixel-wide screen, viewport x = 0.5 gives
    // 540 + 0.5 * 540 = 810. The distance in z passes through unchanged.
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToCameraPoint(const Vector3& viewport) const {
    // Back to -1..1 about the view's centre, undoing the last step of WorldToViewportPoint.
    const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    const float distance = viewport.z;
    if (orthographic_) {
        const float halfHeight = orthographicSize_;
        return {nx * halfHeight * aspect(), ny * halfHeight, -distance};
    }
    // The perspective view widens with distance: at 60 degrees and distance 10 the half height is
    // tan(30°) * 10, about 5.77. The orthographic branch uses the same size at every distance.
    const float halfHeight = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f) * distance;
    return {nx * halfHeight * aspect(), ny * halfHeight, -distance};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return cameraToWorldMatrix().MultiplyPoint3x4(ViewportToCameraPoint(viewport));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // The incoming z is replaced by the near distance, so the ray starts on the near plane.
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
    if (orthographic_) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    auto& list = world().GetOrCreateSystem<CameraList>().cameras;
    // The search keeps a camera from being listed twice. New entries go to the end, so a camera
    // that is disabled and enabled again loses its earlier place.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

// Uses the lookup that doesn't create the list, since without one there is nothing to remove.
// Erasing keeps the others in order, which main() relies on.
void Camera::OnDisable() {
    if (auto* system = world().TryGetSystem<CameraList>())
        system->cameras.erase(std::remove(system->cameras.begin(), system->cameras.end(), this),
                              system->cameras.end());
}

Camera* Camera::main(World& world) {
    const auto* system = world.TryGetSystem<CameraList>();
    if (!system) return nullptr;
    // Tags are compared on each call, so a retagged object counts at once.
    for (Camera* c : system->cameras)
        if (c->gameObject().CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(World& world) {
    const auto* system = world.TryGetSystem<CameraList>();
    // Returns a copy, so a caller can enable or disable cameras while looping over the result.
    return system ? system->cameras : std::vector<Camera*>{};
}

int Camera::allCamerasCount(World& world) {
    const auto* system = world.TryGetSystem<CameraList>();
    return system ? static_cast<int>(system->cameras.size()) : 0;
}

}  // namespace Engine
