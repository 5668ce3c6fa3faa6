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
    // Plays on in the repeat under way; false when this frame is done with.
    bool AdvanceRepeat(const PlayScriptStep& repeat);
    // A step of the repeat's round has ended.
    void ConcludeRoundStep(bool stepPassed, std::string_view why);
    // Whether what ends the repeat holds now.
    bool UntilHolds(const PlayScriptStep& until);
    // The step under way: the script's, or within a repeat the round's.
    const PlayScriptStep& Playing() const;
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
    // Logs the step's line ("ok" and the note, or "failed: " and why) and moves on or ends.
    void Conclude(bool stepPassed, std::string_view why, std::string_view passedNote = {});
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
    // A repeat under way: its round (from 1), the round's step, and the fires its "until" has
    // looked at (it counts those since the repeat began).
    bool repeating_ = false;
    int64_t round_ = 0;
    size_t roundStep_ = 0;
    size_t untilScanned_ = 0;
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
