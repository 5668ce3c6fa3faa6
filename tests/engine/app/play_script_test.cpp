/*
 * Feeds JSON play scripts to the parser and checks the steps that come out, or the exact wording
 * and place of the error. A script passes from text, or from a file through Load, into a list of
 * steps that hold a kind, a description, a source line and the data of that kind. Parsing fails
 * with an empty result and a message that starts with the source name, mostly followed by a line
 * and a step number. Later tests cover the forms that reach beyond a single step: kinds supplied
 * by the game, repeats written out or kept whole, and includes of other files. Apart from one
 * custom action called by hand, no step is played here.
 */
#include "engine/app/play_script.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::PlayScript;
using Kind = Engine::PlayScriptStep::Kind;
using Presence = Engine::PlayScriptStep::Presence;

// The script text and the table of expected results run in parallel, so a step added to one needs
// an entry at the same place in the other. The checks below the loop use fixed indexes into the
// same list and shift with it.
TEST(PlayScript, ReadsEveryStepKindWithItsDescriptionAndLine) {
    const char* text = R"({"timeout": 4, "steps": [
  {"step": "tap", "path": "Canvas/Menu/Play"},
  {"step": "key", "key": "Escape"},
  {"step": "drag", "from": [100, 200], "to": [300, 200], "frames": 4},
  {"step": "input", "events": [{"frame": 0, "type": "down", "x": 1, "y": 2}, {"frame": 3, "type": "up", "x": 1, "y": 2}]},
  {"step": "wait", "frames": 30},
  {"step": "wait", "seconds": 1.5, "timeout": 2},
  {"step": "wait", "object": "Canvas/Menu"},
  {"step": "wait", "object": "Canvas/Menu", "active": true},
  {"step": "wait", "object": "Canvas/Menu", "active": false},
  {"step": "wait", "signal": "LevelStarted"},
  {"step": "expect", "path": "Menu/Title", "text": "Bowfolk"},
  {"step": "expect", "path": "Menu/Title", "contains": "Bow"},
  {"step": "expect", "log": "Scene loaded", "level": "warning"},
  {"step": "screenshot", "file": "menu.png", "note": "the menu as it opens"}
]})";
    std::string error;
    auto script = PlayScript::Parse(text, "all.json", error);
    ASSERT_TRUE(script) << error;
    EXPECT_DOUBLE_EQ(script->defaultTimeout(), 4.0);
    EXPECT_TRUE(script->HasScreenshot());
    struct Expected {
        Kind kind;
        const char* description;
    };
    // One "wait" step becomes one of four kinds, chosen by which member it has: "frames",
    // "seconds", "object" or "signal". Likewise "expect" gives ExpectLog for "log" and ExpectText
    // for a "path".
    const Expected expected[] = {
        {Kind::Tap, "tap Canvas/Menu/Play"},
        {Kind::Key, "key Escape"},
        {Kind::Drag, "drag 100,200 to 300,200 over 4 frames"},
        {Kind::Input, "input of 2 events"},
        {Kind::WaitFrames, "wait 30 frames"},
        {Kind::WaitSeconds, "wait 1.5 s"},
        {Kind::WaitObject, "wait for Canvas/Menu"},
        {Kind::WaitObject, "wait for Canvas/Menu to be active"},
        {Kind::WaitObject, "wait for Canvas/Menu to be gone or inactive"},
        {Kind::WaitSignal, "wait for signal LevelStarted"},
        {Kind::ExpectText, "expect Menu/Title text \"Bowfolk\""},
        {Kind::ExpectText, "expect Menu/Title text containing \"Bow\""},
        {Kind::ExpectLog, "expect a log line containing \"Scene loaded\""},
        {Kind::Screenshot, "screenshot menu.png"},
    };
    // This has to stop the test on a mismatch, because the loop indexes the steps by the size of
    // the table.
    ASSERT_EQ(script->steps().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].description);
        EXPECT_EQ(script->steps()[i].kind, expected[i].kind);
        EXPECT_EQ(script->steps()[i].description, expected[i].description);
        EXPECT_EQ(script->steps()[i].line, static_cast<int>(i) + 2);
    }
    const auto& steps = script->steps();
    EXPECT_EQ(steps[1].input.entries().size(), 2u) << "a key goes down, and up a frame later";
    EXPECT_EQ(steps[1].input.lastFrame(), 1);
    // Over 4 frames the press is at frame 0, the moves are at 1 to 4 and the release is at 5, so
    // the last frame is the "frames" value plus one.
    EXPECT_EQ(steps[2].input.lastFrame(), 5) << "down, four moves, up";
    EXPECT_EQ(steps[3].input.lastFrame(), 3);
    EXPECT_EQ(steps[5].timeout, 2.0);
    // A wait without its own "timeout" is left unset, not filled with the script's 4 seconds.
    // Whoever plays the step can then tell a chosen time-out from the default, which the script
    // holds separately.
    EXPECT_FALSE(steps[6].timeout.has_value());
    // The optional "active" member has three outcomes: left out, the object only has to exist;
    // true, it must be active; false, it must be gone or inactive.
    EXPECT_EQ(steps[6].presence, Presence::Exists);
    EXPECT_EQ(steps[7].presence, Presence::Active);
    EXPECT_EQ(steps[8].presence, Presence::GoneOrInactive);
    // Steps 10 and 11 are both ExpectText, and this flag is what separates a partial match from a
    // match of the whole text.
    EXPECT_TRUE(steps[11].contains);
    EXPECT_EQ(steps[12].level, Engine::LogLevel::Warning);
}

