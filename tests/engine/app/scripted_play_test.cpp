/*
 * Runs JSON play scripts against a small menu and checks the verdict, the log lines and the frame
 * numbers that come out. MenuWorld builds the menu and its signal buses; its Play function parses
 * a script and binds a player to that world, and Run steps the world until the play ends, so the
 * steps advance as frames do. Log captures are set up before the play so that its lines land in
 * them, and ScriptLines picks those out. Expected frame counts assume 60 frames a second, with the
 * first step starting in frame 1.
 */
#include "engine/app/scripted_play.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/engine/ui/ui_test_world.h"

namespace ScriptedPlayTest {

using Engine::LogLevel;
using Engine::Vector2;

namespace Signals {
// Fired when the fixture's dialog opens.
struct DialogOpened {};
}  // namespace Signals
// Fired on a bus below the watched one.
struct SceneReady {};

// A menu over the 1080 x 1920 screen: a title, a Play button that opens a dialog three frames
// after its tap (firing DialogOpened), and the dialog with a message and a Close button.
struct MenuWorld {
    // Members are destroyed in reverse order, so opener and ties go before the world and the bus
    // that their callbacks use. Keep anything that hooks into w or bus declared below both.
    UiTest::UiWorld w;
    Engine::SignalBus bus;
    // Takes the address of bus, so it must stay declared after it.
    Engine::SignalBus sceneBus{&bus};
    Engine::GameObject* dialog = nullptr;
    // The frame in which the hook opens the dialog. Until the first tap it is -1, which no frame
    // number equals.
    int64_t openAt = -1;
    int playClicks = 0;
    Engine::Connection opener;
    Engine::ConnectionSet ties;

    MenuWorld() {
        bus.DeclareSignal<Signals::DialogOpened>();
        sceneBus.DeclareSignal<SceneReady>();
        auto& menu = w.Rect("Menu", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Label("Title", &menu, {0, 700}, "Bowfolk");
        auto& play = w.Box("Play", &menu, {0, 0}, {400, 150});
        auto* button = play.gameObject().AddComponent<Engine::Button>();
        ties.Add(button->onClick().Subscribe([this] {
            ++playClicks;
            // A click in frame 7 sets this to 10, so a script that looks at the dialog right after
            // its tap finds it closed and has to wait.
            openAt = w.world.time().frameCount() + 3;
        }));
        // This text belongs to a child of the button's object, so an expect step on Menu/Play has
        // to look below the object it names.
        Label("Label", &play, {0, 0}, "Play");
        auto& panel = w.Box("Dialog", nullptr, {0, -500}, {800, 400});
        Label("Message", &panel, {0, 100}, "Leave the game?");
        auto& close = w.Box("Close", &panel, {0, -100}, {300, 120});
        // The callback reads dialog when it is clicked, which is why the pointer may be set
        // further down.
        ties.Add(close.gameObject().AddComponent<Engine::Button>()->onClick().Subscribe(
            [this] { dialog->SetActive(false); }));
        dialog = &panel.gameObject();
        dialog->SetActive(false);
        opener = w.world.AddHook(Engine::FramePhase::Update, 0, [this] {
            // The equality opens the dialog once per tap: with openAt at 10, frame 11 and later do
            // nothing, so a dialog the script has closed stays closed.
            if (w.world.time().frameCount() != openAt) return;
            dialog->SetActive(true);
            // Fired once the dialog is active, so a script that waited for the signal finds the
            // dialog open.
            bus.Fire<Signals::DialogOpened>();
        });
        // Layout follows the last object added, because a tap goes to where its object lies on the
        // screen. A test that adds objects later has to call it again.
        w.Layout();
    }
    void Label(const std::string& name, Engine::Transform* parent, Vector2 position,
               const std::string& text) {
        auto& rt = w.Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {400, 100});
        auto* label = rt.gameObject().AddComponent<Engine::Text>();
        label->SetText(text);
        // A label that caught the pointer would take the taps meant for the button it sits on.
        // This is also why a tap on Menu/Title lands on nothing.
        label->SetRaycastTarget(false);
    }

