#pragma once
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/input/input_event.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_targets.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

class Input;

// Routes this frame's pointer events to the UI, in the input phase after layout.
//
// Each event hits the topmost raycast-catching graphic under the pointer (highest canvas sorting
// order, then latest drawn: later siblings are on top); groups that do not block raycasts let
// the pointer through, and masks hide what lies outside them. From the hit object the handler is
// found by bubbling up the hierarchy. A click needs the down and the up on the same handler with
// the pointer never more than pixelDragThreshold from where it went down; a drag starts past that
// threshold and goes to the drag handler found at the press. Every event of a frame is routed in
// order, so a press and release in one frame still click. Hit tests read a cached list of the
// raycast targets (see RaycastTargets), rebuilt only when the UI changed.
class EventSystem : public WorldSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;

    // A disabled event system routes nothing (pointer state is dropped).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (null clears the selection).
    void SetSelectedGameObject(GameObject* gameObject);

    // Whether the pointer (any pointer for -1) is over a UI graphic that catches raycasts.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every hit under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition) const;
    RaycastResult Raycast(const Vector2& screenPosition) const;
    // The state of one pointer; null when it has never been seen.
    const PointerEventData* GetPointerData(int pointerId) const;

    // Routes one event now (the frame hook calls it for each of Input's events).
    void ProcessEvent(const InputEvent& event);

private:
    void ProcessFrame();
    PointerEventData& Pointer(int id);
    void UpdateHover(PointerEventData& data, GameObject* over);
    void Press(PointerEventData& data, PointerButton button);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data);
    void Scroll(const InputEvent& event);
    void DeselectIfSelectionChanged(GameObject* over);

    World& world_;
    UiSystem& ui_;
    Input& input_;
    Connection hook_;
    mutable RaycastTargets targets_;
    mutable std::vector<RaycastResult> hits_;  // reused by Raycast
    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool enabled_ = true;
    int pixelDragThreshold_ = 10;
};

}  // namespace Engine
