/*
 * Drives a script from two frame hooks. In the input phase Advance begins the current step, polls
 * it and concludes it, going on to further steps in the same frame until one is still running or
 * has sent input. A screenshot is the exception: its poll only asks for a frame, and the
 * end-of-frame hook reads the pixels and concludes it. A repeat keeps current_ on itself while its
 * body steps go through the same begin and poll, with rounds counted separately. Signal fires pile
 * up in one growing list, and the waits keep positions into it.
 */
#include "engine/app/scripted_play.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/di/signal_bus.h"
#include "engine/di/type_name.h"
#include "engine/input/input.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_system.h"
#include "engine/ui/input_field.h"

namespace Engine {
namespace {

// Ahead of every other input source, so a step's events land in the frame it starts in.
constexpr int kAdvanceOrder = InputHookOrder::Sources - 10;
// Headless frames add up 1/60 s steps, which binary fractions do not hold exactly: half a second
// is 30 frames, not 30 or 31 by the rounding.
constexpr double kTimeSlack = 1e-6;
// A failure's reason reads on after "failed: ".
std::string Lowered(std::string text) {
    // Lowers the first letter only when the second is not a capital, so "No object" becomes "no
    // object" while "UI root" keeps its abbreviation. Empty and one-letter texts come back
    // unchanged. The casts matter because the cctype functions are undefined for negative char
    // values, which bytes beyond ASCII can be.
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        !std::isupper(static_cast<unsigned char>(text[1])))
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// Tells which steps end the player's work for the frame once concluded. Expectations, waits and
// custom steps are not among them, so a run of such steps can be played within a single frame.
bool SendsInput(PlayScriptStep::Kind kind) {
    using K = PlayScriptStep::Kind;
    return kind == K::Input || kind == K::Key || kind == K::Drag || kind == K::Tap || kind == K::Screenshot ||
           kind == K::Type;
}

// "LevelStarted", "Signals::LevelStarted" and the fully qualified name all match.
bool SignalMatches(const std::string& name, const std::string& wanted) {
    // With name "A::Go" and wanted "Go", 5 > 4 and the two characters at index 1 are "::", so it
    // matches. "LetGo" also ends in "Go" but has "et" there, so a name never matches on part of
    // its last word.
    return name == wanted || (name.size() > wanted.size() + 2 && name.ends_with(wanted) &&
                              name.compare(name.size() - wanted.size() - 2, 2, "::") == 0);
}

// These kinds are the ones with a timeout, and the ones a repeat's condition may cut short.
// WaitFrames is left out on purpose of the logic below: it ends by its frame count alone and is
// played out inside a repeat.
bool Waits(PlayScriptStep::Kind kind) {
    using K = PlayScriptStep::Kind;
    return kind == K::WaitSeconds || kind == K::WaitObject || kind == K::WaitSignal;
}

}  // namespace

ScriptedPlay::ScriptedPlay(World& world, PlayScript script, ScriptedPlayOptions options)
    : world_(world), script_(std::move(script)), options_(std::move(options)), ui_(world) {
    // Must come before any step is polled, since PollExpectLog dereferences the capture without a
    // check.
    if (!options_.log) options_.log = std::make_shared<LogCapture>();
    if (script_.steps().empty()) {
        // Nothing to play (a parsed script always has a step): the play has passed at once.
        ended_ = true;
        Log::Info("[Script] {}", Summary());
        return;
    }
    // The two hooks split a frame: steps are played before input is handled, and the second hook
    // runs once the frame is over, when a requested picture can be read. Both capture this, so the
    // player has to stay at its address while they are connected.
    inputHook_ = world_.AddHook(FramePhase::Input, kAdvanceOrder, [this] { Advance(); });
    endHook_ = world_.AddHook(FramePhase::EndOfFrame, 0, [this] { AfterFrame(); });
}

ScriptedPlay::~ScriptedPlay() = default;

// Stores only the type of a fire; its name is looked up later, when a wait compares it. The list
// is never trimmed or reordered, because the signal waits hold plain indices into it. Switching to
// another bus keeps the fires already recorded.
void ScriptedPlay::WatchSignals(SignalBus& bus) {
    watchingSignals_ = true;
    signals_ = bus.signalFired().Subscribe([this](std::type_index type) { fires_.push_back(type); });
}

std::string ScriptedPlay::Summary() const {
    return fmt::format("{} of {} steps passed", passedSteps_, script_.steps().size());
}

// Clearing the two flags first keeps AfterFrame from concluding a picture that no longer matters
// and leaves no repeat under way. The failure is logged against the script's own step, so within a
// repeat the line names the repeat and not the round's step. A call after the end does nothing.
void ScriptedPlay::End(std::string_view reason) {
    if (ended_) return;
    screenshotPending_ = false;
    repeating_ = false;
    Conclude(false, reason);
}

void ScriptedPlay::Advance() {
    ++frame_;
    // The loop lets steps that finish at once follow each other within the frame. It stops at a
    // pending screenshot, since that step is still current and must not be polled again before
    // AfterFrame concludes it.
    while (!ended_ && !screenshotPending_) {
        const PlayScriptStep& step = script_.steps()[current_];
        if (step.kind == PlayScriptStep::Kind::Repeat) {
            if (!AdvanceRepeat(step)) return;
            continue;
        }
        // A step stays begun across frames while it is running, so its start frame, times and
        // signal range are taken once. Conclude clears the flag for the next step.
        if (!begun_) BeginStep();
        std::string why;
        const Outcome outcome = Poll(step, why);
        if (outcome == Outcome::Running) return;
        Conclude(outcome == Outcome::Passed, why);
        // What the step sent is handled later in this frame; the next step sees its effect.
        if (SendsInput(step.kind)) return;
    }
}

// Needed because current_ stays on the repeat while its body is played; the step actually running
// is then found through roundStep_.
const PlayScriptStep& ScriptedPlay::Playing() const {
    const PlayScriptStep& step = script_.steps()[current_];
    return repeating_ ? step.body[roundStep_] : step;
}

// Checks the condition before polling, even ahead of the first step, so a repeat whose condition
// already holds passes without playing its body. A return of true lets Advance go on in this
// frame, with the next body step or with whatever follows the repeat. The body must hold a step
// and until must be set, as both are used unchecked.
bool ScriptedPlay::AdvanceRepeat(const PlayScriptStep& repeat) {
    if (!repeating_) {
        repeating_ = true;
        round_ = 1;
        roundStep_ = 0;
        // Only fires from here on can end the repeat; a signal that fired before it began does not
        // count.
        untilScanned_ = fires_.size();
    }
    const PlayScriptStep& step = repeat.body[roundStep_];
    // The condition is looked at between steps and all through a wait; a step that sends input
    // or takes a picture is played to its end, so no pointer is left down.
    if ((!begun_ || Waits(step.kind)) && UntilHolds(*repeat.until)) {
        // Between rounds the rounds played are told; within one, the round it ended in.
        const bool between = roundStep_ == 0 && !begun_;
        // The condition may have interrupted a wait that had begun. Without this reset and the
        // next, the following step would be polled with the old start values, or a following
        // repeat would carry on in the old round.
        begun_ = false;
        repeating_ = false;
        // round_ is the round about to start, so one less have been played: with round_ at 2 the
        // note reads "after 1 round", and with round_ at 1 it reads "after 0 rounds".
        const std::string when = between
                                     ? fmt::format(" after {} round{}", round_ - 1, round_ == 2 ? "" : "s")
                                     : fmt::format(" in round {}", round_);
        Conclude(true, {}, when);
        return true;
    }
    if (!begun_) BeginStep();
    std::string why;
    const Outcome outcome = Poll(step, why);
    if (outcome == Outcome::Running) return false;
    ConcludeRoundStep(outcome == Outcome::Passed, why);
    return !SendsInput(step.kind);
}

// Moves the repeat on by one body step, or ends it. A passed step gets its own log line but does
// not add to passedSteps_, which counts a whole repeat as one step. Also called from AfterFrame
// when the step was a screenshot.
void ScriptedPlay::ConcludeRoundStep(bool stepPassed, std::string_view why) {
    const PlayScriptStep& repeat = script_.steps()[current_];
    const PlayScriptStep& step = repeat.body[roundStep_];
    const std::string round = fmt::format("round {}, {}", round_, step.description);
    begun_ = false;
    if (!stepPassed) {
        repeating_ = false;
        // The failing round and step go into the reason, because Conclude logs the description of
        // the repeat itself.
        Conclude(false, fmt::format("{}: {}", round, why));
        return;
    }
    Log::Info("[Script] {}/{} {}: ok", current_ + 1, script_.steps().size(), round);
    if (++roundStep_ < repeat.body.size()) return;
    roundStep_ = 0;
    // For a repeat, frames holds the highest number of rounds. With 3, round_ becomes 4 after the
    // third round and the code falls through to the final check.
    if (++round_ <= repeat.frames) return;
    // The last round's end is the condition's last chance.
    const bool held = UntilHolds(*repeat.until);
    repeating_ = false;
    const char* unmet = repeat.until->kind == PlayScriptStep::Kind::WaitSignal ? "the signal has not fired"
                                                                               : "it does not hold";
    Conclude(held, held ? std::string() : fmt::format("{} after {} rounds", unmet, repeat.frames),
             " after the last round");
}

bool ScriptedPlay::UntilHolds(const PlayScriptStep& until) {
    using P = PlayScriptStep::Presence;
    if (until.kind == PlayScriptStep::Kind::WaitSignal) {
        // The position is kept between calls, so a fire is compared once per repeat. It is
        // separate from the one PollWaitSignal uses, and a match here is not marked as taken: a
        // signal wait inside or after the repeat may still count the same fire.
        for (; untilScanned_ < fires_.size(); ++untilScanned_)
            if (SignalMatches(NameOf(fires_[untilScanned_]), until.text)) return true;
        return false;
    }
    // The second argument keeps the lookup quiet, which matters as this runs again and again while
    // the object may be missing. For the last kind of presence a missing object counts as holding.
    const GameObject* go = ui_.Find(until.path, false);
    return until.presence == P::Exists   ? go != nullptr
           : until.presence == P::Active ? go && go->activeInHierarchy()
                                         : !go || !go->activeInHierarchy();
}

// Both clocks are noted because a wait in seconds is measured in game time while timeouts run on
// unscaled time.
void ScriptedPlay::BeginStep() {
    begun_ = true;
    stepFrame_ = frame_;
    stepTime_ = world_.time().timeAsDouble();
    stepUnscaledTime_ = world_.time().unscaledTimeAsDouble();
    nextEvent_ = 0;
    // A signal wait also looks back over the step before it, since the signal often fires before
    // the wait begins. If a tap began with 4 fires recorded and the wait begins with 6, scanning
    // starts at 4. The max keeps out fires an earlier wait has taken: had one taken index 8,
    // firesTaken_ is 9 and scanning starts there.
    previousStepFires_ = currentStepFires_;
    currentStepFires_ = fires_.size();
    firesScanned_ = std::max(previousStepFires_, firesTaken_);
}

// For a wait of 2 s with a timeout of 10 s the limit is 12 s, so a long wait is not failed merely
// for lasting as long as asked.
double ScriptedPlay::TimeoutOf(const PlayScriptStep& step) const {
    const double timeout = step.timeout ? *step.timeout : script_.defaultTimeout();
    // A wait for game time may take its own length on top.
    return step.kind == PlayScriptStep::Kind::WaitSeconds ? step.seconds + timeout : timeout;
}

// Uses unscaled time, so a wait still times out when the game's time scale has slowed or stopped
// the game clock.
bool ScriptedPlay::TimedOut(const PlayScriptStep& step) const {
    return world_.time().unscaledTimeAsDouble() - stepUnscaledTime_ > TimeoutOf(step) + kTimeSlack;
}

// Looks at a begun step once and says whether it is done; why is filled on failure. Concluding is
// left to the caller, because a step of the script and one of a round end differently.
ScriptedPlay::Outcome ScriptedPlay::Poll(const PlayScriptStep& step, std::string& why) {
    using K = PlayScriptStep::Kind;
    const bool timedOut = Waits(step.kind) && TimedOut(step);
    switch (step.kind) {
        case K::Input:
        case K::Key:
        case K::Drag:
            return PollInput(step);
        case K::Tap:
            return PollTap(step, why);
        case K::WaitFrames:
            // Begun in frame 10 with a count of 3, it passes in frame 13. A count of 0 passes in
            // the frame it began.
            return frame_ - stepFrame_ >= step.frames ? Outcome::Passed : Outcome::Running;
        case K::WaitSeconds:
            // Checked before the timeout, so a wait that completes in the same frame its time runs
            // out passes.
            if (world_.time().timeAsDouble() - stepTime_ >= step.seconds - kTimeSlack) return Outcome::Passed;
            if (!timedOut) return Outcome::Running;
            why = fmt::format("timed out after {:g} s with {:.2f} s of game time gone", TimeoutOf(step),
                              world_.time().timeAsDouble() - stepTime_);
            return Outcome::Failed;
        case K::WaitObject:
            return PollWaitObject(step, timedOut, why);
        case K::WaitSignal:
            return PollWaitSignal(step, timedOut, why);
        case K::ExpectText:
            return PollExpectText(step, why);
        case K::ExpectLog:
            return PollExpectLog(step, why);
        case K::Screenshot:
            return PollScreenshot(why);
        case K::Type:
            return PollType(step, why);
        case K::ExpectPref:
            return PollExpectPref(step, why);
        case K::Custom:
            // The callback returns the reason for a failure, and an empty string means success. A
            // step without a callback passes. It is called once, as neither result leaves the step
            // running.
            why = step.custom.run ? step.custom.run() : std::string();
            return why.empty() ? Outcome::Passed : Outcome::Failed;
        case K::Repeat:
            // Played by AdvanceRepeat; a repeat holds no other.
            why = "a repeat cannot hold another";
            return Outcome::Failed;
    }
    return Outcome::Failed;
}

// Queues the recorded events that are due, with frames counted from the step's start. Entries have
// to be in frame order, since the loop stops at the first one not yet due. The step passes in the
// frame its last event is queued, or at once when there are none.
ScriptedPlay::Outcome ScriptedPlay::PollInput(const PlayScriptStep& step) {
    Input& input = world_.GetOrCreateSystem<Input>();
    // Positions are recorded for the reference resolution. On a screen twice as wide, x = 100 is
    // queued as 200; the axes scale separately, so another aspect ratio stretches the path.
    const Vector2 scale(static_cast<float>(input.screenWidth()) / PlayScript::kReferenceWidth,
                        static_cast<float>(input.screenHeight()) / PlayScript::kReferenceHeight);
    const auto& entries = step.input.entries();
    while (nextEvent_ < entries.size() && entries[nextEvent_].frame <= frame_ - stepFrame_) {
        InputEvent event = entries[nextEvent_++].event;
        event.position = Vector2(event.position.x * scale.x, event.position.y * scale.y);
        input.Queue(std::move(event));
    }
    return nextEvent_ >= entries.size() ? Outcome::Passed : Outcome::Running;
}

ScriptedPlay::Outcome ScriptedPlay::PollTap(const PlayScriptStep& step, std::string& why) {
    const UiDriver::TapAim aim = ui_.AimTap(step.path);
    if (aim.point) {
        // As a finger gives it: over the point, down and up within the frame.
        Input& input = world_.GetOrCreateSystem<Input>();
        input.QueuePointerMove(*aim.point);
        input.QueuePointerDown(*aim.point);
        input.QueuePointerUp(*aim.point);
    }
    why = Lowered(aim.problem);
    // A point that comes with a problem is still tapped above, but the step fails with that
    // problem as its reason.
    return aim.point && aim.problem.empty() ? Outcome::Passed : Outcome::Failed;
}

// As a player does it: a tap to focus the field, then (on the next frame) a backspace per
// character it holds, the text and Return, and the keys let go on the frame after.
ScriptedPlay::Outcome ScriptedPlay::PollType(const PlayScriptStep& step, std::string& why) {
    Input& input = world_.GetOrCreateSystem<Input>();
    const GameObject* go = ui_.Find(step.path);
    InputField* field = go ? go->GetComponent<InputField>() : nullptr;
    // Frames since the step began select the stage: 0 focuses, 1 types, 2 releases the keys. The
    // field is looked up anew each time, so no pointer is held from one frame to the next.
    const int64_t at = frame_ - stepFrame_;
    if (at == 0) {
        if (!field) {
            why = "there is no input field at " + step.path;
            return Outcome::Failed;
        }
        // A field that already has the focus is not tapped, yet typing still waits for the next
        // frame so that the stages stay the same.
        if (field->isFocused()) return Outcome::Running;
        const UiDriver::TapAim aim = ui_.AimTap(step.path);
        if (!aim.point || !aim.problem.empty()) {
            why = Lowered(aim.problem);
            return Outcome::Failed;
        }
        input.QueuePointerMove(*aim.point);
        input.QueuePointerDown(*aim.point);
        input.QueuePointerUp(*aim.point);
        return Outcome::Running;
    }
    if (at == 1) {
        if (!field || !field->isFocused()) {
            why = step.path + " did not take the focus";
            return Outcome::Failed;
        }
        typedBackspaces_ = 0;
        // Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10. "né" is
        // three bytes but gives two backspaces.
        for (unsigned char c : field->text())
            if ((c & 0xC0) != 0x80) ++typedBackspaces_;
        for (size_t i = 0; i < typedBackspaces_; ++i) input.QueueKeyDown(KeyCode::Backspace);
        input.QueueText(step.text);
        input.QueueKeyDown(KeyCode::Return);
        return Outcome::Running;
    }
    // Released only if it was pressed: an empty field got no backspaces, whereas Return was
    // pressed in either case.
    if (typedBackspaces_ > 0) input.QueueKeyUp(KeyCode::Backspace);
    input.QueueKeyUp(KeyCode::Return);
    return Outcome::Passed;
}

ScriptedPlay::Outcome ScriptedPlay::PollExpectPref(const PlayScriptStep& step, std::string& why) {
    using K = PlayScriptStep::PrefKind;
    const Prefs* prefs = options_.prefs;
    if (!prefs) {
        why = "this run gives the script no preferences store";
        return Outcome::Failed;
    }
    const std::string& key = step.path;
    if (step.prefKind == K::Absent) {
        // Absent is settled before the general key check, which would otherwise fail the very case
        // it asks for.
        if (!prefs->HasKey(key)) return Outcome::Passed;
        why = fmt::format("the preferences hold {}", key);
        return Outcome::Failed;
    }
    if (!prefs->HasKey(key)) {
        why = fmt::format("the preferences hold no {}", key);
        return Outcome::Failed;
    }
    // An entry of another kind reads as the default, so two defaults tell the kinds apart.
    switch (step.prefKind) {
        case K::Int: {
            const int32_t value = prefs->GetInt(key, 0);
            // An entry of another kind gives 0 here and 1 on the second read, so the values
            // differ. A real int gives the same value twice, even when it is 0 or 1.
            if (value != prefs->GetInt(key, 1)) {
                why = fmt::format("{} is not an int", key);
            } else if (value != static_cast<int32_t>(step.number)) {
                why = fmt::format("{} is {}", key, value);
            }
            break;
        }
        case K::Float: {
            const float value = prefs->GetFloat(key, 0.0f);
            if (value != prefs->GetFloat(key, 1.0f)) {
                why = fmt::format("{} is not a float", key);
            } else if (value != static_cast<float>(step.number)) {
                // The comparison is exact, with the script's number converted to float first so
                // both sides have the same precision.
                why = fmt::format("{} is {:g}", key, value);
            }
            break;
        }
        case K::String: {
            const std::string value = prefs->GetString(key, "");
            if (value != prefs->GetString(key, "?")) {
                why = fmt::format("{} is not a string", key);
            } else if (value != step.text) {
                why = fmt::format("{} is \"{}\"", key, value);
            }
            break;
        }
        case K::Absent:
            break;
    }
    return why.empty() ? Outcome::Passed : Outcome::Failed;
}

ScriptedPlay::Outcome ScriptedPlay::PollWaitObject(const PlayScriptStep& step, bool timedOut,
                                                   std::string& why) {
    using P = PlayScriptStep::Presence;
    // Runs each frame while waiting, hence the quiet lookup. The result is judged before the
    // timeout, so an object that turns up in the last frame still passes.
    const GameObject* go = ui_.Find(step.path, false);
    const bool done = step.presence == P::Exists   ? go != nullptr
                      : step.presence == P::Active ? go && go->activeInHierarchy()
                                                   : !go || !go->activeInHierarchy();
    if (done) return Outcome::Passed;
    if (!timedOut) return Outcome::Running;
    // Asked once more aloud: a path naming several objects says so in the log.
    const std::string state = !ui_.Find(step.path)                 ? "there is no object at " + step.path
                              : step.presence == P::GoneOrInactive ? step.path + " is still active"
                                                                   : step.path + " is inactive";
    why = fmt::format("timed out after {:g} s: {}", TimeoutOf(step), state);
    return Outcome::Failed;
}

// Caches the readable name per type, as the same types are compared over and over. References stay
// valid when more names are added, because std::map does not move its nodes.
const std::string& ScriptedPlay::NameOf(std::type_index type) {
    auto it = names_.find(type);
    if (it == names_.end()) it = names_.emplace(type, TypeName(type)).first;
    return it->second;
}

ScriptedPlay::Outcome ScriptedPlay::PollWaitSignal(const PlayScriptStep& step, bool timedOut,
                                                   std::string& why) {
    for (; firesScanned_ < fires_.size(); ++firesScanned_)
        if (SignalMatches(NameOf(fires_[firesScanned_]), step.text)) {
            // Marks the fire as used, so two waits in a row for the same signal need two fires.
            firesTaken_ = ++firesScanned_;
            return Outcome::Passed;
        }
    if (!timedOut) return Outcome::Running;
    // Asked only after the timeout, which allows WatchSignals to be called while the wait is
    // already under way.
    if (!watchingSignals_) {
        why = fmt::format("timed out after {:g} s: no signal bus is watched", TimeoutOf(step));
        return Outcome::Failed;
    }
    // The signals that did fire meanwhile tell a mistyped name from a game that never got there.
    std::vector<std::string> others;
    // Starts again from where this wait began scanning and gathers up to five different short
    // names, so a signal that fires every frame does not fill the message.
    for (size_t i = std::max(previousStepFires_, firesTaken_); i < fires_.size() && others.size() < 5; ++i) {
        const std::string& name = NameOf(fires_[i]);
        const size_t colons = name.rfind("::");
        std::string shortName = colons == std::string::npos ? name : name.substr(colons + 2);
        if (std::find(others.begin(), others.end(), shortName) == others.end()) others.push_back(shortName);
    }
    std::string fired;
    for (const std::string& name : others) fired += (fired.empty() ? "" : ", ") + name;
    why = fmt::format("timed out after {:g} s: {} did not fire ({})", TimeoutOf(step), step.text,
                      fired.empty() ? "no signal fired meanwhile" : "fired meanwhile: " + fired);
    return Outcome::Failed;
}

ScriptedPlay::Outcome ScriptedPlay::PollExpectText(const PlayScriptStep& step, std::string& why) {
    // Checked apart from the text so that a missing object gets its own reason. The text is read
    // once and not waited for; a script that expects a later change needs a wait before this step.
    if (!ui_.Find(step.path)) {
        why = "there is no object at " + step.path;
        return Outcome::Failed;
    }
    const std::string text = ui_.ReadText(step.path);
    const bool ok = step.contains ? text.find(step.text) != std::string::npos : text == step.text;
    if (!ok) why = fmt::format("the text is \"{}\"", text);
    return ok ? Outcome::Passed : Outcome::Failed;
}

ScriptedPlay::Outcome ScriptedPlay::PollExpectLog(const PlayScriptStep& step, std::string& why) {
    // Searches the whole capture, not just the lines since the last step, so an old line can
    // satisfy the check. A given level must match exactly; a more severe one does not count.
    for (const LogEntry& entry : options_.log->Entries()) {
        // The player's own lines name what they look for; they do not count.
        if (entry.text.starts_with("[Script] ")) continue;
        if (step.level && entry.level != *step.level) continue;
        if (entry.text.find(step.text) != std::string::npos) return Outcome::Passed;
    }
    why = "no such line has been logged";
    return Outcome::Failed;
}

ScriptedPlay::Outcome ScriptedPlay::PollScreenshot(std::string& why) {
    auto* render = world_.TryGetSystem<RenderSystem>();
    if (!render || !dynamic_cast<GlRenderer*>(render->backend())) {
        why = "nothing is drawn in this run (no window or OpenGL context)";
        return Outcome::Failed;
    }
    // Remembered so that AfterFrame can tell whether a frame was really drawn after the request,
    // rather than saving an older picture.
    renderedBefore_ = render->renderedFrames();
    // A run that draws on request draws this frame for the picture.
    render->RequestFrame();
    screenshotPending_ = true;
    return Outcome::Running;
}

void ScriptedPlay::AfterFrame() {
    if (!screenshotPending_ || ended_) return;
    // Cleared before concluding, or Advance would stay blocked. The next step then starts in the
    // following frame's input phase.
    screenshotPending_ = false;
    const PlayScriptStep& step = Playing();
    // Within a repeat the result must go through the round's bookkeeping; calling Conclude
    // directly would end the whole repeat after one picture.
    const auto conclude = [this](bool stepPassed, std::string_view why) {
        if (repeating_)
            ConcludeRoundStep(stepPassed, why);
        else
            Conclude(stepPassed, why);
    };
    auto* render = world_.TryGetSystem<RenderSystem>();
    auto* renderer = render ? dynamic_cast<GlRenderer*>(render->backend()) : nullptr;
    if (!renderer || render->renderedFrames() == renderedBefore_) {
        conclude(false, "the frame was not drawn");
        return;
    }
    const PixelImage frame = renderer->ReadPixels();
    if (!frame.WritePng(step.text)) {
        conclude(false, "the PNG file could not be written");
        return;
    }
    conclude(true, {});
}

void ScriptedPlay::Conclude(bool stepPassed, std::string_view why, std::string_view passedNote) {
    const size_t count = script_.steps().size();
    // The line is written before current_ moves, so it carries the number and description of the
    // step that ended.
    if (current_ < count) {
        const std::string line =
            fmt::format("[Script] {}/{} {}: {}", current_ + 1, count, script_.steps()[current_].description,
                        stepPassed ? "ok" + std::string(passedNote) : "failed: " + std::string(why));
        if (stepPassed)
            Log::Info(line);
        else
            Log::Error(line);
    }
    begun_ = false;
    if (stepPassed) {
        ++passedSteps_;
        ++current_;
        // With steps left the play simply goes on. A failure, or the pass of the last step, falls
        // through to the end; on failure current_ stays on the failed step.
        if (current_ < count) return;
    }
    ended_ = true;
    // Disconnecting may happen from inside the very hook that is running. Advance then leaves its
    // loop because ended_ is already set.
    inputHook_.Disconnect();
    endHook_.Disconnect();
    signals_.Disconnect();
    Log::Info("[Script] {}", Summary());
    if (stepPassed ? options_.quitWhenPassed : options_.quitWhenFailed) world_.time().Quit();
}

}  // namespace Engine
