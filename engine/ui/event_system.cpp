/*
 * Turns queued input events into calls on UI handler interfaces. ProcessFrame runs from the input
 * hook and passes each event to ProcessEvent, which updates that pointer's PointerEventData,
 * raycasts, and hands the result to UpdateHover, Press, Move, Release or Scroll. The pointer data
 * is the shared state: Press records the objects that Move and Release later act on, so the steps
 * depend on arriving in that order. Objects are kept through Ref and read again after handler
 * calls, because a handler may destroy them.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace Engine {

EventSystem::EventSystem(World& world)
    : world_(world), ui_(world.GetOrCreateSystem<UiSystem>()), input_(world.GetOrCreateSystem<Input>()) {
    hook_ = world_.AddHook(FramePhase::Input, InputHookOrder::Events, [this] { ProcessFrame(); });
}

EventSystem::~EventSystem() = default;

// Disabling forgets the pointers without sending exit, up or end-drag calls. The selection is
// kept.
void EventSystem::SetEnabled(bool value) {
    enabled_ = value;
    if (!value) pointers_.clear();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) const {
    std::vector<RaycastResult> hits;
    targets_.Raycast(ui_, screenPosition, true, hits);
    return hits;
}

// Stops at the topmost hit, unlike RaycastAll. The scratch list keeps its capacity between calls,
// and the result is returned by value, so a later raycast cannot change it.
RaycastResult EventSystem::Raycast(const Vector2& screenPosition) const {
    hits_.clear();
    targets_.Raycast(ui_, screenPosition, false, hits_);
    return hits_.empty() ? RaycastResult{} : hits_.front();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    const auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Answers from the raycast stored by the last routed event, with no new hit test. A released
// pointer has that raycast cleared, so it counts as over nothing until its next event.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId >= 0) {
        const PointerEventData* data = GetPointerData(pointerId);
        return data && data->pointerCurrentRaycast.isValid();
    }
    for (const auto& [id, data] : pointers_)
        if (data.pointerCurrentRaycast.isValid()) return true;
    return false;
}

// Creates the state on first use. Nodes of a std::map stay in place on insertion, so a reference
// held while handlers run survives another pointer being added.
PointerEventData& EventSystem::Pointer(int id) {
    auto [it, added] = pointers_.try_emplace(id);
    if (added) {
        it->second.pointerId = id;
        it->second.eventSystem = this;
    }
    return it->second;
}

// Handlers run with selecting_ set, so a nested call from OnSelect or OnDeselect is refused with a
// warning instead of recursing. selected_ changes before either callback, so both already see the
// new selection. A null on either side skips that callback.
void EventSystem::SetSelectedGameObject(GameObject* gameObject) {
    if (selecting_) {
        Log::Warning("[EventSystem] A selection changed while another was being made; ignored");
        return;
    }
    if (selected_.Get() == gameObject) return;
    selecting_ = true;
    GameObject* old = selected_.Get();
    selected_ = gameObject;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(gameObject, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::ProcessFrame() {
    if (!enabled_) return;
    for (const InputEvent& e : input_.frameEvents()) ProcessEvent(e);
    // Read after the events are routed, so an object selected by one of them gets its first update
    // in the same frame.
    if (GameObject* selected = selected_.Get())
        ExecuteEvents::Execute<IUpdateSelectedHandler>(
            selected, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::ProcessEvent(const InputEvent& e) {
    // Checked here as well because this method is public, and because a handler can disable the
    // system while ProcessFrame is still looping.
    if (!enabled_) return;
    switch (e.type) {
        case InputEventType::PointerDown: {
            PointerEventData& data = Pointer(e.pointerId);
            // The delta must be taken before position is overwritten.
            data.delta = e.position - data.position;
            data.position = e.position;
            data.pointerCurrentRaycast = Raycast(e.position);
            UpdateHover(data, data.pointerCurrentRaycast.gameObject.Get());
            Press(data, e.button);
            break;
        }
        case InputEventType::PointerMove: {
            PointerEventData& data = Pointer(e.pointerId);
            data.delta = e.position - data.position;
            data.position = e.position;
            data.pointerCurrentRaycast = Raycast(e.position);
            UpdateHover(data, data.pointerCurrentRaycast.gameObject.Get());
            Move(data);
            break;
        }
        case InputEventType::PointerUp: {
            PointerEventData& data = Pointer(e.pointerId);
            // A release can carry movement that no move event reported, so it is routed as a move
            // first. With a threshold of 10, a press at (100, 100) released at (100, 140) loses
            // its click and, if there is a drag handler, begins and drags before Release ends it.
            if (data.position != e.position) {
                data.delta = e.position - data.position;
                data.position = e.position;
                data.pointerCurrentRaycast = Raycast(e.position);
                UpdateHover(data, data.pointerCurrentRaycast.gameObject.Get());
                Move(data);
            }
            data.button = e.button;
            // Must come before the raycast is cleared below, since Release reads it to find the
            // object under the pointer.
            Release(data);
            // A finger that lifts is no longer over anything.
            UpdateHover(data, nullptr);
            data.pointerCurrentRaycast = RaycastResult{};
            break;
        }
        case InputEventType::Scroll:
            Scroll(e);
            break;
        default:
            break;
    }
}

// Enter and exit cover whole parent chains. Moving from button A to button B inside panel P exits
// A and enters B, while P, the common parent, hears nothing. A null on either side leaves no
// common parent, so the entire other chain is notified.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* over) {
    GameObject* entered = data.pointerEnter.Get();
    if (entered == over) return;
    // Exit the old chain up to the common parent, enter the new one below it.
    GameObject* common = nullptr;
    for (GameObject* a = entered; a && !common; a = a->Parent())
        for (GameObject* b = over; b; b = b->Parent())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* a = entered; a && a != common; a = a->Parent())
        ExecuteEvents::Execute<IPointerExitHandler>(a,
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Exit handlers still see the old object in pointerEnter, enter handlers the new one.
    data.pointerEnter = over;
    std::vector<GameObject*> chain;
    for (GameObject* b = over; b && b != common; b = b->Parent()) chain.push_back(b);
    // The chain was gathered from the child upward; walking it backwards enters parents before
    // their children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        ExecuteEvents::Execute<IPointerEnterHandler>(
            *it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

// Pressing the selected object or one of its children keeps the selection, because the search
// bubbles up to the same handler. A press elsewhere, or on nothing, clears it. The newly pressed
// object is not selected here.
void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (selectable != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::Press(PointerEventData& data, PointerButton button) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.button = button;
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    data.used = false;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = over && data.pointerCurrentRaycast.graphic
                                ? (data.pointerCurrentRaycast.graphic->canvas()
                                       ? data.pointerCurrentRaycast.graphic->canvas()->eventCamera()
                                       : nullptr)
                                : nullptr;
    // Runs before the down handlers, so an object that selects itself in OnPointerDown is not
    // deselected again by the same press.
    DeselectIfSelectionChanged(over);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler in the hierarchy, the click handler becomes the pressed object, so that
    // Release has something to match the click against.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const float now = world_.time().unscaledTime();
    if (pressed && pressed == data.pointerPress.Get() && now - data.clickTime < 0.3f)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    // The drag target is fixed at the press and stays the same wherever the pointer moves
    // afterwards.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Does nothing for a pointer that merely hovers. Once a drag has taken the press away, pointerDrag
// alone keeps the moves coming.
void EventSystem::Move(PointerEventData& data) {
    if (!data.pointerPress.Get() && !data.pointerDrag.Get()) return;
    const float threshold = static_cast<float>(pixelDragThreshold_);
    // Compares squared lengths to avoid a square root. With a threshold of 10, a move of (6, 8)
    // gives 100 >= 100 and already counts as past.
    const bool pastThreshold = (data.position - data.pressPosition).sqrMagnitude() >= threshold * threshold;
    // Stays false until the next press, so wandering back to the start does not restore the click.
    if (pastThreshold) data.eligibleForClick = false;
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging && (pastThreshold || !data.useDragThreshold)) {
        // OnBeginDrag sees dragging still false. The same move then also delivers the first
        // OnDrag.
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // A drag takes the press away from a different object (a button inside a scroll view).
        if (GameObject* pressed = data.pointerPress.Get(); pressed && pressed != drag) {
            // The pressed object gets its up call now. Clearing pointerPress afterwards keeps
            // Release from sending a second one.
            ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    // Fetched again because the begin-drag or up handler may have destroyed the object.
    if (data.dragging && (drag = data.pointerDrag.Get()))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Sends up, then click, then end drag, and clears the press state last, so OnEndDrag still sees
// dragging as true. The up call goes to the pressed object even when the pointer is now elsewhere.
void EventSystem::Release(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    if (GameObject* pressed = data.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Both ends are compared by handler, not by graphic: a press on a button's label and a release
    // on its icon both resolve to the button. pointerPress is read again since OnPointerUp may
    // have destroyed it.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (GameObject* pressed = data.pointerPress.Get();
        pressed && pressed == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

// Refreshes position and raycast but sends no enter or exit calls. scrollDelta is zeroed after the
// handlers so that later events of this pointer do not carry it.
void EventSystem::Scroll(const InputEvent& e) {
    PointerEventData& data = Pointer(e.pointerId);
    data.position = e.position;
    data.scrollDelta = e.scrollDelta;
    data.pointerCurrentRaycast = Raycast(e.position);
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(data); });
    data.scrollDelta = Vector2::zero();
}

}  // namespace Engine
