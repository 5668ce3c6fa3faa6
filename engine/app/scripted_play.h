#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/app/play_script.h"
#include "engine/core/connection.h"
#include "engine/core/world.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/ui/ui_driver.h"

namespace Engine {

class SignalBus;

// How a scripted play runs: where its log lines come from and whether it ends the run.
struct ScriptedPlayOptions {
    // The capture "expect log" looks in; the player installs its own when empty. Give one made
    // before the game started to count the lines of the start too.
    std::shared_ptr<LogCapture> log;
    // Asks the world to quit (Time::Quit) once every step has passed, or once one has failed.
    bool quitWhenPassed = false;
    bool quitWhenFailed = false;
    // The store "expect pref" reads; such a step fails when none is given.
    Prefs* prefs = nullptr;
};

// Plays a PlayScript against a running world, one step after another, from frame hooks: the
// same in a headless loop and inside a window's run. Steps start in the input phase ahead of
// every input source; a step that sends input (tap, key, drag, input) or takes a screenshot lets
// the next one start on the following frame, the others hand over at once. Each step writes one
// "[Script] 3/7 <step>: ok" (or "failed: <why>") line; the first failure ends the play, and the
// end writes "[Script] N of M steps passed".
class ScriptedPlay {
public:
    ScriptedPlay(World& world, PlayScript script, ScriptedPlayOptions options = {});
    ~ScriptedPlay();
    ScriptedPlay(const ScriptedPlay&) = delete;
    ScriptedPlay& operator=(const ScriptedPlay&) = delete;

    // Counts the fires of the signals declared on this bus or below it, for "wait signal"; a
    // later call watches the new bus instead.
    void WatchSignals(SignalBus& bus);

    // Every step has passed, one has failed, or End was called.
    bool ended() const { return ended_; }
    bool passed() const { return ended_ && passedSteps_ == script_.steps().size(); }
    size_t passedSteps() const { return passedSteps_; }
    size_t stepCount() const { return script_.steps().size(); }
    // Ends the play now: the step under way (if any) fails with the reason.
    void End(std::string_view reason);
    // "N of M steps passed".
    std::string Summary() const;

private:
    enum class Outcome { Running, Passed, Failed };

    void Advance();
    void AfterFrame();
    void BeginStep();
    Outcome Poll(const PlayScriptStep& step, std::string& why);
    Outcome PollInput(const PlayScriptStep& step);
    Outcome PollTap(const PlayScriptStep& step, std::string& why);
    Outcome PollWaitObject(const PlayScriptStep& step, bool timedOut, std::string& why);
    Outcome PollWaitSignal(const PlayScriptStep& step, bool timedOut, std::string& why);
    Outcome PollExpectText(const PlayScriptStep& step, std::string& why);
    Outcome PollExpectLog(const PlayScriptStep& step, std::string& why);
    Outcome PollScreenshot(std::string& why);
    Outcome PollType(const PlayScriptStep& step, std::string& why);
    Outcome PollExpectPref(const PlayScriptStep& step, std::string& why);
    void Conclude(bool stepPassed, std::string_view why);
    const std::string& NameOf(std::type_index type);
    bool TimedOut(const PlayScriptStep& step) const;
    double TimeoutOf(const PlayScriptStep& step) const;

    World& world_;
    PlayScript script_;
    ScriptedPlayOptions options_;
    UiDriver ui_;
    size_t current_ = 0;
    size_t passedSteps_ = 0;
    bool ended_ = false;
    bool begun_ = false;
    // Frames the player has seen; the current step began at stepFrame_.
    int64_t frame_ = 0;
    int64_t stepFrame_ = 0;
    double stepTime_ = 0.0;
    double stepUnscaledTime_ = 0.0;
    size_t nextEvent_ = 0;
    // Type: the backspaces sent to clear the field, released with Return.
    size_t typedBackspaces_ = 0;
    // A screenshot step waits for the end of its frame, when the frame has been drawn.
    bool screenshotPending_ = false;
    int64_t renderedBefore_ = 0;
    // Fires seen so far; a signal wait counts those since the previous step began, apart from
    // the ones an earlier wait already took.
    std::vector<std::type_index> fires_;
    size_t previousStepFires_ = 0;
    size_t currentStepFires_ = 0;
    size_t firesTaken_ = 0;
    size_t firesScanned_ = 0;
    bool watchingSignals_ = false;
    std::map<std::type_index, std::string> names_;
    Connection inputHook_;
    Connection endHook_;
    Connection signals_;
};

}  // namespace Engine
