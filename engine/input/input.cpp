/*
 * Turns queued raw events into per-frame input state. The constructor hooks BeginFrame into the
 * world's input phase, where it clears the one-frame answers and then passes the queue through
 * Apply in order. Held keys and buttons, live touches and the mouse position carry over between
 * frames; down and up flags, typed text and scroll last one frame. Screen size and safe area
 * bypass the queue and change at once.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/log/log.h"

namespace Engine {

Input::Input(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::Input, InputHookOrder::Input, [this] { BeginFrame(); });
}

Input::~Input() = default;

void Input::Queue(InputEvent event) {
    queue_.push_back(std::move(event));
}

Touch* Input::FindTouch(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void Input::BeginFrame() {
    // Fingers lifted last frame are gone; the others stand still until they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    mouseDown_ = {};
    mouseUp_ = {};
    keysDown_.clear();
    keysUp_.clear();
    inputString_.clear();
    scrollDelta_ = Vector2::zero();
    frameEvents_.clear();
    // The queue is emptied before anything is applied, so an event queued after this point waits
    // for the next frame.
    std::vector<InputEvent> events;
    events.swap(queue_);
    for (const InputEvent& e : events) Apply(e);
}

void Input::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown: {
            if (!multiTouchEnabled_ && !touches_.empty() && !FindTouch(e.pointerId)) return;
            // A finger that presses again before its entry is dropped reuses it: press, release,
            // press in one frame gives tapCount 2 and phase Began. Once the entry is gone, the
            // count restarts at 1.
            if (Touch* t = FindTouch(e.pointerId)) {
                t->phase = TouchPhase::Began;
                t->deltaPosition = e.position - t->position;
                t->position = e.position;
                ++t->tapCount;
            } else {
                touches_.push_back(Touch{e.pointerId, e.position, Vector2::zero(), TouchPhase::Began, 1});
            }
            if (e.pointerId == 0) {
                const auto b = static_cast<size_t>(e.button);
                mouseDown_[b] = true;
                mouseHeld_[b] = true;
                mousePosition_ = e.position;
            }
            break;
        }
        case InputEventType::PointerMove: {
            Touch* t = FindTouch(e.pointerId);
            if (!multiTouchEnabled_ && !t && e.pointerId != 0) return;
            if (t) {
                // Moves add up within a frame: x going from 10 to 15 to 22 gives a delta of 12. A
                // touch that began this frame stays Began, so the move does not hide its start.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            if (e.pointerId == 0) mousePosition_ = e.position;
            break;
        }
        case InputEventType::PointerUp: {
            Touch* t = FindTouch(e.pointerId);
            // Finger 0 goes on without a touch, since a second mouse button may still be held
            // after the first one's release ended the touch.
            if (!t) {
                // A release without a press (focus came back mid-press) means nothing.
                if (e.pointerId != 0) return;
            } else {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            }
            if (e.pointerId == 0) {
                const auto b = static_cast<size_t>(e.button);
                if (mouseHeld_[b]) mouseUp_[b] = true;
                mouseHeld_[b] = false;
                mousePosition_ = e.position;
            }
            break;
        }
        case InputEventType::Scroll:
            scrollDelta_ += e.scrollDelta;
            break;
        case InputEventType::KeyDown:
            if (e.key == KeyCode::None) return;
            if (!keysHeld_.contains(e.key)) keysDown_.insert(e.key);
            keysHeld_.insert(e.key);
            break;
        case InputEventType::KeyUp:
            if (e.key == KeyCode::None) return;
            if (keysHeld_.erase(e.key) > 0) keysUp_.insert(e.key);
            break;
        case InputEventType::Text:
            inputString_ += e.text;
            break;
    }
    // Refused events have returned above. Key repeats and unmatched key releases do get here,
    // though they set no flag.
    frameEvents_.push_back(e);
}

void Input::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("[Input] Refused a screen size of {}x{}", width, height);
        return;
    }
    if (width == screenWidth_ && height == screenHeight_) return;
    // Stored before the event is raised, so a listener that asks for the size gets the new one.
    screenWidth_ = width;
    screenHeight_ = height;
    onScreenResized_.Invoke(width, height);
}

Rect Input::safeArea() const {
    // An area that was set stays as it is when the screen is resized; the fallback follows the
    // size.
    if (safeAreaSet_) return safeArea_;
    return Rect(0.0f, 0.0f, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
}

void Input::SetSafeArea(const Rect& area) {
    safeArea_ = area;
    safeAreaSet_ = true;
}

}  // namespace Engine