// The short form has no place for a "timeout", so the class constant applies.
TEST(PlayScript, ABareListOfStepsIsAScriptWithTheDefaultTimeout) {
    std::string error;
    auto script = PlayScript::Parse(R"([{"step": "wait", "frames": 1}])", "bare.json", error);
    ASSERT_TRUE(script) << error;
    EXPECT_DOUBLE_EQ(script->defaultTimeout(), PlayScript::kDefaultTimeoutSeconds);
    EXPECT_FALSE(script->HasScreenshot());
}

// Every bad script is one line naming the source, the line and (for a step) its number.
TEST(PlayScript, BadScriptsAreOneLineWithFileLineAndStep) {
    // The error is the whole expected message, compared for equality, so a change of wording in
    // the parser has to be made here too.
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\"steps\": [\n  {\"step\": \"tap\", \"path\": \"X\"},\n  {\"step\": \"wait\" \"frames\": 3}\n]}",
         "s.json:3: not valid JSON: syntax error while parsing object - unexpected string literal; expected "
         "'}'"},
        {"[\n  {\"step\": \"tap\", \"path\": \"X\"}\n",
         "s.json:3: not valid JSON: syntax error while parsing array - "
         "unexpected end of input; expected ']'"},
        {"",
         "s.json:1: not valid JSON: syntax error while parsing value - unexpected end of input; expected "
         "'[', "
         "'{', or a literal"},
        {"[\n  {\"step\": \"tap\", \"path\": \"X\"},\n\n  {\"step\": \"wiat\", \"frames\": 3}\n]",
         "s.json:4: step 2: unknown step kind \"wiat\" (known: tap, type, key, drag, input, wait, expect, "
         "screenshot)"},
        {"[{\"step\": \"tap\"}]", "s.json:1: step 1: needs a \"path\""},
        {"[{\"step\": \"tap\", \"path\": 3}]", "s.json:1: step 1: \"path\" must be a string"},
        {"[{\"step\": \"tap\", \"pth\": \"X\"}]", "s.json:1: step 1: unknown member \"pth\""},
        {"[{\"path\": \"X\"}]", "s.json:1: step 1: needs a \"step\" naming its kind"},
        {"[3]", "s.json:1: step 1: a step is an object with a \"step\" member"},
        {"[{\"step\": \"key\", \"key\": \"Hyper\"}]", "s.json:1: step 1: \"Hyper\" names no known key"},
        {"[{\"step\": \"drag\", \"from\": [1], \"to\": [2, 3]}]",
         "s.json:1: step 1: \"from\" must be a screen point [x, y]"},
        {"[{\"step\": \"drag\", \"from\": [1, 2], \"to\": [2, 3], \"frames\": 0}]",
         "s.json:1: step 1: \"frames\" must be a whole number of at least 1"},
        {"[{\"step\": \"input\", \"events\": [{\"frame\": 0, \"type\": \"wobble\"}]}]",
         "s.json:1: step 1: event 0 has an unknown type 'wobble'"},
        {"[{\"step\": \"wait\"}]",
         "s.json:1: step 1: needs exactly one of \"frames\", \"seconds\", \"object\", \"signal\""},
        {"[{\"step\": \"wait\", \"frames\": 2, \"seconds\": 1}]",
         "s.json:1: step 1: needs exactly one of \"frames\", \"seconds\", \"object\", \"signal\""},
        {"[{\"step\": \"wait\", \"frames\": 2, \"timeout\": 1}]",
         "s.json:1: step 1: unknown member \"timeout\""},
        {"[{\"step\": \"wait\", \"seconds\": -1}]",
         "s.json:1: step 1: \"seconds\" must be a non-negative number"},
        {"[{\"step\": \"wait\", \"signal\": \"X\", \"timeout\": 0}]",
         "s.json:1: step 1: \"timeout\" must be a positive number"},
        {"[{\"step\": \"wait\", \"object\": \"X\", \"active\": 1}]",
         "s.json:1: step 1: \"active\" must be true or false"},
        {"[{\"step\": \"expect\", \"path\": \"X\"}]",
         "s.json:1: step 1: needs \"log\", or a \"path\" with one of \"text\" and \"contains\""},
        {"[{\"step\": \"expect\", \"log\": \"X\", \"level\": \"loud\"}]",
         "s.json:1: step 1: \"level\" must be info, warning or error"},
        {"[{\"step\": \"screenshot\", \"file\": \"\"}]", "s.json:1: step 1: \"file\" must not be empty"},
        {"{\"steps\": []}",
         "s.json:1: a script is a list of steps, or an object with \"steps\" (at least one)"},
        {"{\"step\": \"tap\"}",
         "s.json:1: unknown member \"step\" (a script has \"steps\", \"timeout\", \"note\")"},
        {"{\"timeout\": \"long\", \"steps\": []}",
         "s.json:1: \"timeout\" must be a positive number of seconds"},
        {"\"tap\"", "s.json:1: a script is a list of steps, or an object with \"steps\" (at least one)"},
    };
    // Each case starts with a fresh error string, so a message left by an earlier case cannot make
    // a later one pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(PlayScript::Parse(c.text, "s.json", error));
        EXPECT_EQ(error, c.error);
    }
}

