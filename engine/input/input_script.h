#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_event.h"

namespace Engine {

// A timed list of input events for tests and replays: each event is queued into Input in the
// input phase of its frame, counted from the first frame after Play (frame 0).
//
//   InputScript script;
//   script.At(0).Down({540, 960}).At(1).Up({540, 960}).At(5).Key(KeyCode::Escape);
//
// Scripts also read from JSON: [{"frame": 0, "type": "down", "x": 540, "y": 960, "pointer": 0},
// {"frame": 5, "type": "key", "key": "Escape"}, {"frame": 6, "type": "text", "text": "42"}]
// with types down, move, up, scroll (dx, dy), keyDown, keyUp, key (down, up a frame later), text.
class InputScript {
public:
    // One scheduled event.
    struct Entry {
        int64_t frame = 0;
        InputEvent event;
    };

    // Later calls add events at this frame.
    InputScript& At(int64_t frame);
    InputScript& Down(Vector2 position, int pointerId = 0);
    InputScript& Move(Vector2 position, int pointerId = 0);
    InputScript& Up(Vector2 position, int pointerId = 0);
    InputScript& Scroll(Vector2 position, Vector2 delta);
    InputScript& KeyDown(KeyCode key);
    InputScript& KeyUp(KeyCode key);
    // Down at the current frame, up at the next.
    InputScript& Key(KeyCode key);
    InputScript& Text(std::string text);
    // Down here, moves over the next `frames` frames, up one frame after the last move.
    InputScript& Drag(Vector2 from, Vector2 to, int frames, int pointerId = 0);
    InputScript& Add(int64_t frame, InputEvent event);

    const std::vector<Entry>& entries() const { return entries_; }
    // The frame of the last event (-1 when empty).
    int64_t lastFrame() const;

    // Reads a script; on bad JSON returns nothing and says why in `error`.
    static std::optional<InputScript> Parse(std::string_view json, std::string& error);

    // Replays the script into a world while the returned player lives.
    class Player;
    [[nodiscard]] Player Play(World& world) const;

private:
    std::vector<Entry> entries_;
    int64_t cursor_ = 0;
};

// A script being replayed; stops when destroyed.
class InputScript::Player {
public:
    Player(World& world, InputScript script);
    Player(Player&&) noexcept = default;
    Player& operator=(Player&&) noexcept = default;
    // Every event has been queued.
    bool finished() const;
    // Frames the player has seen so far.
    int64_t framesPlayed() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    Connection hook_;
};

}  // namespace Engine