    // Returns a player that advances as this world is stepped; it must be destroyed before the
    // MenuWorld, so keep it in a local declared later. The custom kinds go in at parsing, where
    // step names are resolved. A script that does not parse fails the test and gives nullptr,
    // which must not be passed on to Run.
    std::unique_ptr<Engine::ScriptedPlay> Play(const std::string& json,
                                               Engine::ScriptedPlayOptions options = {},
                                               const Engine::CustomStepKinds& custom = {}) {
        std::string error;
        auto script = Engine::PlayScript::Parse(json, "test.json", error, custom);
        EXPECT_TRUE(script) << error;
        // ASSERT_TRUE can't be used in a function that returns a value, so the check above is
        // followed by an explicit return.
        if (!script) return nullptr;
        auto play = std::make_unique<Engine::ScriptedPlay>(w.world, std::move(*script), std::move(options));
        play->WatchSignals(bus);
        return play;
    }
    // Frames until the play ends; false when it has not after maxFrames.
    bool Run(Engine::ScriptedPlay& play, int maxFrames = 2000) {
        // Stepping the world is all that drives the player. 2000 frames are about 33 seconds, well
        // past the longest time-out used here, 10 seconds or 601 frames.
        return w.world.RunUntil([&] { return play.ended(); }, maxFrames);
    }
};

// Keeps the player's lines in the order logged, so that what other systems log does not upset a
// comparison of the whole list. The level is lost here; tests that care about it ask the capture.
std::vector<std::string> ScriptLines(const Engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& e : log.Entries())
        if (e.text.starts_with("[Script]")) lines.push_back(e.text);
    return lines;
}

TEST(ScriptedPlay, TapsWaitsAndChecksAMenuOneStepAfterAnother) {
    MenuWorld m;
    Engine::LogCapture log;
    // The dialog opens three frames after the tap, so step 3 really waits, while step 4 then holds
    // already. Paths may start at the canvas or just below it, as steps 1 and 2 show.
    auto play = m.Play(R"([
      {"step": "expect", "path": "Menu/Title", "text": "Bowfolk"},
      {"step": "tap", "path": "Canvas/Menu/Play"},
      {"step": "wait", "signal": "DialogOpened"},
      {"step": "wait", "object": "Dialog", "active": true},
      {"step": "expect", "path": "Dialog/Message", "contains": "Leave"},
      {"step": "tap", "path": "Dialog/Close"},
      {"step": "wait", "object": "Dialog", "active": false},
      {"step": "wait", "frames": 2}
    ])");
    ASSERT_TRUE(play);
    ASSERT_TRUE(m.Run(*play));
    EXPECT_TRUE(play->passed());
    EXPECT_EQ(play->Summary(), "8 of 8 steps passed");
    // One tap step must give exactly one click, though it sends both a press and a release.
    EXPECT_EQ(m.playClicks, 1);
    EXPECT_FALSE(m.dialog->activeSelf());
    EXPECT_EQ(ScriptLines(log), (std::vector<std::string>{
                                    "[Script] 1/8 expect Menu/Title text \"Bowfolk\": ok",
                                    "[Script] 2/8 tap Canvas/Menu/Play: ok",
                                    "[Script] 3/8 wait for signal DialogOpened: ok",
                                    "[Script] 4/8 wait for Dialog to be active: ok",
                                    "[Script] 5/8 expect Dialog/Message text containing \"Leave\": ok",
                                    "[Script] 6/8 tap Dialog/Close: ok",
                                    "[Script] 7/8 wait for Dialog to be gone or inactive: ok",
                                    "[Script] 8/8 wait 2 frames: ok",
                                    "[Script] 8 of 8 steps passed",
                                }));
}