// The text is full of traps for a scan that looks for steps by their brackets: a note holding
// "[{", an events list with an object of its own, and a path with escaped quotes and braces. Two
// steps also share the last line of the list.
TEST(PlayScript, StepLinesFollowTheStepsArrayNotTheObjectsInsideIt) {
    const char* text =
        "{\n  \"note\": \"[{ not a step }]\",\n  \"steps\": [\n    {\"step\": \"input\", \"events\": [\n"
        "      {\"frame\": 0, \"type\": \"key\", \"key\": \"A\"}\n    ]},\n\n"
        "    {\"step\": \"tap\", \"path\": \"a \\\"quoted\\\" {name}\"}, {\"step\": \"nope\"}\n  ]\n}";
    std::string error;
    EXPECT_FALSE(PlayScript::Parse(text, "s.json", error));
    EXPECT_EQ(error.substr(0, 17), "s.json:8: step 3:");
}

// A long script's steps keep their own lines (they are counted in one pass, not from the start
// for each step), and the last step of many still names its line when it is bad.
TEST(PlayScript, TheStepsOfALongScriptKeepTheirLines) {
    constexpr int kSteps = 20000;
    std::string text = "[\n";
    for (int i = 0; i < kSteps - 1; ++i) text += "  {\"step\": \"wait\", \"frames\": 1},\n\n";
    text += "  {\"step\": \"nope\"}\n]";
    std::string error;
    EXPECT_FALSE(PlayScript::Parse(text, "long.json", error));
    EXPECT_TRUE(error.starts_with(fmt::format("long.json:{}: step {}:", 2 * kSteps, kSteps))) << error;

    // Turns the bad last step into a valid wait without moving it, so the same line can be checked
    // on a script that parses. The 6 is the length of "nope" with its two quotes.
    text.replace(text.rfind("\"nope\""), 6, "\"wait\", \"frames\": 2");
    auto script = PlayScript::Parse(text, "long.json", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), static_cast<size_t>(kSteps));
    EXPECT_EQ(script->steps()[1].line, 4);
    EXPECT_EQ(script->steps().back().line, 2 * kSteps);
}

