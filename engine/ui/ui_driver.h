#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/fwd.h"
#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace Engine {

// Drives a world's UI the way a player would, for headless tests and debug tools: finds objects
// by path, taps their centres through Input and the event system (nothing is called directly),
// types into input fields, and reads texts back. Actions step the world themselves.
//
// Paths are slash-separated object names from a root ("Canvas/Shop/BuyButton"); when no root
// matches, a unique object whose path ends with the given one is taken ("Shop/BuyButton").
// Inactive objects are found too, so a test can ask why something cannot be clicked.
class UiDriver {
public:
    explicit UiDriver(World& world);

    // A path naming several objects finds none (with a warning unless warnAmbiguous is false:
    // callers that ask every frame keep the log short).
    GameObject* Find(std::string_view path, bool warnAmbiguous = true) const;
    bool Exists(std::string_view path) const { return Find(path) != nullptr; }
    bool IsActive(std::string_view path) const;
    // Active, and its selectable (if any) interactable.
    bool IsInteractable(std::string_view path) const;
    // The text of the object's Text (or of its input field, or of the first Text below it).
    std::string ReadText(std::string_view path) const;
    std::optional<Vector2> ScreenCenter(std::string_view path) const;
    // The topmost object the pointer would hit at a screen point.
    GameObject* HitAt(Vector2 screenPoint) const;

    // Taps the object's centre (down and up in one frame, then the frame runs). Returns false,
    // with a warning saying why, when the object is missing, inactive, or covered by another
    // (the tap still goes out then). Landing on a parent counts: labels let taps through.
    bool Click(std::string_view path);
    // Where a tap on the object would go, for callers that queue it themselves (scripted play
    // runs inside a frame and cannot step): the centre when there is one to tap, and the
    // problem ("No object at ...", "... lands on ...") unless the tap lands on the object.
    struct TapAim {
        std::optional<Vector2> point;
        std::string problem;
    };
    TapAim AimTap(std::string_view path) const;
    void ClickAt(Vector2 screenPoint);
    // Presses at the centre, moves by `delta` over `frames` frames, releases.
    bool Drag(std::string_view path, Vector2 delta, int frames = 10);
    void DragAt(Vector2 from, Vector2 to, int frames = 10);
    // Focuses the input field by tapping it, types the text in one frame, and presses Return.
    bool Type(std::string_view path, std::string_view text, bool submit = true);
    // Down in one frame, up in the next.
    void PressKey(KeyCode key);
    // The phone's back button.
    void Back() { PressKey(KeyCode::Escape); }
    // Steps frames until the object exists and is active; false when maxFrames passed.
    bool WaitFor(std::string_view path, int maxFrames = 300);

    // The UI tree under every canvas: names, active flags, screen rectangles and texts.
    std::string DumpTree() const;

private:
    void Refresh() const;
    World& world_;
};

}  // namespace Engine
