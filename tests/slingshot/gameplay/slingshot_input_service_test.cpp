/*
 * Drives the input service with hand-made pointer data and compares the order of its events with a
 * list of strings. The handlers read the active drag back from the service while an event is
 * running, so the list also records when the service sets and clears that state relative to its
 * notifications.
 */
#include "slingshot/gameplay/slingshot_input_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SlingshotGame::SlingshotInputService;
using SlingshotGame::SlingshotPointerData;

// The connections are declared after the service and the list, so they are destroyed before either
// of the two objects the handlers use.
struct InputFixture : testing::Test {
    SlingshotInputService input;
    std::vector<std::string> heard;
    std::vector<Engine::Connection> connections;

    InputFixture() {
        // Each handler notes what it sees of the active drag when it runs.
        auto note = [this](const char* what) {
            // The handler keeps the bare pointer, which holds because the names passed in are
            // string literals.
            return [this, what](const SlingshotPointerData& p) {
                heard.push_back(std::string(what) + " " + std::to_string(p.PointerId()) +
                                (input.ActiveDragStart() ? " start" : " -") +
                                (input.ActiveDragPosition() ? " position" : " -"));
            };
        };
        connections.push_back(input.OnBeginDragEvent().Subscribe(note("begin")));
        connections.push_back(input.OnDragEvent().Subscribe(note("drag")));
        connections.push_back(input.OnEndDragEvent().Subscribe(note("end")));
        connections.push_back(input.OnCancelDragEvent().Subscribe([this] {
            heard.push_back(std::string("cancel") + (input.ActiveDragStart() ? " start" : " -"));
        }));
    }
};

TEST_F(InputFixture, AGestureIsRelayedWithTheActiveDragClearedBeforeItsEnd) {
    input.OnBeginDrag({0, {540, 960}});
    input.OnDrag({0, {500, 900}});
    EXPECT_EQ(input.ActiveDragStart()->ScreenPosition(), Engine::Vector2(540, 960));
    EXPECT_EQ(input.ActiveDragPosition()->ScreenPosition(), Engine::Vector2(500, 900));
    input.OnEndDrag({0, {480, 880}});
    input.OnBeginDrag({1, {100, 100}});
    input.CancelDrag();
    // The "end 0 - -" entry means both halves of the drag were cleared before the end handlers
    // ran, while a begin already has a position equal to its start.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin 0 start position", "drag 0 start position", "end 0 - -",
                                               "begin 1 start position", "cancel -"}));
}

TEST_F(InputFixture, ADragWithoutABeginHasAPositionAndNoStart) {
    input.OnDrag({3, {10, 20}});
    EXPECT_FALSE(input.ActiveDragStart());
    ASSERT_TRUE(input.ActiveDragPosition());
    // A drag with no begin is still stored under its own pointer id.
    EXPECT_EQ(input.ActiveDragPosition()->PointerId(), 3);
}

TEST_F(InputFixture, ACancelWithNoDragStillRaisesTheCancel) {
    input.CancelDrag();
    EXPECT_EQ(heard, (std::vector<std::string>{"cancel -"}));
}

}  // namespace