// A game adds step kinds by passing a map from the kind's name to a reader. The reader gets the
// step's JSON and returns a description and an action, or nothing and an error.
TEST(PlayScript, GameStepKindsReadTheirOwnMembers) {
    int runs = 0;
    Engine::CustomStepKinds kinds{
        {"showScreen",
         [&](const nlohmann::json& step, std::string& error) -> std::optional<Engine::CustomScriptStep> {
             // The reader words only its own complaint. The parser puts the source, line and step
             // number in front, as the "s.json:2: step 1:" checked further down shows.
             if (!step.contains("screen")) {
                 error = "needs a \"screen\"";
                 return std::nullopt;
             }
             // The action is stored in the step and runs later, so what it captures by reference
             // has to outlive the script. Here "runs" is declared before the script and so is
             // destroyed after it.
             return Engine::CustomScriptStep{"showScreen " + step["screen"].get<std::string>(), [&] {
                                                 ++runs;
                                                 return std::string();
                                             }};
         }}};
    std::string error;
    auto script = PlayScript::Parse(R"([{"step": "showScreen", "screen": "Menu"}])", "s.json", error, kinds);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps()[0].kind, Kind::Custom);
    EXPECT_EQ(script->steps()[0].description, "showScreen Menu");
    EXPECT_EQ(script->steps()[0].custom.run(), "");
    // A count of exactly 1 after one call also proves that parsing did not run the action.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(PlayScript::Parse("[\n{\"step\": \"showScreen\"}]", "s.json", error, kinds));
    EXPECT_EQ(error, "s.json:2: step 1: needs a \"screen\"");
    // The list of known kinds in the message ends with the names from the map, so a typing mistake
    // in a game's script shows the game's own kinds too.
    EXPECT_FALSE(PlayScript::Parse("[{\"step\": \"fly\"}]", "s.json", error, kinds));
    EXPECT_EQ(
        error,
        "s.json:1: step 1: unknown step kind \"fly\" (known: tap, type, key, drag, input, wait, expect, "
        "screenshot, showScreen)");
}

// Errors from Load begin with the path as it was given. A file that cannot be opened as a script
// has no line to name, while a fault in its content gets one.
TEST(PlayScript, LoadsOnlyRegularFiles) {
    Engine::Testing::TempDirectory dir;
    Engine::Testing::WriteFile(dir / "ok.json", R"([{"step": "wait", "frames": 1}])");
    std::string error;
    EXPECT_TRUE(PlayScript::Load(dir / "ok.json", error)) << error;
    EXPECT_FALSE(PlayScript::Load(dir.path(), error));
    EXPECT_EQ(error, dir.path().string() + ": not a regular file");
    EXPECT_FALSE(PlayScript::Load(dir / "missing.json", error));
    EXPECT_EQ(error, (dir / "missing.json").string() + ": no such file");
    Engine::Testing::WriteFile(dir / "bad.json", "[\n\n  {\"step\": 1}\n]");
    EXPECT_FALSE(PlayScript::Load(dir / "bad.json", error));
    EXPECT_EQ(error, (dir / "bad.json").string() + ":3: step 1: needs a \"step\" naming its kind");
}

}  // namespace

namespace {

// A repeat is written out at parse time: its steps over and over, each naming its round, all on
// the repeat's line; a bad inner step or an empty repeat is one error naming the repeat.
TEST(PlayScript, ARepeatWritesItsStepsOutTimesOver) {
    const char* text = R"({"steps": [
  {"step": "wait", "frames": 1},
  {"step": "repeat", "times": 3, "note": "one pull a turn", "steps": [
    {"step": "drag", "from": [1, 2], "to": [3, 4], "frames": 2},
    {"step": "wait", "seconds": 3}]},
  {"step": "wait", "object": "Win", "active": true}
]})";
    std::string error;
    auto script = PlayScript::Parse(text, "r.json", error);
    ASSERT_TRUE(script) << error;
    // One wait, three rounds of two steps and a last wait make 1 + 3 * 2 + 1 = 8. The rounds fill
    // indexes 1 to 6, so index 6 is the second step of round 3 and index 7 is the step after the
    // repeat.
    ASSERT_EQ(script->steps().size(), 8u);
    EXPECT_EQ(script->steps()[1].kind, Kind::Drag);
    EXPECT_EQ(script->steps()[1].description, "drag 1,2 to 3,4 over 2 frames (round 1 of 3)");
    EXPECT_EQ(script->steps()[6].description, "wait 3 s (round 3 of 3)");
    EXPECT_EQ(script->steps()[6].line, 3);
    EXPECT_EQ(script->steps()[7].kind, Kind::WaitObject);

    // The cap applies to the steps written out, so 200000 rounds of a single step go past 100000
    // and are refused. For a repeat inside a repeat the nesting is reported, not the inner one's
    // empty list.
    const struct {
        const char* step;
        const char* error;
    } bad[] = {
        {R"({"step": "repeat", "times": 0, "steps": [{"step": "wait", "frames": 1}]})",
         "r.json:1: step 1: a repeat needs \"times\", a whole number of at least 1"},
        {R"({"step": "repeat", "times": 2, "steps": []})",
         "r.json:1: step 1: a repeat needs \"steps\", a list of at least one step"},
        {R"({"step": "repeat", "times": 2, "steps": [{"step": "fly"}]})",
         "r.json:1: step 1: repeated step 1: unknown step kind \"fly\""},
        {R"({"step": "repeat", "times": 2, "steps": [{"step": "repeat", "times": 1, "steps": []}]})",
         "r.json:1: step 1: repeated step 1: a repeat cannot hold another"},
        {R"({"step": "repeat", "times": 200000, "steps": [{"step": "wait", "frames": 1}]})",
         "r.json:1: step 1: a repeat may write out at most 100000 steps"},
        {R"({"step": "repeat", "count": 2, "steps": [{"step": "wait", "frames": 1}]})",
         "r.json:1: step 1: unknown member \"count\""},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.step);
        std::string why;
        EXPECT_FALSE(PlayScript::Parse(std::string("[") + c.step + "]", "r.json", why));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The tail is left open because some messages go on, such as the one for an
        // unknown kind with its list of known kinds.
        EXPECT_EQ(why.rfind(c.error, 0), 0u) << why;
    }
}

}  // namespace

