#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_camera.h"

namespace Engine {

// What a camera clears its view to before it draws (the numbers scene data stores).
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Extra textures a camera renders for effects; flags that combine with |.
enum class DepthTextureMode : int { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) {
    return (mode & flag) == flag;
}

// A view into the world from its object's pose, looking along the object's forward (+z): the
// projection and the conversions between world, viewport (0..1 from the bottom left) and screen
// (pixels from the bottom left) that game logic uses; drawing belongs to the render backend.
// A point's z in viewport and screen space is its distance in front of the camera along the view.
class Camera : public Component, public IUiCamera {
    BOWFOLK_COMPONENT(Camera)

public:
    // The screen a camera assumes in a world without the Input system (the phone's portrait size).
    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;
    static constexpr const char* kMainCameraTag = "MainCamera";

    void Visit(FieldVisitor& visitor) override;

    // --- projection
    // Vertical, in degrees (kept in [1e-5, 179]).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    // Half the view's height in world units when orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float value);
    // Width over height: from the pixel size unless set; ResetAspect goes back to that.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect() { aspectOverride_ = 0.0f; }

    // --- drawing settings, read by the render backend
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
    // Cameras draw in increasing depth order.
    float depth() const { return depth_; }
    void SetDepth(float value) { depth_ = value; }
    // Layers the camera draws (bit n = layer n).
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    DepthTextureMode depthTextureMode() const { return depthTextureMode_; }
    void SetDepthTextureMode(DepthTextureMode mode) { depthTextureMode_ = mode; }

    // --- screen
    // The part of the screen the camera covers, in 0..1 from the bottom left.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& viewport);
    // The whole screen's size in pixels: the world's Input screen (the default size without one),
    // unless this camera was given its own (a render target); refused unless both are positive.
    void SetScreenSize(int width, int height);
    // Follows the world's screen again.
    void ResetScreenSize() { ownScreenSize_ = false; }
    int screenWidth() const;
    int screenHeight() const;
    // The camera's area on the screen in pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // --- matrices
    // World to view space; view space looks down -z (the OpenGL convention).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // --- conversions
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const override;
    // z is the distance in front of the camera at which the point lies.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point (z is ignored): away from the camera's position for a
    // perspective camera, along its forward for an orthographic one.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const override;

    // --- the world's cameras
    // The first enabled camera tagged "MainCamera" (in the order they were enabled); null if none.
    static Camera* main(World& world);
    // Every enabled camera, in the order they were enabled.
    static std::vector<Camera*> allCameras(World& world);
    static int allCamerasCount(World& world);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The view-space point a viewport point stands for.
    Vector3 ViewportToCameraPoint(const Vector3& viewport) const;

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float aspectOverride_ = 0.0f;  // 0: from the pixel size
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 0.0f};
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    bool ownScreenSize_ = false;
    int screenWidth_ = kDefaultScreenWidth;
    int screenHeight_ = kDefaultScreenHeight;
};

}  // namespace Engine
