/*
 * Tests how Input turns queued events into the state of a frame. Queuing alone changes nothing;
 * the next world step applies the events, and the queries then describe that frame until the
 * following step. Values such as "down", "up" and the typed text last for one frame, while a held
 * button or key stays on until its release.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::TouchPhase;
using Engine::Vector2;

TEST(Input, MouseButtonsAndTouchPhasesFollowTheFrames) {
    Engine::World world;
    Input& input = world.GetOrCreateSystem<Input>();
    EXPECT_EQ(input.screenWidth(), 1080);
    EXPECT_EQ(input.screenHeight(), 1920);
    input.QueuePointerDown({100, 200});
    EXPECT_FALSE(input.GetMouseButtonDown(0)) << "queued events apply in the next input phase";
    world.Step(1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), Engine::Vector3(100, 200, 0));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

    world.Step(1);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonHeld(0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    input.QueuePointerMove({110, 230});
    world.Step(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the last position, (110 - 100, 230 - 200).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(10, 30));

    input.QueuePointerUp({110, 230});
    world.Step(1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    // A released touch is still listed in its last frame so that its end can be seen; the next
    // step removes it.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    world.Step(1);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST(Input, MultiTouchCanBeTurnedOff) {
    for (bool multi : {true, false}) {
        Engine::World world;
        Input& input = world.GetOrCreateSystem<Input>();
        input.SetMultiTouchEnabled(multi);
        input.QueuePointerDown({10, 10}, 1);
        input.QueuePointerDown({500, 500}, 2);
        world.Step(1);
        EXPECT_EQ(input.touchCount(), multi ? 2 : 1);
        // With multi-touch off the second finger is dropped entirely, from the frame's events as
        // well as from the touch count.
        EXPECT_EQ(input.frameEvents().size(), multi ? 2u : 1u);
        EXPECT_FALSE(input.GetMouseButtonDown(0)) << "fingers past the first are not the mouse";
    }
}

TEST(Input, KeysAndTypedText) {
    Engine::World world;
    Input& input = world.GetOrCreateSystem<Input>();
    input.QueueKeyDown(KeyCode::Escape);
    input.QueueText("ab");
    input.QueueText("ç");
    world.Step(1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    EXPECT_TRUE(input.anyKeyDown());
    // Text queued within one frame is joined in order, including characters longer than one byte
    // in UTF-8.
    EXPECT_EQ(input.inputString(), "abç");
    // Repeats from a held key are not new presses.
    input.QueueKeyDown(KeyCode::Escape);
    world.Step(1);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.inputString().empty());
    input.QueueKeyUp(KeyCode::Escape);
    world.Step(1);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    // In the frame of the release GetKeyUp is true while the key no longer counts as pressed.
    EXPECT_FALSE(input.anyKey());
    EXPECT_EQ(Engine::KeyCodeName(KeyCode::F5), "F5");
    EXPECT_EQ(Engine::KeyCodeFromName("Escape"), KeyCode::Escape);
    EXPECT_EQ(Engine::KeyCodeFromName("Q"), KeyCode::Q);
    EXPECT_EQ(Engine::KeyCodeFromName("Alpha7"), KeyCode::Alpha7);
    // An unknown name gives None, so callers have to check for it.
    EXPECT_EQ(Engine::KeyCodeFromName("Nope"), KeyCode::None);
}

}  // namespace