namespace {

// A repeat with "until" stays one step holding its round's steps and the condition, read as a
// wait for an object or a signal; a condition of another form is one error naming the repeat.
TEST(PlayScript, ARepeatUntilIsOneStepWithItsRoundAndCondition) {
    const char* text = R"({"steps": [
  {"step": "repeat", "times": 12, "until": {"signal": "LevelWin"}, "steps": [
    {"step": "drag", "from": [1, 2], "to": [3, 4], "frames": 2},
    {"step": "wait", "signal": "TurnBegin"}]},
  {"step": "repeat", "times": 2, "until": {"object": "Win", "active": false}, "steps": [{"step": "wait", "frames": 1}]}
]})";
    std::string error;
    auto script = PlayScript::Parse(text, "u.json", error);
    ASSERT_TRUE(script) << error;
    // The repeats are not written out: 12 rounds of two steps still count as one step, since the
    // number of rounds depends on when the condition is met during play.
    ASSERT_EQ(script->steps().size(), 2u);
    const auto& repeat = script->steps()[0];
    EXPECT_EQ(repeat.kind, Kind::Repeat);
    EXPECT_EQ(repeat.description, "repeat until signal LevelWin fires (12 rounds at most)");
    // For a repeat, "frames" holds the most rounds it may run, taken from "times", and not a
    // number of frames.
    EXPECT_EQ(repeat.frames, 12);
    EXPECT_EQ(repeat.line, 2);
    ASSERT_EQ(repeat.body.size(), 2u);
    // The round's steps are kept once, so their descriptions have no "(round 1 of 3)" ending as
    // written-out steps do.
    EXPECT_EQ(repeat.body[0].description, "drag 1,2 to 3,4 over 2 frames");
    ASSERT_TRUE(repeat.until);
    // The condition is itself a step of a wait kind, with the signal's name in its text.
    EXPECT_EQ(repeat.until->kind, Kind::WaitSignal);
    EXPECT_EQ(repeat.until->text, "LevelWin");
    EXPECT_EQ(script->steps()[1].description, "repeat until Win is gone or inactive (2 rounds at most)");

    // The condition takes less than a wait step does: seconds are refused, and so is a "timeout"
    // beside the signal. An object together with a signal gets the wording used for wait steps,
    // and a nested repeat is refused here as it is in a repeat without "until".
    const struct {
        const char* step;
        const char* error;
    } bad[] = {
        {R"({"step": "repeat", "times": 2, "until": {"seconds": 3}, "steps": [{"step": "wait", "frames": 1}]})",
         "u.json:1: step 1: a repeat's \"until\" is {\"object\": ..., \"active\": ...} or {\"signal\": ...}"},
        {R"({"step": "repeat", "times": 2, "until": {"signal": "A", "timeout": 3}, "steps": [{"step": "wait", "frames": 1}]})",
         "u.json:1: step 1: a repeat's \"until\""},
        {R"({"step": "repeat", "times": 2, "until": {"object": "A", "signal": "B"}, "steps": [{"step": "wait", "frames": 1}]})",
         "u.json:1: step 1: needs exactly one of"},
        {R"({"step": "repeat", "times": 2, "until": {"signal": "A"}, "steps": [{"step": "repeat", "times": 1, "steps": []}]})",
         "u.json:1: step 1: repeated step 1: a repeat cannot hold another"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.step);
        std::string why;
        EXPECT_FALSE(PlayScript::Parse(std::string("[") + c.step + "]", "u.json", why));
        EXPECT_EQ(why.rfind(c.error, 0), 0u) << why;
    }
}