// Each failing step says why in its line, ends the play and leaves the rest unplayed.
TEST(ScriptedPlay, AFailedStepSaysWhyAndEndsThePlay) {
    struct Case {
        const char* step;
        const char* line;
    };
    // The three taps fail for different reasons: no such object, an inactive one, and one that
    // does not receive the click. The waits set 0.5 seconds so that each case ends after some 30
    // frames instead of the default 600.
    const Case cases[] = {
        {R"({"step": "tap", "path": "Menu/Missing"})",
         "tap Menu/Missing: failed: no object at 'Menu/Missing' to click"},
        {R"({"step": "tap", "path": "Dialog/Close"})",
         "tap Dialog/Close: failed: 'Dialog/Close' is inactive and cannot be clicked"},
        {R"({"step": "tap", "path": "Menu/Title"})",
         "tap Menu/Title: failed: a click on 'Menu/Title' lands on 'nothing'"},
        {R"({"step": "expect", "path": "Menu/Title", "text": "Bowfolk!"})",
         "expect Menu/Title text \"Bowfolk!\": failed: the text is \"Bowfolk\""},
        {R"({"step": "expect", "path": "Menu/Play", "contains": "Stop"})",
         "expect Menu/Play text containing \"Stop\": failed: the text is \"Play\""},
        {R"({"step": "expect", "path": "Menu/Nothing", "text": ""})",
         "expect Menu/Nothing text \"\": failed: there is no object at Menu/Nothing"},
        {R"({"step": "expect", "log": "dragons"})",
         "expect a log line containing \"dragons\": failed: no such line has been logged"},
        {R"({"step": "wait", "object": "Dialog", "active": true, "timeout": 0.5})",
         "wait for Dialog to be active: failed: timed out after 0.5 s: Dialog is inactive"},
        {R"({"step": "wait", "object": "Menu/Popup", "timeout": 0.5})",
         "wait for Menu/Popup: failed: timed out after 0.5 s: there is no object at Menu/Popup"},
        {R"({"step": "wait", "object": "Menu", "active": false, "timeout": 0.5})",
         "wait for Menu to be gone or inactive: failed: timed out after 0.5 s: Menu is still active"},
        {R"({"step": "wait", "signal": "Signals::LevelStarted", "timeout": 0.5})",
         "wait for signal Signals::LevelStarted: failed: timed out after 0.5 s: Signals::LevelStarted did "
         "not "
         "fire (no signal fired meanwhile)"},
        {R"({"step": "screenshot", "file": "never.png"})",
         "screenshot never.png: failed: nothing is drawn in this run (no window or OpenGL context)"},
        {R"({"step": "fail"})", "fail: failed: the game said no"},
    };
    // A kind maps its step name to a factory that receives the step's JSON and returns a label for
    // the log and a function to run. The text this function returns becomes the reason after
    // "failed:".
    const Engine::CustomStepKinds custom{
        {"fail", [](const nlohmann::json&, std::string&) -> std::optional<Engine::CustomScriptStep> {
             return Engine::CustomScriptStep{"fail", [] { return std::string("the game said no"); }};
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        MenuWorld m;
        Engine::LogCapture log;
        // The second step would pass if it were played, so "0 of 2" and the absence of a 2/2 line
        // show that the play stopped at the first.
        auto play = m.Play(std::string("[") + c.step + R"(, {"step": "wait", "frames": 1}])", {}, custom);
        ASSERT_TRUE(play);
        ASSERT_TRUE(m.Run(*play));
        EXPECT_FALSE(play->passed());
        EXPECT_EQ(ScriptLines(log), (std::vector<std::string>{std::string("[Script] 1/2 ") + c.line,
                                                              "[Script] 0 of 2 steps passed"}));
        // ScriptLines ignores levels, so this adds that a failure is logged as an error.
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("[Script] 1/2 ") + c.line));
    }
}

