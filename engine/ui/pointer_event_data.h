#pragma once
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/input_event.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

// The topmost graphic under a point, as a raycast finds it.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0;
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// What the handlers are told about one pointer: where it is and where it was pressed, which
// objects it is over, pressing and dragging. Handlers may set `used` to mark it handled.
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    int clickCount = 0;
    float clickTime = 0.0f;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object under the pointer that took the enter event.
    Ref<GameObject> pointerEnter;
    // The object that took the press (its down or click handler).
    Ref<GameObject> pointerPress;
    // The object the pointer went down on, handler or not.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    // Set during a press; the event system's own camera for the canvas hit.
    const IUiCamera* pressEventCamera = nullptr;
    const IUiCamera* enterEventCamera = nullptr;
    EventSystem* eventSystem = nullptr;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    void Use() { used = true; }
};

}  // namespace Engine
