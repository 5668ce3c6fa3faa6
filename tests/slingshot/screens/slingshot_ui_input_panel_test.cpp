// The mode's touch panel over a real input service and a gate the test opens and closes: a tap
// starts an attempt, a drag aims from where the finger went down, a second finger is ignored, and
// a gate that closes, a lost focus or a pause cancels the drag within the frame.
#include "slingshot/screens/slingshot_ui_input_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "slingshot/contracts/i_slingshot_attempt_starter.h"
#include "slingshot/gameplay/slingshot_input_service.h"

namespace {

using Engine::PointerEventData;
using Engine::Vector2;
using SlingshotGame::SlingshotPointerData;
using SlingshotGame::SlingshotUIInputPanel;

// Two separate switches: `open` says whether input is allowed at all, `starts` whether an attempt
// is accepted once asked for. `started` counts accepted attempts only, so a refused one leaves it
// unchanged.
class Gate final : public SlingshotGame::ISlingshotAttemptStarter {
public:
    bool open = true;
    bool starts = true;
    int started = 0;
    bool CanReceiveInput() const override { return open; }
    bool TryStartAttempt() override {
        if (!starts) return false;
        ++started;
        return true;
    }
    void RegisterMenu(SlingshotGame::SlingshotUIMenuScreen*) override {}
    void UnregisterMenu(SlingshotGame::SlingshotUIMenuScreen*) override {}
};

struct PanelFixture : testing::Test {
    Engine::World world;
    std::shared_ptr<SlingshotGame::SlingshotInputService> input =
        std::make_shared<SlingshotGame::SlingshotInputService>();
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    // Made from `world`, so it has to stay declared after it: members are initialised in the order
    // they are declared.
    Engine::GameObject* object = world.CreateGameObject("InputPanel");
    Engine::Image* image = nullptr;
    SlingshotUIInputPanel* panel = nullptr;
    std::vector<std::string> heard;
    // Declared last and therefore destroyed first, before `heard` and the input service that the
    // handlers work with.
    std::vector<Engine::Connection> subscriptions;

    PanelFixture() {
        object->AddComponent<Engine::RectTransform>();
        image = object->AddComponent<Engine::Image>();
        panel = object->AddComponent<SlingshotUIInputPanel>();
        // The same input service fills the first two parameters, so what the panel sends comes out
        // on the events subscribed to below.
        panel->Use(input, input, gate);
        // Coordinates are cut to whole numbers, which gives short entries such as "begin 0
        // 540,960": the event, the pointer, then x and y.
        auto text = [](const char* what, const SlingshotPointerData& p) {
            return std::string(what) + " " + std::to_string(p.PointerId()) + " " +
                   std::to_string(static_cast<int>(p.ScreenPosition().x)) + "," +
                   std::to_string(static_cast<int>(p.ScreenPosition().y));
        };
        subscriptions.push_back(input->OnBeginDragEvent().Subscribe(
            [this, text](const SlingshotPointerData& p) { heard.push_back(text("begin", p)); }));
        subscriptions.push_back(input->OnDragEvent().Subscribe(
            [this, text](const SlingshotPointerData& p) { heard.push_back(text("drag", p)); }));
        subscriptions.push_back(input->OnEndDragEvent().Subscribe(
            [this, text](const SlingshotPointerData& p) { heard.push_back(text("end", p)); }));
        subscriptions.push_back(input->OnCancelDragEvent().Subscribe([this] { heard.push_back("cancel"); }));
        world.Step(1);
    }

