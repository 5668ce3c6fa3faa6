#pragma once
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

// What the UI needs of a camera for camera-space and world-space canvases; the rendering
// layer's camera implements it (overlay canvases need none: their world units are pixels).
class IUiCamera {
public:
    virtual ~IUiCamera() = default;
    // Screen points are pixels from the bottom-left; z of a projected point is its distance
    // along the view (negative behind the camera).
    virtual Ray ScreenPointToRay(const Vector3& screenPoint) const = 0;
    virtual Vector3 WorldToScreenPoint(const Vector3& worldPoint) const = 0;
};

}  // namespace Engine