// An include stands for the other script's steps, found from the including script's folder; its
// waits keep that script's default time-out. Errors name the include and the included file.
TEST(PlayScript, AnIncludeStandsForAnotherScriptsSteps) {
    Engine::Testing::TempDirectory dir;
    std::filesystem::create_directories(dir / "parts");
    // The three steps cover the ways a time-out can be set in an included script: none given, one
    // of its own, and none given inside the body of a repeat.
    Engine::Testing::WriteFile(dir / "parts" / "start.json", R"({"timeout": 4, "steps": [
  {"step": "wait", "object": "Menu"},
  {"step": "wait", "object": "Play", "timeout": 2},
  {"step": "repeat", "times": 2, "until": {"signal": "Won"}, "steps": [{"step": "wait", "signal": "Turn"}]}
]})");
    // This script includes itself by its bare name. That name is found only if an include is
    // resolved from the folder of the file it stands in, here "parts", and not from the folder of
    // the script loaded first.
    Engine::Testing::WriteFile(dir / "parts" / "loop.json", R"([{"step": "include", "file": "loop.json"}])");
    Engine::Testing::WriteFile(dir / "whole.json", R"({"timeout": 9, "steps": [
  {"step": "include", "file": "parts/start.json", "note": "the first part"},
  {"step": "wait", "object": "Win"}
]})");
    std::string error;
    auto script = PlayScript::Load(dir / "whole.json", error);
    ASSERT_TRUE(script) << error;
    // The include leaves no step of its own: three steps from start.json and one from whole.json
    // make four.
    ASSERT_EQ(script->steps().size(), 4u);
    EXPECT_EQ(script->steps()[0].description, "wait for Menu");
    // The included script's 4 seconds are written into its waits, because once merged they would
    // otherwise fall under the 9 seconds of the including script. A wait with its own 2 keeps it,
    // and the waits inside a repeat's body are filled in as well.
    EXPECT_EQ(script->steps()[0].timeout, 4.0);
    EXPECT_EQ(script->steps()[1].timeout, 2.0);
    EXPECT_EQ(script->steps()[2].body[0].timeout, 4.0);
    EXPECT_EQ(script->steps()[3].description, "wait for Win");
    EXPECT_FALSE(script->steps()[3].timeout) << "the including script's own steps keep its default";
    EXPECT_EQ(script->defaultTimeout(), 9.0);

    // The errors hold paths in the temporary folder, known only at run time, so they are strings
    // built here and not literals. For loop.json the expected text stops after the second include,
    // as the message goes on through further levels.
    const struct {
        const char* text;
        std::string error;
    } bad[] = {
        {R"([{"step": "include", "file": "parts/missing.json"}])",
         "x.json:1: step 1: in the included script: " + (dir / "parts" / "missing.json").string() +
             ": no such file"},
        {R"([{"step": "include", "file": "parts/loop.json"}])",
         "x.json:1: step 1: in the included script: " + (dir / "parts" / "loop.json").string() +
             ":1: step 1: in the included script: "},
        {R"([{"step": "include"}])",
         "x.json:1: step 1: an include needs \"file\", a script's path from this script's folder"},
        {R"([{"step": "include", "file": "parts/start.json", "times": 2}])",
         "x.json:1: step 1: unknown member \"times\" (an include has \"file\")"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        // The script is written into the folder that holds "parts", since its include paths start
        // from there. Each case overwrites the file of the one before.
        Engine::Testing::WriteFile(dir / "x.json", c.text);
        std::string why;
        EXPECT_FALSE(PlayScript::Load(dir / "x.json", why));
        // Joining the folder and the expected text gives the full path of x.json with the rest of
        // the message behind it, which is how Load begins its errors.
        EXPECT_EQ(why.rfind((dir / c.error).string(), 0), 0u) << why;
    }
    // A script that includes itself ends at the nesting limit.
    std::string why;
    EXPECT_FALSE(PlayScript::Load(dir / "parts" / "loop.json", why));
    // Each level of include adds its own prefix, so the reason is looked for anywhere in the
    // message.
    EXPECT_NE(why.find("includes nest more than 8 scripts deep"), std::string::npos) << why;
}

}  // namespace
