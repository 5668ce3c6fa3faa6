#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/log/log.h"

namespace Engine {

// A step kind the game adds to scripted play (the engine knows nothing of the game's screens):
// what the step says in its log line and what it does, once, in the input phase. `run` returns
// an empty text when the step passed, else why it failed.
struct CustomScriptStep {
    std::string description;
    std::function<std::string()> run;
};
// Reads a custom step's members; null after setting `error` (a missing or bad member).
using CustomStepReader =
    std::function<std::optional<CustomScriptStep>(const nlohmann::json& step, std::string& error)>;
// Custom step kinds by the name scripts give in "step".
using CustomStepKinds = std::map<std::string, CustomStepReader, std::less<>>;

// One step of a play script, as read from its JSON object.
struct PlayScriptStep {
    enum class Kind {
        Input,        // raw input events at frame offsets from the step's start
        Key,          // a key down, and up a frame later
        Drag,         // a pointer down, moves over some frames, up
        Tap,          // a tap on a UI object's centre, found by path
        WaitFrames,   // a number of frames
        WaitSeconds,  // seconds of game time
        WaitObject,   // until an object exists (or is active, or is gone or inactive)
        WaitSignal,   // until a signal of a class has fired
        ExpectText,   // the text of a UI object, exact or containing
        ExpectLog,    // a log line containing a text has been written in the run
        Screenshot,   // the frame as PNG
        Type,         // a tap on an input field, its text replaced by typing, Return
        ExpectPref,   // an entry of the preferences store
        Custom,       // a kind the game added
        Repeat,       // its steps round after round, until a condition holds
    };
    // What "wait object" waits for.
    enum class Presence { Exists, Active, GoneOrInactive };

    Kind kind = Kind::WaitFrames;
    // The line of the file where the step's object begins (0 when unknown).
    int line = 0;
    // How the step's log line names it: "tap ScreenCanvas/Screens/UIExitScreen/Panel/NoButton".
    std::string description;

    // Tap, Type, WaitObject, ExpectText; ExpectPref's key.
    std::string path;
    // ExpectText's expected text, ExpectLog's fragment, WaitSignal's class, Screenshot's file,
    // Type's text, ExpectPref's expected string.
    std::string text;
    // ExpectPref: the kind of entry expected (or none at all), and an int's or float's value.
    enum class PrefKind { Absent, Int, Float, String };
    PrefKind prefKind = PrefKind::Absent;
    double number = 0.0;
    bool contains = false;
    Presence presence = Presence::Exists;
    int64_t frames = 0;
    double seconds = 0.0;
    // ExpectLog: only lines of this level count.
    std::optional<LogLevel> level;
    // Seconds (of unscaled game time) a wait may take before it fails; the script's default
    // when empty.
    std::optional<double> timeout;
    // Input, Key, Drag: events at frame offsets counted from the step's first frame; positions
    // on the 1080 x 1920 reference screen.
    InputScript input;
    CustomScriptStep custom;
    // Repeat: the round's steps, the condition that ends the repeat (a wait for an object or a
    // signal), and the most rounds it may take (in `frames`).
    std::vector<PlayScriptStep> body;
    std::shared_ptr<const PlayScriptStep> until;
};

// A scripted play read from JSON: the steps and the default time-out of their waits.
//
//   {"timeout": 10, "steps": [
//     {"step": "wait", "object": "ScreenCanvas", "active": true},
//     {"step": "key", "key": "Escape"},
//     {"step": "wait", "object": "Screens/UIExitScreen", "active": true, "timeout": 5},
//     {"step": "expect", "path": "UIExitScreen/Panel/Title", "text": "Leave the game?"},
//     {"step": "tap", "path": "UIExitScreen/Panel/NoButton"},
//     {"step": "expect", "log": "Scene loaded successfully: Main"},
//     {"step": "screenshot", "file": "dialog.png"}]}
//
// A bare array of steps is a script too. {"step": "include", "file": "start.json"} stands for
// another script's steps (the path is taken from the including script's folder; its waits keep
// its default time-out). {"step": "repeat", "times": N, "steps": [...]} writes steps out N times;
// with "until": {"signal": ...} or {"object": ..., "active": ...} it is one step that plays them
// round after round until that holds, N rounds at most. README.md lists every step and member.
class PlayScript {
public:
    static constexpr double kDefaultTimeoutSeconds = 10.0;
    // Input positions in scripts are on this screen and scaled to the real one.
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // Reads a script; on failure returns nothing and `error` is one line naming the source
    // ("tests/scripts/x.json:12: step 3: ..."), the line and the step.
    static std::optional<PlayScript> Parse(std::string_view json, std::string_view source, std::string& error,
                                           const CustomStepKinds& custom = {});
    // Reads a script file; a path that is not a regular file is an error too.
    static std::optional<PlayScript> Load(const std::filesystem::path& file, std::string& error,
                                          const CustomStepKinds& custom = {});

    const std::vector<PlayScriptStep>& steps() const { return steps_; }
    double defaultTimeout() const { return defaultTimeout_; }
    bool HasScreenshot() const;

private:
    // Scripts may include scripts that include others, this many deep.
    static constexpr int kMaxIncludeDepth = 8;
    static std::optional<PlayScript> Parse(std::string_view json, std::string_view source, std::string& error,
                                           const CustomStepKinds& custom, int depth);
    static std::optional<PlayScript> Load(const std::filesystem::path& file, std::string& error,
                                          const CustomStepKinds& custom, int depth);
    // {"step": "include", "file": "x.json"}: the script at the path from the including one's folder.
    static std::optional<PlayScript> Include(const nlohmann::json& item, std::string_view source,
                                             const CustomStepKinds& custom, int depth, std::string& error);

    std::vector<PlayScriptStep> steps_;
    double defaultTimeout_ = kDefaultTimeoutSeconds;
};

}  // namespace Engine
