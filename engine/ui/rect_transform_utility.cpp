/*
 * Maps screen points onto UI rectangles by casting a ray and meeting it with the rectangle's
 * plane, and maps world points back to the screen. The hit tests are layered: containment asks for
 * the local point, which asks for the world point, which asks for the ray. A miss at the plane
 * travels up as false and leaves the output argument unwritten.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_camera.h"

namespace Engine {

Ray RectTransformUtility::ScreenPointToRay(const IUiCamera* camera, const Vector2& screenPoint) {
    if (camera) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    return Ray(Vector3(screenPoint.x, screenPoint.y, -1000.0f), Vector3::forward());
}

Vector2 RectTransformUtility::WorldToScreenPoint(const IUiCamera* camera, const Vector3& worldPoint) {
    if (camera) {
        const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
        return Vector2(screen.x, screen.y);
    }
    return Vector2(worldPoint.x, worldPoint.y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const IUiCamera* camera, Vector3& worldPoint) {
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Vector3 normal = rect.rotation() * Vector3::back();
    const float denom = Vector3::Dot(ray.direction(), normal);
    // A ray parallel to the plane has no single meeting point, and dividing by a denominator this
    // small would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    const float distance = Vector3::Dot(rect.position() - ray.origin(), normal) / denom;
    // Behind a camera nothing counts as hit. Without one the ray's start depth is only a
    // convention, so a rectangle facing the screen at z = -1500 gives distance -500 and is still
    // accepted.
    if (camera && distance < 0.0f) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const IUiCamera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const IUiCamera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::ScreenCenterOf(const RectTransform& rect, const IUiCamera* camera) {
    // The centre is taken from the rectangle, not the transform's position, which is the pivot:
    // with pivot (0, 0) and size 100 by 40 it is (50, 20).
    const Vector3 centre = rect.TransformPoint(Vector3(rect.rect().center(), 0.0f));
    return WorldToScreenPoint(camera, centre);
}

}  // namespace Engine
