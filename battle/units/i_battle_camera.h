#pragma once
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace Bowfolk {

// The battle camera as the volleys and the armies drive it: glide to a point and zoom. The
// scene's CameraController implements it, and the battle scene binds it as this too.
class IBattleCamera {
public:
    virtual ~IBattleCamera() = default;
    // Glides to the point; fits a non-empty box's width.
    virtual void LookAt(const Engine::Vector3& point, float time, const Engine::Bounds& bounds) = 0;
    // Zoom factors 0..1 run from close to far; beyond them they extrapolate.
    virtual void SetCameraZoom(float zoom, float time) = 0;
    virtual void SetCameraZoom(float zoom, float farZoom, float time) = 0;
};

}  // namespace Bowfolk
