/*
 * Turns the JSON text of a play script into a flat list of PlayScriptStep values, or into one
 * error text that names the place. Load reads a file and hands it to Parse, which checks the outer
 * form, works out the line of each step and then reads the steps in order. Plain steps go through
 * ReadStep, with StepReader checking their members; repeats go through ReadRepeat, and includes
 * lead back to Load one level deeper. The first problem ends the whole parse.
 */
#include "engine/app/play_script.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/input/key_code.h"

namespace Engine {
namespace {

using nlohmann::json;

// The line of a byte offset, counting from 1.
int LineAt(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The lines of ascending byte offsets, in one pass over the text: a long script's steps would
// otherwise each count from the start.
std::vector<int> LinesAt(std::string_view text, const std::vector<size_t>& offsets) {
    std::vector<int> lines;
    lines.reserve(offsets.size());
    size_t at = 0;
    int line = 1;
    for (size_t offset : offsets) {
        offset = std::min(offset, text.size());
        for (; at < offset; ++at)
            if (text[at] == '\n') ++line;
        lines.push_back(line);
    }
    return lines;
}

// Where each step's value begins in the text, found by walking the (already valid) JSON: the
// parsed document keeps no positions, and a script's author wants the line of a bad step.
std::vector<size_t> StepOffsets(std::string_view text, bool bareArray) {
    // Tracks the open brackets on a stack, one Container each, and notes where the elements of the
    // one steps array begin. With bareArray the outermost array holds the steps; otherwise it is
    // the "steps" member of the outer object. The text must have been parsed before, since nothing
    // here checks the syntax.
    struct Container {
        char kind;           // '{' or '['
        bool steps = false;  // the array of steps
        bool expectValue = true;
        std::string key;  // an object's member whose value comes next
    };
    std::vector<Container> stack;
    std::vector<size_t> offsets;
    std::string lastString;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        // The first character of an element is noted before the bracket handling below pushes
        // anything, so a step's own opening brace is what gets recorded. Clearing expectValue
        // keeps the rest of that element from counting until the next comma. A closing bracket is
        // left out so that an empty array gives no offset.
        if (!stack.empty() && stack.back().kind == '[' && stack.back().steps && stack.back().expectValue &&
            c != ']' && c != ',') {
            offsets.push_back(i);
            stack.back().expectValue = false;
        }
        // Strings are skipped whole, so brackets, commas and colons in them do not disturb the
        // stack. A backslash skips the character after it, which keeps an escaped quote from
        // ending the string. The loop stops on the closing quote, and the outer loop steps past
        // it.
        if (c == '"') {
            lastString.clear();
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\')
                    ++i;
                else
                    lastString += text[i];
            }
        } else if (c == ':') {
            // A string proves to be a member name once a colon follows it, so the key is taken
            // here and not where the string ends.
            if (!stack.empty()) stack.back().key = lastString;
        } else if (c == ',') {
            if (!stack.empty()) stack.back().expectValue = true;
        } else if (c == '{' || c == '[') {
            // The depth test matters because a repeat has a "steps" member too. That one sits
            // deeper than the outer object, so its elements are not counted as steps of the
            // script.
            const bool steps = c == '[' && (bareArray ? stack.empty()
                                                      : stack.size() == 1 && stack.back().kind == '{' &&
                                                            stack.back().key == "steps");
            stack.push_back({c, steps, true, {}});
        } else if (c == '}' || c == ']') {
            if (!stack.empty()) stack.pop_back();
        }
    }
    return offsets;
}

// nlohmann's message without its "[json.exception...] parse error at line 1, column 2: " head.
std::string ParseErrorText(const std::string& what) {
    const size_t head = what.find("parse error");
    const size_t colon = head == std::string::npos ? std::string::npos : what.find(": ", head);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Builds the list for the unknown-kind message. The built-in names are written by hand, so a kind
// added to ReadStep has to be added here as well.
std::string KindNames(const CustomStepKinds& custom) {
    std::string names = "tap, type, key, drag, input, wait, expect, screenshot";
    for (const auto& [name, reader] : custom) names += ", " + name;
    return names;
}

// Reads one step's members; false with `error` set (without the source and step prefix).
class StepReader {
public:
    // Holds references, so the item, the step and the error text must outlive the reader. The
    // checks return true to go on, and callers chain them with || so that the first failure stops
    // the rest and its message stays.
    StepReader(const json& item, PlayScriptStep& step, std::string& error)
        : item_(item), step_(step), error_(error) {}

    // Refuses a member outside the given list, so a misspelt name is reported instead of ignored.
    // "step" and "note" are accepted for any kind.
    bool Allow(std::initializer_list<const char*> members) {
        std::set<std::string, std::less<>> known{"step", "note"};
        for (const char* m : members) known.insert(m);
        for (const auto& [key, value] : item_.items())
            if (!known.contains(key)) return Fail(fmt::format("unknown member \"{}\"", key));
        return true;
    }
    bool Has(const char* key) const { return item_.contains(key); }
    // An optional string may be missing, which leaves `out` untouched, and may also be empty. A
    // required one may be neither.
    bool String(const char* key, std::string& out, bool required = true) {
        if (!item_.contains(key)) return !required || Fail(fmt::format("needs a \"{}\"", key));
        if (!item_[key].is_string()) return Fail(fmt::format("\"{}\" must be a string", key));
        out = item_[key].get<std::string>();
        if (required && out.empty()) return Fail(fmt::format("\"{}\" must not be empty", key));
        return true;
    }
    // A missing member keeps the caller's default. The JSON value 10.0 is refused, because the
    // parser stores it as a floating-point number.
    bool Integer(const char* key, int64_t& out, int64_t minimum) {
        if (!item_.contains(key)) return true;
        if (!item_[key].is_number_integer() || item_[key].get<int64_t>() < minimum)
            return Fail(fmt::format("\"{}\" must be a whole number of at least {}", key, minimum));
        out = item_[key].get<int64_t>();
        return true;
    }
    // Zero passes unless `positive` is set: "seconds" may be 0, but a "timeout" may not.
    bool Number(const char* key, double& out, bool positive) {
        if (!item_.contains(key)) return true;
        const json& v = item_[key];
        if (!v.is_number() || v.get<double>() < 0.0 || (positive && v.get<double>() <= 0.0))
            return Fail(
                fmt::format("\"{}\" must be a {} number", key, positive ? "positive" : "non-negative"));
        out = v.get<double>();
        return true;
    }
    // Unlike the number checks, this one treats a missing member as an error, so both ends of a
    // drag have to be given.
    bool Point(const char* key, Vector2& out) {
        if (!item_.contains(key)) return Fail(fmt::format("needs a \"{}\"", key));
        const json& v = item_[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return Fail(fmt::format("\"{}\" must be a screen point [x, y]", key));
        out = Vector2(v[0].get<float>(), v[1].get<float>());
        return true;
    }
    // Without the member, step_.timeout stays unset. Parse relies on that to tell which included
    // steps still need a default.
    bool Timeout() {
        double t = 0.0;
        if (!Has("timeout")) return true;
        if (!Number("timeout", t, true)) return false;
        step_.timeout = t;
        return true;
    }
    // Returns false so that a check can set the message and leave in one statement.
    bool Fail(std::string problem) {
        error_ = std::move(problem);
        return false;
    }

private:
    const json& item_;
    PlayScriptStep& step_;
    std::string& error_;
};

bool ReadWait(const json& item, PlayScriptStep& step, StepReader& r) {
    // Counts how many of the four forms are present. An empty wait gives 0 and one with both
    // "frames" and "seconds" gives 2; both are refused, so the branches below need no order of
    // preference.
    const int forms = int(item.contains("frames")) + int(item.contains("seconds")) +
                      int(item.contains("object")) + int(item.contains("signal"));
    if (forms != 1) return r.Fail("needs exactly one of \"frames\", \"seconds\", \"object\", \"signal\"");
    if (item.contains("frames")) {
        step.kind = PlayScriptStep::Kind::WaitFrames;
        // A wait of 0 frames is valid. "timeout" is not in the list, so a frame wait that has one
        // is refused.
        if (!r.Allow({"frames"}) || !r.Integer("frames", step.frames, 0)) return false;
        step.description = fmt::format("wait {} frame{}", step.frames, step.frames == 1 ? "" : "s");
        return true;
    }
    if (item.contains("seconds")) {
        step.kind = PlayScriptStep::Kind::WaitSeconds;
        if (!r.Allow({"seconds", "timeout"}) || !r.Number("seconds", step.seconds, false) || !r.Timeout())
            return false;
        step.description = fmt::format("wait {:g} s", step.seconds);
        return true;
    }
    if (item.contains("object")) {
        step.kind = PlayScriptStep::Kind::WaitObject;
        if (!r.Allow({"object", "active", "timeout"}) || !r.String("object", step.path) || !r.Timeout())
            return false;
        // The member has three outcomes: true, false, and missing, which leaves the presence at
        // its initial value.
        if (item.contains("active")) {
            if (!item["active"].is_boolean()) return r.Fail("\"active\" must be true or false");
            step.presence = item["active"].get<bool>() ? PlayScriptStep::Presence::Active
                                                       : PlayScriptStep::Presence::GoneOrInactive;
        }
        // Indexed by the number of the Presence value, so the order of the texts has to follow
        // that enum.
        static constexpr const char* kHow[] = {"", " to be active", " to be gone or inactive"};
        step.description = fmt::format("wait for {}{}", step.path, kHow[static_cast<int>(step.presence)]);
        return true;
    }
    step.kind = PlayScriptStep::Kind::WaitSignal;
    if (!r.Allow({"signal", "timeout"}) || !r.String("signal", step.text) || !r.Timeout()) return false;
    step.description = "wait for signal " + step.text;
    return true;
}

bool ReadExpectPref(const json& item, PlayScriptStep& step, StepReader& r) {
    step.kind = PlayScriptStep::Kind::ExpectPref;
    if (!r.Allow({"pref", "value"}) || !r.String("pref", step.path)) return false;
    // A missing value and a null value differ: the first is a mistake in the script, the second
    // expects that there is no entry.
    if (!item.contains("value")) return r.Fail("needs a \"value\": a number, a string, or null for no entry");
    const json& value = item["value"];
    using K = PlayScriptStep::PrefKind;
    if (value.is_null()) {
        step.prefKind = K::Absent;
        step.description = fmt::format("expect no preference {}", step.path);
        return true;
    }
    // Must come before the general number test, which is true for whole numbers as well. As it
    // stands, 1 expects an int preference and 1.0 a float one.
    if (value.is_number_integer()) {
        const int64_t n = value.get<int64_t>();
        // A value such as 3000000000 is refused here, since an int preference could not hold it
        // and the step could not succeed.
        if (n < INT32_MIN || n > INT32_MAX) return r.Fail("\"value\" is beyond the preferences' int range");
        step.prefKind = K::Int;
        step.number = static_cast<double>(n);
        step.description = fmt::format("expect preference {} = {}", step.path, n);
        return true;
    }
    if (value.is_number()) {
        step.prefKind = K::Float;
        step.number = value.get<double>();
        step.description = fmt::format("expect preference {} = {:g}", step.path, step.number);
        return true;
    }
    if (value.is_string()) {
        step.prefKind = K::String;
        step.text = value.get<std::string>();
        step.description = fmt::format("expect preference {} = \"{}\"", step.path, step.text);
        return true;
    }
    return r.Fail("\"value\" must be a number, a string, or null for no entry");
}

// Chooses the form by the members present: "pref" first, then "log", and a text check if neither
// is there. The Allow call of the chosen form then refuses members of the others.
bool ReadExpect(const json& item, PlayScriptStep& step, StepReader& r) {
    if (item.contains("pref")) return ReadExpectPref(item, step, r);
    if (item.contains("log")) {
        step.kind = PlayScriptStep::Kind::ExpectLog;
        std::string level;
        if (!r.Allow({"log", "level"}) || !r.String("log", step.text) || !r.String("level", level, false))
            return false;
        // A level that is missing or empty leaves step.level as it was.
        if (!level.empty()) {
            LogLevel parsed;
            if (!Log::ParseLevel(level, parsed)) return r.Fail("\"level\" must be info, warning or error");
            step.level = parsed;
        }
        step.description = fmt::format("expect a log line containing \"{}\"", step.text);
        return true;
    }
    step.kind = PlayScriptStep::Kind::ExpectText;
    if (!r.Allow({"path", "text", "contains"}) || !r.String("path", step.path)) return false;
    // The two are equal when both or neither are present, so this one test catches both mistakes.
    if (item.contains("text") == item.contains("contains"))
        return r.Fail("needs \"log\", or a \"path\" with one of \"text\" and \"contains\"");
    step.contains = item.contains("contains");
    // Passing false lets the expected text be empty, so a script can check that a field is blank.
    if (!r.String(step.contains ? "contains" : "text", step.text, false)) return false;
    step.description =
        fmt::format("expect {} text {}\"{}\"", step.path, step.contains ? "containing " : "", step.text);
    return true;
}

bool ReadInput(const json& item, PlayScriptStep& step, StepReader& r) {
    if (!r.Allow({"events"})) return false;
    if (!item.contains("events") || !item["events"].is_array() || item["events"].empty())
        return r.Fail("needs \"events\": a list of input events");
    // InputScript::Parse takes text, so the list is written out as JSON again before it goes in.
    std::string why;
    auto events = InputScript::Parse(item["events"].dump(), why);
    if (!events) return r.Fail(why);
    step.input = std::move(*events);
    step.description = fmt::format("input of {} event{}", step.input.entries().size(),
                                   step.input.entries().size() == 1 ? "" : "s");
    return true;
}

// Fills one step from its object; false with `error` set.
bool ReadStep(const json& item, PlayScriptStep& step, const CustomStepKinds& custom, std::string& error) {
    // These two checks come before the reader is built because its members look things up by name
    // in an object.
    if (!item.is_object()) {
        error = "a step is an object with a \"step\" member";
        return false;
    }
    if (!item.contains("step") || !item["step"].is_string()) {
        error = "needs a \"step\" naming its kind";
        return false;
    }
    const std::string kind = item["step"].get<std::string>();
    StepReader r(item, step, error);
    if (kind == "tap") {
        step.kind = PlayScriptStep::Kind::Tap;
        if (!r.Allow({"path"}) || !r.String("path", step.path)) return false;
        step.description = "tap " + step.path;
        return true;
    }
    if (kind == "type") {
        step.kind = PlayScriptStep::Kind::Type;
        // The text is read as optional because a required string may not be empty, and typing ""
        // is valid. The next check then insists that the member is present.
        if (!r.Allow({"path", "text"}) || !r.String("path", step.path) || !r.String("text", step.text, false))
            return false;
        if (!item.contains("text")) return r.Fail("needs a \"text\"");
        step.description = fmt::format("type \"{}\" into {}", step.text, step.path);
        return true;
    }
    if (kind == "key") {
        step.kind = PlayScriptStep::Kind::Key;
        std::string name;
        if (!r.Allow({"key"}) || !r.String("key", name)) return false;
        const KeyCode key = KeyCodeFromName(name);
        // KeyCode::None is the answer for a name that is not known, so no script can press a key
        // by that name.
        if (key == KeyCode::None) return r.Fail(fmt::format("\"{}\" names no known key", name));
        step.input.At(0).Key(key);
        step.description = "key " + name;
        return true;
    }
    if (kind == "drag") {
        step.kind = PlayScriptStep::Kind::Drag;
        Vector2 from, to;
        int64_t frames = 10;
        // With "frames" left out, the drag keeps the 10 set above. A value below 1 is refused.
        if (!r.Allow({"from", "to", "frames"}) || !r.Point("from", from) || !r.Point("to", to) ||
            !r.Integer("frames", frames, 1))
            return false;
        // The count is capped at 1 << 20 (1048576) before it is narrowed to int, so 5000000000
        // becomes 1048576 and does not wrap. The description still shows the number the script
        // gave.
        step.input.At(0).Drag(from, to, static_cast<int>(std::min<int64_t>(frames, 1 << 20)));
        step.description =
            fmt::format("drag {:g},{:g} to {:g},{:g} over {} frames", from.x, from.y, to.x, to.y, frames);
        return true;
    }
    if (kind == "input") {
        step.kind = PlayScriptStep::Kind::Input;
        return ReadInput(item, step, r);
    }
    if (kind == "wait") return ReadWait(item, step, r);
    if (kind == "expect") return ReadExpect(item, step, r);
    if (kind == "screenshot") {
        step.kind = PlayScriptStep::Kind::Screenshot;
        if (!r.Allow({"file"}) || !r.String("file", step.text)) return false;
        step.description = "screenshot " + step.text;
        return true;
    }
    // Custom kinds are looked up after the built-in ones, so a custom kind with the name "tap" is
    // not reached. The custom reader gets the whole item and checks its members itself, reporting
    // through `error`. If it gives no description, the kind's name is used.
    if (const auto it = custom.find(kind); it != custom.end()) {
        step.kind = PlayScriptStep::Kind::Custom;
        auto read = it->second(item, error);
        if (!read) return false;
        step.custom = std::move(*read);
        step.description = step.custom.description.empty() ? kind : step.custom.description;
        return true;
    }
    error = fmt::format("unknown step kind \"{}\" (known: {})", kind, KindNames(custom));
    return false;
}

// What ends a repeat, read as a wait for an object or a signal (without a timeout of its own:
// the rounds' steps have theirs).
bool ReadUntil(const json& until, PlayScriptStep& step, std::string& error) {
    // Refusing "timeout" here is needed because ReadWait would accept it.
    if (!until.is_object() || until.contains("step") || until.contains("timeout") ||
        (!until.contains("object") && !until.contains("signal"))) {
        error = "a repeat's \"until\" is {\"object\": ..., \"active\": ...} or {\"signal\": ...}";
        return false;
    }
    StepReader r(until, step, error);
    // ReadWait also refuses a condition with both "object" and "signal", through its count of the
    // forms.
    if (!ReadWait(until, step, r)) return false;
    using P = PlayScriptStep::Presence;
    // Replaces the text from ReadWait, which starts with "wait for" and would not fit after
    // "repeat until".
    step.description = step.kind == PlayScriptStep::Kind::WaitSignal ? "signal " + step.text + " fires"
                       : step.presence == P::Exists                  ? step.path + " exists"
                       : step.presence == P::Active                  ? step.path + " is active"
                                                                     : step.path + " is gone or inactive";
    return true;
}

// {"step": "repeat", "times": N, "steps": [...]}: the steps N times over (no repeat inside); with
// "until" one step that plays them round after round until its condition holds, N rounds at most.
bool ReadRepeat(const json& item, int line, const CustomStepKinds& custom, std::vector<PlayScriptStep>& out,
                std::string& error) {
    static constexpr int64_t kMaxRepeatedSteps = 100000;
    // Checked by hand and not through Allow, because a repeat is not read into a single step and
    // so has no StepReader.
    for (const auto& [key, value] : item.items())
        if (key != "step" && key != "times" && key != "steps" && key != "until" && key != "note") {
            error =
                fmt::format("unknown member \"{}\" (a repeat has \"times\", \"steps\" and \"until\")", key);
            return false;
        }
    if (!item.contains("times") || !item["times"].is_number_integer() || item["times"].get<int64_t>() < 1) {
        error = "a repeat needs \"times\", a whole number of at least 1";
        return false;
    }
    if (!item.contains("steps") || !item["steps"].is_array() || item["steps"].empty()) {
        error = "a repeat needs \"steps\", a list of at least one step";
        return false;
    }
    const int64_t times = item["times"].get<int64_t>();
    const json& inner = item["steps"];
    const bool until = item.contains("until");
    // Guards the size of the written-out list: 50000 rounds of 3 steps would be 150000 and are
    // refused. With "until" the body is stored once, so the number of rounds adds no steps.
    if (!until && times * static_cast<int64_t>(inner.size()) > kMaxRepeatedSteps) {
        error = fmt::format("a repeat may write out at most {} steps", kMaxRepeatedSteps);
        return false;
    }
    std::vector<PlayScriptStep> steps;
    for (size_t j = 0; j < inner.size(); ++j) {
        // Checked here so that the message says what is wrong; ReadStep would call "repeat" an
        // unknown kind.
        if (inner[j].is_object() && inner[j].contains("step") && inner[j]["step"] == "repeat") {
            error = fmt::format("repeated step {}: a repeat cannot hold another", j + 1);
            return false;
        }
        PlayScriptStep step;
        // Inner steps carry the line of the repeat, since StepOffsets records positions for the
        // outer steps alone. The message adds the step's number within the repeat.
        step.line = line;
        std::string problem;
        if (!ReadStep(inner[j], step, custom, problem)) {
            error = fmt::format("repeated step {}: {}", j + 1, problem);
            return false;
        }
        steps.push_back(std::move(step));
    }
    if (until) {
        PlayScriptStep repeat;
        repeat.kind = PlayScriptStep::Kind::Repeat;
        repeat.line = line;
        // For a repeat step, `frames` holds the highest number of rounds.
        repeat.frames = times;
        PlayScriptStep condition;
        std::string problem;
        if (!ReadUntil(item["until"], condition, problem)) {
            error = problem;
            return false;
        }
        repeat.description = fmt::format("repeat until {} ({} rounds at most)", condition.description, times);
        // The condition is itself a PlayScriptStep, which a step cannot contain by value. Being
        // shared and const, it is not duplicated when the repeat is copied.
        repeat.until = std::make_shared<const PlayScriptStep>(std::move(condition));
        repeat.body = std::move(steps);
        out.push_back(std::move(repeat));
        return true;
    }
    // The steps were checked once above and are copied per round. With a and b and 2 times, the
    // result is a, b, a, b, the first pair marked "round 1 of 2".
    for (int64_t round = 1; round <= times; ++round)
        for (const PlayScriptStep& step : steps) {
            PlayScriptStep copy = step;
            copy.description += fmt::format(" (round {} of {})", round, times);
            out.push_back(std::move(copy));
        }
    return true;
}

}  // namespace

std::optional<PlayScript> PlayScript::Parse(std::string_view text, std::string_view source,
                                            std::string& error, const CustomStepKinds& custom) {
    // The public entry starts at depth 0; includes pass a higher one through the overload below.
    return Parse(text, source, error, custom, 0);
}

std::optional<PlayScript> PlayScript::Parse(std::string_view text, std::string_view source,
                                            std::string& error, const CustomStepKinds& custom, int depth) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The parser counts bytes from 1, so one is taken off to get an offset. A 0 is left as it
        // is, because the subtraction would wrap around in the unsigned type.
        error = fmt::format("{}:{}: not valid JSON: {}", source, LineAt(text, e.byte == 0 ? 0 : e.byte - 1),
                            ParseErrorText(e.what()));
        return std::nullopt;
    }
    PlayScript script;
    // Points into `doc`, either at the whole document or at its "steps" member, and becomes null
    // if an object has none. The check further down treats null, a wrong type and an empty list
    // alike.
    const json* steps = &doc;
    if (doc.is_object()) {
        for (const auto& [key, value] : doc.items())
            if (key != "steps" && key != "timeout" && key != "note") {
                error =
                    fmt::format("{}:1: unknown member \"{}\" (a script has \"steps\", \"timeout\", \"note\")",
                                source, key);
                return std::nullopt;
            }
        if (doc.contains("timeout")) {
            if (!doc["timeout"].is_number() || doc["timeout"].get<double>() <= 0.0) {
                error = fmt::format("{}:1: \"timeout\" must be a positive number of seconds", source);
                return std::nullopt;
            }
            script.defaultTimeout_ = doc["timeout"].get<double>();
        }
        steps = doc.contains("steps") ? &doc["steps"] : nullptr;
    }
    if (!steps || !steps->is_array() || steps->empty()) {
        error = fmt::format("{}:1: a script is a list of steps, or an object with \"steps\" (at least one)",
                            source);
        return std::nullopt;
    }
    // The text has passed the parser by now, which StepOffsets depends on. The lines come out in
    // step order, so lines[i] belongs to step i.
    const std::vector<int> lines = LinesAt(text, StepOffsets(text, doc.is_array()));
    for (size_t i = 0; i < steps->size(); ++i) {
        PlayScriptStep step;
        step.line = i < lines.size() ? lines[i] : 0;
        std::string problem;
        // Puts the source, line and step number in front of `problem`. It reads the variables when
        // called, so `problem` must be filled first. A line of 0 means unknown and is left out.
        auto fail = [&] {
            error = step.line > 0 ? fmt::format("{}:{}: step {}: {}", source, step.line, i + 1, problem)
                                  : fmt::format("{}: step {}: {}", source, i + 1, problem);
        };
        const json& item = (*steps)[i];
        // Repeats and includes are handled before ReadStep because they can add several steps to
        // the list, or a step with a body.
        if (item.is_object() && item.contains("step") && item["step"] == "repeat") {
            // A repeat is written out at once: its steps, `times` times over, each naming its round.
            std::vector<PlayScriptStep> rounds;
            if (!ReadRepeat(item, step.line, custom, rounds, problem)) {
                fail();
                return std::nullopt;
            }
            for (PlayScriptStep& round : rounds) script.steps_.push_back(std::move(round));
            continue;
        }
        if (item.is_object() && item.contains("step") && item["step"] == "include") {
            // The other script's steps in its place, its default time-out kept by its waits.
            std::optional<PlayScript> included = Include(item, source, custom, depth, problem);
            if (!included) {
                fail();
                return std::nullopt;
            }
            // Steps that have their own time-out keep it. With nested includes the innermost
            // script's default is applied first, because its steps were filled before they were
            // passed outwards.
            for (PlayScriptStep& inner : included->steps_) {
                if (!inner.timeout) inner.timeout = included->defaultTimeout_;
                // The body of a repeat with "until" is not in the outer list, so its steps are
                // filled separately.
                for (PlayScriptStep& round : inner.body)
                    if (!round.timeout) round.timeout = included->defaultTimeout_;
                script.steps_.push_back(std::move(inner));
            }
            continue;
        }
        if (!ReadStep(item, step, custom, problem)) {
            fail();
            return std::nullopt;
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

// Returns the included script parsed in full, so its steps have been checked before any of them
// join the outer list. The custom kinds are passed on and work there as well.
std::optional<PlayScript> PlayScript::Include(const nlohmann::json& item, std::string_view source,
                                              const CustomStepKinds& custom, int depth, std::string& error) {
    for (const auto& [key, value] : item.items())
        if (key != "step" && key != "file" && key != "note") {
            error = fmt::format("unknown member \"{}\" (an include has \"file\")", key);
            return std::nullopt;
        }
    if (!item.contains("file") || !item["file"].is_string() || item["file"].get<std::string>().empty()) {
        error = "an include needs \"file\", a script's path from this script's folder";
        return std::nullopt;
    }
    // This limit is what ends a script that includes itself, since files already open are not
    // tracked and each level loads the file anew.
    if (depth + 1 > kMaxIncludeDepth) {
        error = fmt::format("includes nest more than {} scripts deep (does a script include itself?)",
                            kMaxIncludeDepth);
        return std::nullopt;
    }
    // The path is taken from the including script's folder: "common/b.json" in "scripts/a.json"
    // gives "scripts/common/b.json". An absolute path replaces the folder. This is why `source`
    // has to be a file path when a script has includes.
    const std::filesystem::path file =
        std::filesystem::path(source).parent_path() / item["file"].get<std::string>();
    std::string why;
    std::optional<PlayScript> included = Load(file, why, custom, depth + 1);
    // The inner message already has its own file and line, and the caller puts the outer ones in
    // front, so the text shows the whole chain of includes.
    if (!included) error = "in the included script: " + why;
    return included;
}

std::optional<PlayScript> PlayScript::Load(const std::filesystem::path& file, std::string& error,
                                           const CustomStepKinds& custom) {
    return Load(file, error, custom, 0);
}

std::optional<PlayScript> PlayScript::Load(const std::filesystem::path& file, std::string& error,
                                           const CustomStepKinds& custom, int depth) {
    std::error_code ec;
    // The overloads with an error code do not throw, so a path that cannot be examined ends in an
    // error text like the other failures.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = fmt::format("{}: {}", file.string(),
                            std::filesystem::exists(file, ec) ? "not a regular file" : "no such file");
        return std::nullopt;
    }
    // Binary mode keeps the bytes as they are in the file, line ends included.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file that exists but could not be opened: the stream is then in a failed state
    // without having reached its end. An empty file passes and is refused by Parse as invalid
    // JSON.
    if (!in.good() && !in.eof()) {
        error = fmt::format("{}: cannot be read", file.string());
        return std::nullopt;
    }
    return Parse(text, file.string(), error, custom, depth);
}

// Looks into the bodies of repeats one level down, which is enough because a repeat cannot hold
// another. Repeats without "until" are already written out in steps_.
bool PlayScript::HasScreenshot() const {
    const auto pictures = [](const PlayScriptStep& s) { return s.kind == PlayScriptStep::Kind::Screenshot; };
    return std::any_of(steps_.begin(), steps_.end(), [&](const PlayScriptStep& s) {
        return pictures(s) || std::any_of(s.body.begin(), s.body.end(), pictures);
    });
}

}  // namespace Engine
