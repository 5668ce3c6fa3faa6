/*
 * Tests scripted input: events are put on numbered frames, by chained calls or from JSON, and then
 * played into a world's Input as it steps. The playback test watches both ends, a button that
 * counts clicks and a probe that notes what Input reports in each frame. The other two look only
 * at the parsed or generated entries and need no world.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using Engine::InputScript;
using Engine::KeyCode;

// Records, per frame, what Input reports.
struct Probe {
    std::vector<std::string> lines;
    Engine::Connection hook;
    Probe(Engine::World& world, Engine::Input& input) {
        // The hook captures this, so a probe must stay where it was built and must not be copied
        // or moved.
        hook = world.AddHook(Engine::FramePhase::Update, 0, [&world, &input, this] {
            std::string s = std::to_string(world.time().frameCount()) + ":";
            if (input.GetMouseButtonDown(0)) s += " down";
            if (input.GetMouseButtonUp(0)) s += " up";
            if (input.GetKeyDown(KeyCode::Escape)) s += " back";
            if (!input.inputString().empty()) s += " text=" + input.inputString();
            lines.push_back(s);
        });
    }
};

TEST(InputScript, ReplaysEventsOnTheirFrames) {
    UiTest::UiWorld w;
    auto& rect = w.Box("Ok", nullptr, {0, 0}, {200, 100});
    int clicks = 0;
    auto clicked = rect.gameObject().AddComponent<Engine::Button>()->onClick().Subscribe([&] { ++clicks; });
    Probe probe(w.world, w.input());
    const int64_t start = w.world.time().frameCount();
    InputScript script;
    // At sets the frame for the calls that follow it, so the key and the text share frame 3. Down
    // and Up use the same point on the button, which makes one click.
    script.At(0).Down({540, 960}).At(2).Up({540, 960}).At(3).Key(KeyCode::Escape).Text("hi");
    auto player = script.Play(w.world);
    w.world.Step(6);
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(clicks, 1);
    // Script frame 0 plays in the first step, where the frame count has already gone up by one.
    // The Up of script frame 2 is therefore reported at start + 3.
    auto f = [&](int64_t i, const char* rest) { return std::to_string(start + i + 1) + ":" + rest; };
    EXPECT_EQ(probe.lines, (std::vector<std::string>{f(0, " down"), f(1, ""), f(2, " up"),
                                                     f(3, " back text=hi"), f(4, ""), f(5, "")}));
}

TEST(InputScript, ReadsJsonAndRefusesBadScripts) {
    std::string error;
    auto script = InputScript::Parse(R"([
        {"frame": 0, "type": "down", "x": 540, "y": 960},
        {"frame": 4, "type": "up", "x": 540, "y": 960},
        {"frame": 1, "type": "move", "x": 600, "y": 960, "pointer": 0},
        {"frame": 5, "type": "key", "key": "Escape"},
        {"frame": 7, "type": "scroll", "x": 1, "y": 2, "dx": 0, "dy": -3},
        {"frame": 8, "type": "text", "text": "42"}
    ])",
                                     error);
    ASSERT_TRUE(script) << error;
    // Six events give seven entries, because a key event becomes a press on its frame and a
    // release on the next, here 5 and 6. The move is listed third but sorts to index 1 by its
    // frame.
    ASSERT_EQ(script->entries().size(), 7u);
    EXPECT_EQ(script->entries()[1].frame, 1) << "kept in frame order";
    EXPECT_EQ(script->entries()[1].event.position, Engine::Vector2(600, 960));
    EXPECT_EQ(script->entries()[4].event.type, Engine::InputEventType::KeyUp);
    EXPECT_EQ(script->entries()[4].frame, 6);
    EXPECT_EQ(script->entries()[5].event.scrollDelta, Engine::Vector2(0, -3));
    EXPECT_EQ(script->lastFrame(), 8);

    const std::pair<const char*, const char*> bad[] = {
        {"{", "an input script is a JSON array of events"},
        {R"([{"type": "down"}])", "event 0 needs an integer \"frame\" and a \"type\""},
        {R"([{"frame": 0, "type": "jump"}])", "event 0 has an unknown type 'jump'"},
        {R"([{"frame": 0, "type": "key", "key": "Hyper"}])", "event 0 names no known key"},
    };
    for (auto [text, message] : bad) {
        EXPECT_FALSE(InputScript::Parse(text, error)) << text;
        EXPECT_EQ(error, message);
    }
}

TEST(InputScript, DragSpreadsMovesOverFrames) {
    InputScript script;
    // One press, four moves and one release make six entries on frames 2 to 7. The moves step by
    // 25, so the second of them, at index 2, is at x = 50.
    script.At(2).Drag({0, 0}, {100, 0}, 4);
    const auto& e = script.entries();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e.front().frame, 2);
    EXPECT_EQ(e[2].event.position, Engine::Vector2(50, 0));
    EXPECT_EQ(e.back().frame, 7);
    EXPECT_EQ(e.back().event.type, Engine::InputEventType::PointerUp);
}

}  // namespace