    // The press position is set to the current position, not to where the finger first went down.
    // A begin event at 530,950 therefore carries 530,950 in both, and the panel has to remember
    // the 540,960 of the earlier press by itself.
    static PointerEventData At(int pointer, Vector2 position) {
        PointerEventData data;
        data.pointerId = pointer;
        data.position = position;
        data.pressPosition = position;
        return data;
    }
    void Down(int pointer, Vector2 at) {
        PointerEventData data = At(pointer, at);
        panel->OnPointerDown(data);
    }
    // The event system's begin-drag once the finger has crossed its threshold at `at`; whether the
    // event may still end as a click.
    bool Begin(int pointer, Vector2 at) {
        // The flag is set before the call, so false afterwards means the panel cleared it, and
        // true means the panel left the event alone.
        PointerEventData data = At(pointer, at);
        data.eligibleForClick = true;
        panel->OnBeginDrag(data);
        return data.eligibleForClick;
    }
    void Move(int pointer, Vector2 at) {
        PointerEventData data = At(pointer, at);
        panel->OnDrag(data);
    }
    void End(int pointer, Vector2 at) {
        PointerEventData data = At(pointer, at);
        panel->OnEndDrag(data);
    }
    // The release is sent before the click, and no drag event comes between them, so the panel
    // sees a plain tap.
    void Tap(int pointer, Vector2 at) {
        Down(pointer, at);
        PointerEventData data = At(pointer, at);
        panel->OnPointerUp(data);
        panel->OnPointerClick(data);
    }
};

// The tap starts one attempt and sends no drag event. The drag then starts the second attempt, and
// its begin is reported at 540,960, where the finger went down, though the drag was recognised at
// 530,950. Once it ends, no pointer is tracked.
TEST_F(PanelFixture, ATapStartsAnAttemptAndADragAimsFromWhereTheFingerWentDown) {
    Tap(0, {500, 900});
    EXPECT_EQ(gate->started, 1);
    EXPECT_TRUE(heard.empty());

    Down(0, {540, 960});
    EXPECT_FALSE(Begin(0, {530, 950})) << "a drag is never also a click";
    Move(0, {400, 800});
    End(0, {300, 700});
    EXPECT_EQ(gate->started, 2) << "the drag's start is an attempt's start too";
    EXPECT_EQ(heard, (std::vector<std::string>{"begin 0 540,960", "drag 0 400,800", "end 0 300,700"}));
    EXPECT_EQ(panel->ActivePointer(), SlingshotUIInputPanel::NoPointer);
}

TEST_F(PanelFixture, ASecondFingerIsIgnoredWhileTheFirstIsTracked) {
    Down(0, {540, 960});
    Begin(0, {530, 950});
    // Finger 1 goes through a whole drag and then a tap while finger 0 is still dragging. None of
    // it is heard or starts an attempt, and finger 0's next move is still reported, so the tracked
    // pointer was not replaced.
    Down(1, {100, 100});
    EXPECT_TRUE(Begin(1, {110, 110})) << "not the panel's gesture";
    Move(1, {200, 200});
    End(1, {200, 200});
    Tap(1, {100, 100});
    Move(0, {400, 800});
    EXPECT_EQ(heard, (std::vector<std::string>{"begin 0 540,960", "drag 0 400,800"}));
    EXPECT_EQ(gate->started, 1);
    EXPECT_TRUE(panel->IsDragging());
}

// The gate stays open but refuses the attempt, so the begin is never sent. The same finger's move
// and release must then stay silent too, or listeners would hear the end of a drag that had no
// beginning.
TEST_F(PanelFixture, AStartRefusedClearsTheGestureAndSendsNothing) {
    gate->starts = false;
    Down(0, {540, 960});
    Begin(0, {530, 950});
    Move(0, {400, 800});
    End(0, {300, 700});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(panel->ActivePointer(), SlingshotUIInputPanel::NoPointer);
}

TEST_F(PanelFixture, AClosedGateFocusLossPauseOrDisableCancelTheDragWithinTheFrame) {
    struct Case {
        const char* what;
        void (*interrupt)(PanelFixture&);
    };
    // These lambdas capture nothing, so they fit a plain function pointer and get the fixture as
    // an argument. Only the closed gate needs a world step before the cancel is heard; focus loss,
    // pause and disabling must cancel within the call itself.
    const Case cases[] = {
        {"a popup closes the gate", [](PanelFixture& f) { f.gate->open = false; f.world.Step(1); }},
        {"focus lost", [](PanelFixture& f) { f.world.SendApplicationFocus(false); }},
        {"paused", [](PanelFixture& f) { f.world.SendApplicationPause(true); }},
        {"disabled", [](PanelFixture& f) { f.panel->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list, an open gate and an enabled panel, with one step
        // for the panel to take these in.
        heard.clear();
        gate->open = true;
        panel->SetEnabled(true);
        world.Step(1);
        Down(0, {540, 960});
        Begin(0, {530, 950});
        c.interrupt(*this);
        EXPECT_EQ(heard, (std::vector<std::string>{"begin 0 540,960", "cancel"})) << c.what;
        EXPECT_FALSE(panel->IsDragging()) << c.what;
        // The rest of the gesture is dropped: no aim, no launch.
        Move(0, {400, 800});
        // The finger is still down after the cancel, so its move and release do arrive. The list
        // must stay at its two entries: a third would be an aim or a launch after the cancel.
        End(0, {300, 700});
        EXPECT_EQ(heard.size(), 2u) << c.what;
    }
}

// There is no world step between closing the gate and the release, so the per-frame check has had
// no chance to cancel. The panel has to ask the gate at the release itself, and sends "cancel"
// where "end" would have launched.
TEST_F(PanelFixture, AReleaseWhileInputIsBlockedCancelsInsteadOfLaunching) {
    Down(0, {540, 960});
    Begin(0, {530, 950});
    gate->open = false;
    End(0, {300, 700});
    EXPECT_EQ(heard, (std::vector<std::string>{"begin 0 540,960", "cancel"}));
}

// The image stops being a raycast target one step after the gate closes, and becomes one again one
// step after it opens.
TEST_F(PanelFixture, TouchesPassThroughThePanelWhileTheGateIsClosed) {
    EXPECT_TRUE(image->raycastTarget());
    gate->open = false;
    world.Step(1);
    EXPECT_FALSE(image->raycastTarget());
    // The press is handed straight to the panel, past any raycast, so this checks that the handler
    // itself refuses it as well.
    Down(0, {540, 960});
    EXPECT_EQ(panel->ActivePointer(), SlingshotUIInputPanel::NoPointer) << "no press while closed";
    gate->open = true;
    world.Step(1);
    EXPECT_TRUE(image->raycastTarget());
}

}  // namespace