TEST(ScriptedPlay, WaitsTimeOutAfterTheScriptsOrTheirOwnSecondsOfUnscaledTime) {
    struct Case {
        const char* json;
        int64_t frames;  // frames from the step's start to its failure, at 60 frames a second
    };
    // A time-out of s seconds fails after 60 * s + 1 frames. The default of 10 gives 601 and the
    // script's 1 gives 61; the step's own 0.25 wins over the script's 1 and gives 16. The timed
    // wait adds its own length: 30 + 60 + 1 = 91.
    const Case cases[] = {
        {R"([{"step": "wait", "object": "Popup"}])", 601},
        {R"({"timeout": 1, "steps": [{"step": "wait", "object": "Popup"}]})", 61},
        {R"({"timeout": 1, "steps": [{"step": "wait", "object": "Popup", "timeout": 0.25}]})", 16},
        // Game time stands still below: a wait for it fails after its length and the time-out.
        {R"({"timeout": 1, "steps": [{"step": "wait", "seconds": 0.5}]})", 91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        MenuWorld m;
        // With game time stopped, only a time-out measured in unscaled time can end these waits.
        m.w.world.time().SetTimeScale(0.0f);
        auto play = m.Play(c.json);
        ASSERT_TRUE(play);
        m.w.world.Step(1);  // the step starts
        const int64_t start = m.w.world.time().frameCount();
        ASSERT_TRUE(m.Run(*play));
        EXPECT_FALSE(play->passed());
        EXPECT_EQ(m.w.world.time().frameCount() - start, c.frames);
    }
}

TEST(ScriptedPlay, WaitsForGameTimeAndFrames) {
    MenuWorld m;
    // The wait for 0 frames finishes in the frame it starts in, so it adds nothing to the sum
    // below.
    auto play = m.Play(R"([{"step": "wait", "seconds": 0.5}, {"step": "wait", "frames": 10},
                           {"step": "wait", "frames": 0}])");
    ASSERT_TRUE(play);
    ASSERT_TRUE(m.Run(*play));
    EXPECT_TRUE(play->passed());
    // The first frame starts the first step; 30 frames make half a second; ten more frames.
    EXPECT_EQ(m.w.world.time().frameCount(), 1 + 30 + 10);
}

TEST(ScriptedPlay, ASignalWaitCountsFiresSinceThePreviousStepBegan) {
    // Steps: frames 1 to 4, frames 4 to 7, then the wait from frame 7 on.
    struct Case {
        int fireAfterFrame;
        bool passes;
    };
    // A fire after frame 2 comes before the previous step began in frame 4 and is too old. One
    // after frame 5 falls within that step and counts, though the signal wait has not begun yet.
    // One after frame 8 arrives while the wait is under way.
    for (const Case c : {Case{2, false}, Case{5, true}, Case{8, true}}) {
        SCOPED_TRACE(c.fireAfterFrame);
        MenuWorld m;
        auto play = m.Play(R"([{"step": "wait", "frames": 3}, {"step": "wait", "frames": 3},
                               {"step": "wait", "signal": "SceneReady", "timeout": 0.5}])");
        m.w.world.Step(c.fireAfterFrame);
        // A bus below the watched one reports its fires too.
        m.sceneBus.Fire<SceneReady>();
        ASSERT_TRUE(m.Run(*play));
        EXPECT_EQ(play->passed(), c.passes);
    }
}

