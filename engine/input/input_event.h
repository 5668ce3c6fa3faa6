#pragma once
#include <string>

#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace Engine {

// What happened on a device: a pointer (mouse or finger), a key, typed text or a scroll.
enum class InputEventType { PointerDown, PointerMove, PointerUp, Scroll, KeyDown, KeyUp, Text };

// The mouse button behind a pointer event; fingers are Left.
enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One raw event as a backend or a test script hands it to Input. Positions are screen pixels
// with the origin at the bottom-left, as cameras and the UI take them.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    // 0 is the mouse (and the first finger); further fingers count up from 1.
    int pointerId = 0;
    Vector2 position;
    PointerButton button = PointerButton::Left;
    KeyCode key = KeyCode::None;
    Vector2 scrollDelta;
    std::string text;

    static InputEvent Down(Vector2 p, int id = 0, PointerButton b = PointerButton::Left) {
        return {InputEventType::PointerDown, id, p, b, KeyCode::None, {}, {}};
    }
    static InputEvent Move(Vector2 p, int id = 0) {
        return {InputEventType::PointerMove, id, p, {}, {}, {}, {}};
    }
    static InputEvent Up(Vector2 p, int id = 0, PointerButton b = PointerButton::Left) {
        return {InputEventType::PointerUp, id, p, b, KeyCode::None, {}, {}};
    }
    static InputEvent Scroll(Vector2 p, Vector2 delta) {
        return {InputEventType::Scroll, 0, p, {}, KeyCode::None, delta, {}};
    }
    static InputEvent KeyDownEvent(KeyCode k) { return {InputEventType::KeyDown, 0, {}, {}, k, {}, {}}; }
    static InputEvent KeyUpEvent(KeyCode k) { return {InputEventType::KeyUp, 0, {}, {}, k, {}, {}}; }
    static InputEvent TextEvent(std::string t) {
        return {InputEventType::Text, 0, {}, {}, KeyCode::None, {}, std::move(t)};
    }
};

// Where a finger is in its life.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen (the mouse is finger 0 while a button is held).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace Engine
