#pragma once
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

// Conversions between screen points and UI rectangles. A null camera means an overlay canvas,
// whose world units are screen pixels.
class RectTransformUtility {
public:
    // The ray a screen point casts: straight into the screen without a camera.
    static Ray ScreenPointToRay(const IUiCamera* camera, const Vector2& screenPoint);
    static Vector2 WorldToScreenPoint(const IUiCamera* camera, const Vector3& worldPoint);
    // Where the screen point's ray meets the rectangle's plane; false when it misses the plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const IUiCamera* camera, Vector3& worldPoint);
    // The same point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const IUiCamera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const IUiCamera* camera = nullptr);
    // The screen point of the rectangle's centre (where a test taps it).
    static Vector2 ScreenCenterOf(const RectTransform& rect, const IUiCamera* camera = nullptr);
};

}  // namespace Engine