TEST(ScriptedPlay, OneFireAnswersOneSignalWaitByAnyOfItsNames) {
    MenuWorld m;
    Engine::LogCapture log;
    // The dialog opens inside the five-frame wait, so its fire is already there when step 3
    // begins. The two waits name the same signal with and without the outer namespace; the bare
    // DialogOpened works too, as other scripts here show.
    auto play = m.Play(R"({"timeout": 1, "steps": [
      {"step": "tap", "path": "Menu/Play"},
      {"step": "wait", "frames": 5},
      {"step": "wait", "signal": "ScriptedPlayTest::Signals::DialogOpened"},
      {"step": "wait", "signal": "Signals::DialogOpened"}
    ]})");
    ASSERT_TRUE(play);
    ASSERT_TRUE(m.Run(*play));
    EXPECT_EQ(play->passedSteps(), 3u) << "the dialog opened during the frame wait, before its wait began";
    EXPECT_EQ(ScriptLines(log)[3],
              "[Script] 4/4 wait for signal Signals::DialogOpened: failed: timed out after 1 s: "
              "Signals::DialogOpened did not fire (no signal fired meanwhile)")
        << "the one fire went to the first wait";
}

TEST(ScriptedPlay, ASignalWaitNamesTheSignalsThatDidFire) {
    MenuWorld m;
    Engine::LogCapture log;
    // No bus here declares a DialogClosed, and the script still parses: the name is only found
    // wanting when the time runs out.
    auto play = m.Play(R"([{"step": "wait", "signal": "DialogClosed", "timeout": 0.5}])");
    m.w.world.Step(1);
    m.sceneBus.Fire<SceneReady>();
    m.bus.Fire<Signals::DialogOpened>();
    // This repeats a signal that has already fired; the message lists each name once, in the order
    // of first fires.
    m.sceneBus.Fire<SceneReady>();
    ASSERT_TRUE(m.Run(*play));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Script] 1/1 wait for signal DialogClosed: failed: timed out after 0.5 s: "
                             "DialogClosed did not fire (fired meanwhile: SceneReady, DialogOpened)"));
}

TEST(ScriptedPlay, ExpectsLogLinesWrittenSinceTheCaptureBeganButNotItsOwn) {
    MenuWorld m;
    // Begun before the warning is logged and before the player exists, so a script can ask about
    // what happened ahead of it. It is shared because both plays below read it.
    auto capture = std::make_shared<Engine::LogCapture>();
    Engine::Log::Warning("[Boot] The castle gate is open");
    Engine::ScriptedPlayOptions options;
    options.log = capture;
    // Step 2 passes at once, as no object is called castle moat, and its result line puts those
    // words into the log. Step 3 must fail all the same, or a script could satisfy a log check
    // just by mentioning the text.
    auto play = m.Play(R"([
      {"step": "expect", "log": "castle gate", "level": "warning"},
      {"step": "wait", "object": "castle moat", "active": false},
      {"step": "expect", "log": "castle moat"}
    ])",
                       options);
    ASSERT_TRUE(m.Run(*play));
    EXPECT_EQ(play->passedSteps(), 2u) << "the player's own line naming the moat does not count";

    MenuWorld again;
    // The first play got a copy of options, so the same capture is still in it. It holds the line
    // about the gate as a warning, which a check for errors must not accept.
    auto wrongLevel = again.Play(R"([{"step": "expect", "log": "castle gate", "level": "error"}])", options);
    ASSERT_TRUE(again.Run(*wrongLevel));
    EXPECT_FALSE(wrongLevel->passed());
}

