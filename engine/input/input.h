#pragma once
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"

namespace Engine {

// Orders of the input phase's hooks: devices and scripts queue, Input applies, then the UI.
namespace InputHookOrder {
inline constexpr int Sources = -100;
inline constexpr int Input = 0;
inline constexpr int Layout = 50;
inline constexpr int Events = 100;
}  // namespace InputHookOrder

// The world's input state: pointers, keys and the screen's size in one.
//
// Backends (the SDL window) and test scripts queue raw events at any time; the input phase of the
// next frame applies them in order, so the "down this frame" questions answer for that frame and
// the event system sees every event of the frame in order (a press and release within one frame
// still clicks). The mouse counts as finger 0. The screen is 1080 x 1920 pixels, portrait as on
// the phone, until a backend or a test says otherwise.
class Input : public WorldSystem {
public:
    explicit Input(World& world);
    ~Input() override;

    // --- feeding
    void Queue(InputEvent event);
    void QueuePointerDown(Vector2 position, int pointerId = 0) {
        Queue(InputEvent::Down(position, pointerId));
    }
    void QueuePointerMove(Vector2 position, int pointerId = 0) {
        Queue(InputEvent::Move(position, pointerId));
    }
    void QueuePointerUp(Vector2 position, int pointerId = 0) { Queue(InputEvent::Up(position, pointerId)); }
    void QueueKeyDown(KeyCode key) { Queue(InputEvent::KeyDownEvent(key)); }
    void QueueKeyUp(KeyCode key) { Queue(InputEvent::KeyUpEvent(key)); }
    void QueueText(std::string text) { Queue(InputEvent::TextEvent(std::move(text))); }
    void QueueScroll(Vector2 position, Vector2 delta) { Queue(InputEvent::Scroll(position, delta)); }
    size_t queuedCount() const { return queue_.size(); }

    // --- this frame's events, in order (pointer events of refused fingers are left out)
    const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

    // --- mouse (finger 0)
    Vector3 mousePosition() const { return Vector3(mousePosition_, 0.0f); }
    bool GetMouseButtonDown(int button) const { return Flag(mouseDown_, button); }
    bool GetMouseButtonUp(int button) const { return Flag(mouseUp_, button); }
    bool GetMouseButton(int button) const { return Flag(mouseHeld_, button); }
    bool GetMouseButtonHeld(int button) const { return GetMouseButton(button); }
    const Vector2& mouseScrollDelta() const { return scrollDelta_; }

    // --- touches
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    // With multi-touch off only the first finger down counts; the others are ignored.
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool value) { multiTouchEnabled_ = value; }

    // --- keys
    bool GetKeyDown(KeyCode key) const { return keysDown_.contains(key); }
    bool GetKeyUp(KeyCode key) const { return keysUp_.contains(key); }
    bool GetKey(KeyCode key) const { return keysHeld_.contains(key); }
    bool anyKey() const { return !keysHeld_.empty() || mouseHeld_[0] || mouseHeld_[1] || mouseHeld_[2]; }
    bool anyKeyDown() const { return !keysDown_.empty() || mouseDown_[0] || mouseDown_[1] || mouseDown_[2]; }
    // The text typed this frame (UTF-8).
    const std::string& inputString() const { return inputString_; }

    // --- screen
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Resizing raises onScreenResized(width, height) at once; sizes below 1 are refused.
    void SetScreenSize(int width, int height);
    Event<int, int>& onScreenResized() { return onScreenResized_; }
    // The part of the screen clear of notches and rounded corners; the whole screen unless set.
    Rect safeArea() const;
    void SetSafeArea(const Rect& area);
    void ResetSafeArea() { safeAreaSet_ = false; }

private:
    static bool Flag(const std::array<bool, 3>& flags, int button) {
        return button >= 0 && button < 3 && flags[static_cast<size_t>(button)];
    }
    void BeginFrame();
    void Apply(const InputEvent& e);
    Touch* FindTouch(int id);

    World& world_;
    Connection hook_;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> frameEvents_;
    std::vector<Touch> touches_;
    Vector2 mousePosition_;
    Vector2 scrollDelta_;
    std::array<bool, 3> mouseDown_{};
    std::array<bool, 3> mouseUp_{};
    std::array<bool, 3> mouseHeld_{};
    std::set<KeyCode> keysDown_, keysUp_, keysHeld_;
    std::string inputString_;
    bool multiTouchEnabled_ = true;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    Rect safeArea_;
    bool safeAreaSet_ = false;
    Event<int, int> onScreenResized_;
};

}  // namespace Engine
