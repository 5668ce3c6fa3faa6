/*
 * Builds a list of input events sorted by frame, from chained calls or from JSON, and replays it
 * into a world's Input. The chained calls place events at a cursor through Add, which keeps the
 * list in order; Parse goes through the same calls, so both sources obey the same rules. Play
 * copies the script into a Player, whose hook walks the list with an index that only moves
 * forward. That walk depends on the order Add maintains.
 */
#include "engine/input/input_script.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/input/input.h"

namespace Engine {

InputScript& InputScript::At(int64_t frame) {
    // A negative frame becomes 0, also for frames that Parse reads. The cursor then stays put
    // until the next At: Key and Drag schedule past it without moving it.
    cursor_ = frame < 0 ? 0 : frame;
    return *this;
}

InputScript& InputScript::Add(int64_t frame, InputEvent event) {
    Entry e{frame, std::move(event)};
    // Stable by frame: events of one frame keep the order they were added in.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), frame,
                               [](int64_t f, const Entry& x) { return f < x.frame; });
    // With entries at frames 0 and 5, another event for frame 0 finds the 5 as its upper bound and
    // lands at index 1, behind the first.
    entries_.insert(it, std::move(e));
    return *this;
}

InputScript& InputScript::Down(Vector2 p, int id) {
    return Add(cursor_, InputEvent::Down(p, id));
}
InputScript& InputScript::Move(Vector2 p, int id) {
    return Add(cursor_, InputEvent::Move(p, id));
}
InputScript& InputScript::Up(Vector2 p, int id) {
    return Add(cursor_, InputEvent::Up(p, id));
}
InputScript& InputScript::Scroll(Vector2 p, Vector2 d) {
    return Add(cursor_, InputEvent::Scroll(p, d));
}
InputScript& InputScript::KeyDown(KeyCode k) {
    return Add(cursor_, InputEvent::KeyDownEvent(k));
}
InputScript& InputScript::KeyUp(KeyCode k) {
    return Add(cursor_, InputEvent::KeyUpEvent(k));
}
InputScript& InputScript::Text(std::string t) {
    return Add(cursor_, InputEvent::TextEvent(std::move(t)));
}

InputScript& InputScript::Key(KeyCode k) {
    Add(cursor_, InputEvent::KeyDownEvent(k));
    // The cursor has not moved, so two Key calls in a row press both keys on one frame and release
    // both on the next.
    return Add(cursor_ + 1, InputEvent::KeyUpEvent(k));
}

InputScript& InputScript::Drag(Vector2 from, Vector2 to, int frames, int id) {
    // At least one move is needed, or the pointer would go up at `to` without having moved there.
    // From x 0 to 100 over 4 frames with the cursor at 10: down at 10, moves at 11 to 14 with x
    // 25, 50, 75 and 100, up at 15.
    frames = frames < 1 ? 1 : frames;
    Add(cursor_, InputEvent::Down(from, id));
    for (int i = 1; i <= frames; ++i)
        Add(cursor_ + i,
            InputEvent::Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)),
                             id));
    return Add(cursor_ + frames + 1, InputEvent::Up(to, id));
}

int64_t InputScript::lastFrame() const {
    return entries_.empty() ? -1 : entries_.back().frame;
}

std::optional<InputScript> InputScript::Parse(std::string_view json, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        error = "an input script is a JSON array of events";
        return std::nullopt;
    }
    InputScript script;
    size_t index = 0;
    for (const auto& item : doc) {
        const std::string where = "event " + std::to_string(index++);
        if (!item.is_object() || !item.contains("frame") || !item["frame"].is_number_integer() ||
            !item.contains("type") || !item["type"].is_string()) {
            error = where + " needs an integer \"frame\" and a \"type\"";
            return std::nullopt;
        }
        const int64_t frame = item["frame"].get<int64_t>();
        const std::string type = item["type"].get<std::string>();
        // A missing coordinate or scroll delta counts as 0.
        const auto number = [&](const char* key) { return item.value(key, 0.0f); };
        const Vector2 position(number("x"), number("y"));
        const int pointer = item.value("pointer", 0);
        script.At(frame);
        if (type == "down") {
            script.Down(position, pointer);
        } else if (type == "move") {
            script.Move(position, pointer);
        } else if (type == "up") {
            script.Up(position, pointer);
        } else if (type == "scroll") {
            script.Scroll(position, Vector2(number("dx"), number("dy")));
        } else if (type == "key" || type == "keyDown" || type == "keyUp") {
            const KeyCode key = KeyCodeFromName(item.value("key", std::string()));
            // The name "None" is refused like an unknown one, since both give KeyCode::None.
            if (key == KeyCode::None) {
                error = where + " names no known key";
                return std::nullopt;
            }
            if (type == "key")
                script.Key(key);
            else if (type == "keyDown")
                script.KeyDown(key);
            else
                script.KeyUp(key);
        } else if (type == "text") {
            script.Text(item.value("text", std::string()));
        } else {
            error = where + " has an unknown type '" + type + "'";
            return std::nullopt;
        }
    }
    return script;
}

// Held by a shared pointer that the hook copies, so moving a Player does not move what the hook
// works on. The script is the player's own copy; the Input belongs to the world.
struct InputScript::Player::State {
    InputScript script;
    Input* input = nullptr;
    size_t next = 0;
    int64_t frame = 0;
};

InputScript::Player::Player(World& world, InputScript script) : state_(std::make_shared<State>()) {
    state_->script = std::move(script);
    state_->input = &world.GetOrCreateSystem<Input>();
    hook_ = world.AddHook(FramePhase::Input, InputHookOrder::Sources, [s = state_] {
        const auto& entries = s->script.entries();
        // Takes all events due by this frame in list order. The frame count rises only afterwards,
        // so the first run serves frame 0.
        while (s->next < entries.size() && entries[s->next].frame <= s->frame)
            s->input->Queue(entries[s->next++].event);
        ++s->frame;
    });
}

bool InputScript::Player::finished() const {
    // True from the start for an empty script.
    return state_->next >= state_->script.entries().size();
}

int64_t InputScript::Player::framesPlayed() const {
    return state_->frame;
}

InputScript::Player InputScript::Play(World& world) const {
    return Player(world, *this);
}

}  // namespace Engine