TEST(ScriptedPlay, InputStepsSendTheirEventsFrameByFrameScaledToTheScreen) {
    MenuWorld m;
    // Half of the 1080 x 1920 that script coordinates refer to, so 100,200 in the script arrives
    // as 50,100.
    m.w.input().SetScreenSize(540, 960);
    struct Seen {
        int64_t frame;
        Engine::InputEventType type;
        Vector2 position;
    };
    std::vector<Seen> seen;
    // One place after the hook that produces the frame's events, so that frameEvents() already
    // holds them when the recorder looks.
    Engine::Connection recorder =
        m.w.world.AddHook(Engine::FramePhase::Input, Engine::InputHookOrder::Events + 1, [&] {
            for (const auto& e : m.w.input().frameEvents())
                seen.push_back({m.w.world.time().frameCount(), e.type, e.position});
        });
    auto play = m.Play(R"([
      {"step": "drag", "from": [100, 200], "to": [300, 200], "frames": 2},
      {"step": "key", "key": "Escape"},
      {"step": "input", "events": [{"frame": 1, "type": "down", "x": 1080, "y": 1920},
                                   {"frame": 1, "type": "up", "x": 1080, "y": 1920}]},
      {"step": "wait", "frames": 0}
    ])");
    ASSERT_TRUE(m.Run(*play));
    EXPECT_TRUE(play->passed());
    using T = Engine::InputEventType;
    // The drag presses in frame 1, moves through the halfway point (200 becomes 100) to its end
    // (300 becomes 150) and releases one frame after the last move. The key takes frames 5 and 6.
    // The events step starts in frame 7, which is its frame 0, so its events for frame 1 come in
    // frame 8.
    const std::vector<std::tuple<int64_t, T, float, float>> expected{
        {1, T::PointerDown, 50, 100},  {2, T::PointerMove, 100, 100}, {3, T::PointerMove, 150, 100},
        {4, T::PointerUp, 150, 100},   {5, T::KeyDown, 0, 0},         {6, T::KeyUp, 0, 0},
        {8, T::PointerDown, 540, 960}, {8, T::PointerUp, 540, 960},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].frame, std::get<0>(expected[i]));
        EXPECT_EQ(seen[i].type, std::get<1>(expected[i]));
        UiTest::ExpectNear(seen[i].position, {std::get<2>(expected[i]), std::get<3>(expected[i])});
    }
}

TEST(ScriptedPlay, EndingEarlyFailsTheStepUnderWayAndQuitsWhenAsked) {
    MenuWorld m;
    Engine::LogCapture log;
    Engine::ScriptedPlayOptions options;
    options.quitWhenFailed = true;
    // The first wait is over in frame 2, so after ten frames the second is far from its 100 and is
    // the step that End finds under way.
    auto play = m.Play(R"([{"step": "wait", "frames": 1}, {"step": "wait", "frames": 100}])", options);
    m.w.world.Step(10);
    EXPECT_FALSE(play->ended());
    // The text becomes the failing step's reason. The summary and the request to quit follow
    // within the call, without another frame.
    play->End("the run ended after 10 frames");
    EXPECT_TRUE(play->ended());
    EXPECT_FALSE(play->passed());
    EXPECT_TRUE(m.w.world.time().quitRequested());
    EXPECT_EQ(ScriptLines(log),
              (std::vector<std::string>{"[Script] 1/2 wait 1 frame: ok",
                                        "[Script] 2/2 wait 100 frames: failed: the run ended after 10 frames",
                                        "[Script] 1 of 2 steps passed"}));
    play->End("again");
    EXPECT_EQ(ScriptLines(log).size(), 3u) << "an ended play stays ended";

    MenuWorld passing;
    Engine::ScriptedPlayOptions quitWhenPassed;
    quitWhenPassed.quitWhenPassed = true;
    auto short_ = passing.Play(R"([{"step": "wait", "frames": 1}])", quitWhenPassed);
    // Frame 1 starts the one-frame wait and frame 2 completes it, so the request to quit is due
    // after the second step of the world and not before.
    passing.w.world.Step(1);
    EXPECT_FALSE(passing.w.world.time().quitRequested());
    passing.w.world.Step(1);
    EXPECT_TRUE(short_->passed());
    EXPECT_TRUE(passing.w.world.time().quitRequested());
}

// "type" replaces a field's text as a player would (tap, backspaces, the text, Return) and
// "expect pref" reads the store the run hands over, by kind.
TEST(ScriptedPlay, TypesIntoAFieldAndChecksPreferences) {
    MenuWorld m;
    auto& box = m.w.Box("Amount", nullptr, {0, 400}, {400, 120});
    auto* field = box.gameObject().AddComponent<Engine::InputField>();
    // An integer field drops characters that can't be part of a number, so of the typed "-5x" only
    // "-5" stays.
    field->SetContentType(Engine::InputContentType::IntegerNumber);
    field->SetText("5000");
    std::vector<std::string> ended;
    auto heard = field->onEndEdit().Subscribe([&](const std::string& t) { ended.push_back(t); });
    m.w.Layout();
    // The store's file lies in dir and options holds a bare pointer to the store, so dir must
    // outlive prefs, and prefs must outlive the play.
    Engine::Testing::TempDirectory dir;
    Engine::Prefs prefs(dir / "prefs.json");
    prefs.SetInt("G_PlayerMoney", 2147483647);
    prefs.SetString("name", "Bow");
    Engine::ScriptedPlayOptions options;
    options.prefs = &prefs;
    Engine::LogCapture log;
    // A null value asks for the preference to be absent. The last step asks for an int where a
    // string is stored, and fails on the kind rather than on the value.
    auto play = m.Play(R"([
      {"step": "type", "path": "Amount", "text": "-5x"},
      {"step": "expect", "path": "Amount", "text": "-5"},
      {"step": "expect", "pref": "G_PlayerMoney", "value": 2147483647},
      {"step": "expect", "pref": "name", "value": "Bow"},
      {"step": "expect", "pref": "missing", "value": null},
      {"step": "expect", "pref": "name", "value": 3}
    ])",
                       options);
    ASSERT_TRUE(play);
    ASSERT_TRUE(m.Run(*play));
    EXPECT_EQ(field->text(), "-5");
    EXPECT_EQ(ended, std::vector<std::string>{"-5"}) << "one end of edit, with the typed text only";
    EXPECT_EQ(ScriptLines(log), (std::vector<std::string>{
                                    "[Script] 1/6 type \"-5x\" into Amount: ok",
                                    "[Script] 2/6 expect Amount text \"-5\": ok",
                                    "[Script] 3/6 expect preference G_PlayerMoney = 2147483647: ok",
                                    "[Script] 4/6 expect preference name = \"Bow\": ok",
                                    "[Script] 5/6 expect no preference missing: ok",
                                    "[Script] 6/6 expect preference name = 3: failed: name is not an int",
                                    "[Script] 5 of 6 steps passed",
                                }));
}

// A repeat with "until" is one step: it plays its rounds until the condition holds, which ends it
// between steps or in the middle of a wait, and names the rounds it took.
TEST(ScriptedPlay, ARepeatUntilPlaysRoundsUntilItsConditionHolds) {
    MenuWorld m;
    Engine::LogCapture log;
    // Each round taps Play and waits a second; the dialog the tap opens three frames later ends
    // the repeat in the first round's wait, so Play is tapped once.
    auto play = m.Play(R"([
      {"step": "repeat", "times": 5, "until": {"object": "Dialog", "active": true}, "steps": [
        {"step": "tap", "path": "Menu/Play"}, {"step": "wait", "seconds": 1}]},
      {"step": "repeat", "times": 3, "until": {"object": "Dialog", "active": true}, "steps": [
        {"step": "tap", "path": "Menu/Play"}]},
      {"step": "wait", "frames": 1}
    ])");
    ASSERT_TRUE(play);
    ASSERT_TRUE(m.Run(*play));
    EXPECT_TRUE(play->passed());
    // The steps inside a repeat do not add to the total: two repeats and a wait make 3.
    EXPECT_EQ(play->Summary(), "3 of 3 steps passed");
    EXPECT_EQ(m.playClicks, 1);
    EXPECT_EQ(ScriptLines(log),
              (std::vector<std::string>{
                  "[Script] 1/3 round 1, tap Menu/Play: ok",
                  "[Script] 1/3 repeat until Dialog is active (5 rounds at most): ok in round 1",
                  "[Script] 2/3 repeat until Dialog is active (3 rounds at most): ok after 0 rounds",
                  "[Script] 3/3 wait 1 frame: ok",
                  "[Script] 3 of 3 steps passed",
              }));
}

// A signal ends a repeat once it fires after the repeat began; a drag under way is played to its
// release first, so no pointer is left down.
TEST(ScriptedPlay, ARepeatUntilASignalLetsADragFinish) {
    MenuWorld m;
    Engine::LogCapture log;
    // The click comes before the repeat begins, but the signal follows three frames later, while
    // the six-frame drag is still moving.
    auto play = m.Play(R"([
      {"step": "tap", "path": "Menu/Play"},
      {"step": "repeat", "times": 4, "until": {"signal": "DialogOpened"}, "steps": [
        {"step": "drag", "from": [100, 100], "to": [200, 200], "frames": 6}]}
    ])");
    ASSERT_TRUE(play);
    ASSERT_TRUE(m.Run(*play));
    EXPECT_TRUE(play->passed());
    EXPECT_FALSE(m.w.input().GetMouseButton(0)) << "the drag was released";
    // The line says "after 1 round" and not "in round 1", because the drag was allowed to complete
    // its round.
    EXPECT_EQ(ScriptLines(log),
              (std::vector<std::string>{
                  "[Script] 1/2 tap Menu/Play: ok",
                  "[Script] 2/2 round 1, drag 100,100 to 200,200 over 6 frames: ok",
                  "[Script] 2/2 repeat until signal DialogOpened fires (4 rounds at most): ok after 1 round",
                  "[Script] 2 of 2 steps passed",
              }));
}

// A repeat whose condition never holds fails after its last round; a round's failing step fails
// the repeat, naming the round and the step.
TEST(ScriptedPlay, ARepeatUntilFailsAfterItsRoundsOrWithItsFailingStep) {
    struct Case {
        const char* json;
        const char* line;
    };
    // The first two cases run out of rounds, and the reason is worded by the kind of condition. In
    // the third the wait for Popup fails in round 1 and the repeat gives up with two rounds left,
    // carrying the inner step's reason into its own line.
    const Case cases[] = {
        {R"([{"step": "repeat", "times": 2, "until": {"signal": "DialogOpened"}, "steps": [
              {"step": "wait", "frames": 1}]}])",
         "[Script] 1/1 repeat until signal DialogOpened fires (2 rounds at most): failed: the signal has not "
         "fired after 2 rounds"},
        {R"([{"step": "repeat", "times": 2, "until": {"object": "Dialog", "active": true}, "steps": [
              {"step": "wait", "frames": 1}]}])",
         "[Script] 1/1 repeat until Dialog is active (2 rounds at most): failed: it does not hold after 2 "
         "rounds"},
        {R"([{"step": "repeat", "times": 3, "until": {"object": "Dialog", "active": true}, "steps": [
              {"step": "wait", "frames": 1}, {"step": "wait", "object": "Popup", "timeout": 0.1}]}])",
         "[Script] 1/1 repeat until Dialog is active (3 rounds at most): failed: round 1, wait for Popup: "
         "timed out after 0.1 s: there is no object at Popup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        MenuWorld m;
        Engine::LogCapture log;
        auto play = m.Play(c.json);
        ASSERT_TRUE(play);
        ASSERT_TRUE(m.Run(*play));
        EXPECT_FALSE(play->passed());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.line));
    }
}

TEST(ScriptedPlay, AScriptWithoutStepsHasPassedAtOnce) {
    Engine::World world;
    // A default PlayScript holds no steps. With none that could fail, passed() is true and the
    // summary counts 0 of 0.
    Engine::ScriptedPlay play(world, Engine::PlayScript{});
    world.Step(1);
    EXPECT_TRUE(play.passed());
    EXPECT_EQ(play.Summary(), "0 of 0 steps passed");
}

}  // namespace ScriptedPlayTest
