/*
 * Keeps typed preferences in memory and stores them as one JSON document. Construction loads that
 * document, which is taken whole or not at all: a single bad entry sends the file aside and leaves
 * the store empty. Setters and deletions touch only the map and raise `dirty_`; saving turns the
 * whole map into text and replaces the file atomically. `dirty_` ties the two save paths together:
 * `WriteNow` clears it after a successful write, `TakeChanges` as soon as it hands the text out.
 * Nothing here takes a lock, so callers must not use one store from several threads at once.
 */
#include "engine/io/prefs.h"

#include <fmt/core.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/file_system.h"
#include "engine/log/log.h"

namespace Engine {
namespace {

using Json = nlohmann::json;
// Written by `Text` and demanded by `ParseDocument`. Raising it without teaching the parser the
// old number makes existing files count as corrupt.
constexpr int kFormat = 1;

// A float is kept as its bit pattern so it reads back bit for bit (NaN and infinities included, which JSON
// numbers cannot hold); the number beside it is there for people reading the file.
std::string FloatBits(float value) {
    // Zero-padded because `ParseFloatBits` takes exactly eight digits: 1.0f gives "3f800000" and
    // 0.0f gives "00000000".
    return fmt::format("{:08x}", std::bit_cast<std::uint32_t>(value));
}

bool ParseFloatBits(const std::string& text, float& out) {
    if (text.size() != 8) return false;
    std::uint32_t bits = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bits, 16);
    // `from_chars` stops quietly at the first character that is not a hex digit, so "3f80000g"
    // parses without an error; only the end check rejects it.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = std::bit_cast<float>(bits);
    return true;
}

// The shortest decimal that reads back as the same float ("0.1", not 0.10000000149011612), as a double.
double ReadableNumber(float value) {
    // The JSON writer turns NaN and infinities into null; the bits beside them restore the value
    // on load.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[32];
    // `to_chars` writes no terminating zero, so the parse below has to end at `written.ptr`.
    // Reading the digits as a double, not a float, is what keeps 0.1 from printing as
    // 0.10000000149011612.
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double number = 0.0;
    std::from_chars(text, written.ptr, number);
    return number;
}

// nlohmann prefixes its messages with its own bracketed name; the log line has a tag already.
std::string WithoutJsonTag(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find("] ");
        if (close != std::string_view::npos) text.remove_prefix(close + 2);
    }
    return std::string(text);
}

// Adds one entry to `out`, or leaves `out` alone and explains why in `problem`. The type names
// must match those `EntryToJson` writes.
template <typename Entries>
bool ParseEntry(const std::string& key, const Json& entry, Entries& out, std::string& problem) {
    if (!entry.is_object()) {
        problem = fmt::format("entry \"{}\" is not an object", key);
        return false;
    }
    const auto type = entry.find("type");
    const auto value = entry.find("value");
    if (type == entry.end() || !type->is_string()) {
        problem = fmt::format("entry \"{}\" has no type", key);
        return false;
    }
    const std::string& kind = type->get_ref<const std::string&>();
    if (kind == "int") {
        // Unsigned numbers are compared as unsigned first: 18446744073709551615 read as a signed
        // 64-bit value would be -1 and pass the range check. A number such as 1.0 is no integer to
        // the parser and is refused.
        const bool fits = value != entry.end() && value->is_number_integer() &&
                          (value->is_number_unsigned()
                               ? value->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                               : value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                     value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!fits) {
            problem = fmt::format("int entry \"{}\" has no 32-bit integer value", key);
            return false;
        }
        out.insert_or_assign(key, static_cast<std::int32_t>(value->get<std::int64_t>()));
        return true;
    }
    if (kind == "float") {
        float parsed = 0.0f;
        const auto bits = entry.find("bits");
        // When present, the bits win over the number, so a hand edit of "value" takes effect only
        // once "bits" is removed. Malformed bits fail the entry and do not fall back to the
        // number.
        if (bits != entry.end()) {
            if (!bits->is_string() || !ParseFloatBits(bits->get_ref<const std::string&>(), parsed)) {
                problem = fmt::format("float entry \"{}\" has bits that are not 8 hex digits", key);
                return false;
            }
        } else if (value != entry.end() && value->is_number()) {
            parsed = static_cast<float>(value->get<double>());
        } else {
            problem = fmt::format("float entry \"{}\" has neither bits nor a number", key);
            return false;
        }
        out.insert_or_assign(key, parsed);
        return true;
    }
    if (kind == "string") {
        if (value == entry.end() || !value->is_string()) {
            problem = fmt::format("string entry \"{}\" has no text value", key);
            return false;
        }
        out.insert_or_assign(key, value->get<std::string>());
        return true;
    }
    problem = fmt::format("entry \"{}\" has the unknown type \"{}\"", key, kind);
    return false;
}

template <typename Entries>
bool ParseDocument(const std::string& text, Entries& out, std::string& problem) {
    Json document;
    // Only the parse needs the guard: the code after it checks each type before reading it.
    try {
        document = Json::parse(text);
    } catch (const Json::exception& e) {
        problem = WithoutJsonTag(e.what());
        return false;
    }
    if (!document.is_object()) {
        problem = "the top level is not an object";
        return false;
    }
    const auto format = document.find("format");
    if (format == document.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
        problem = fmt::format("the format is not {}", kFormat);
        return false;
    }
    const auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object()) {
        problem = "\"entries\" is not an object";
        return false;
    }
    for (const auto& [key, entry] : entries->items()) {
        // Stops at the first bad entry with the earlier ones already in `out`, so the caller must
        // discard `out` on failure.
        if (!ParseEntry(key, entry, out, problem)) return false;
    }
    return true;
}

// Visitor with one overload per stored type. A braced list of pairs that each start with a string
// becomes a JSON object, not an array.
struct EntryToJson {
    Json operator()(std::int32_t value) const { return {{"type", "int"}, {"value", value}}; }
    Json operator()(float value) const {
        return {{"type", "float"}, {"value", ReadableNumber(value)}, {"bits", FloatBits(value)}};
    }
    Json operator()(const std::string& value) const { return {{"type", "string"}, {"value", value}}; }
};

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void Prefs::Load() {
    // The same limit that `WriteText` enforces, so a file saved here is never too large to load.
    IoValue<std::string> read = FileSystem::ReadAllText(file_, kMaxFileBytes);
    std::string problem;
    if (!read.ok()) {
        if (read.notFound()) return;
        // A file too large to read is the player's data all the same: it goes aside like a corrupt
        // one, so the next save cannot overwrite it.
        if (read.code() != std::errc::file_too_large) {
            Log::Error("[Prefs] {}; starting with empty preferences", read.error());
            return;
        }
        problem = fmt::format("more than {} bytes", kMaxFileBytes);
    } else {
        // Parsed into a separate map so that a document failing halfway leaves `entries_`
        // untouched.
        decltype(entries_) loaded;
        if (ParseDocument(read.value(), loaded, problem)) {
            entries_ = std::move(loaded);
            return;
        }
    }
    // Keep the broken file for a look later, and out of the way of the next save.
    const std::filesystem::path aside(file_.native() + ".corrupt");
    // Overwriting keeps only the newest broken copy; without it, a copy left from an earlier time
    // would make this move fail.
    IoResult moved = FileSystem::Move(file_, aside, /*overwrite=*/true);
    if (moved.ok()) {
        Log::Error("[Prefs] {} is corrupt ({}); moved it to {} and starting with empty preferences",
                   file_.string(), problem, aside.string());
    } else {
        Log::Error(
            "[Prefs] {} is corrupt ({}) and could not be moved aside ({}); starting with empty preferences",
            file_.string(), problem, moved.error());
    }
}

// Replaces whatever the key held, its type included, and marks the store changed even when the
// value is the same.
void Prefs::SetInt(std::string_view key, std::int32_t value) {
    entries_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void Prefs::SetFloat(std::string_view key, float value) {
    entries_.insert_or_assign(std::string(key), value);
    dirty_ = true;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    entries_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

// No conversion between types: after `SetFloat("volume", 1.0f)`, `GetInt("volume", 5)` returns 5.
std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

// True for a value of any type, so a typed getter may still return its default for the same key.
bool Prefs::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void Prefs::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    // Deleting a missing key is no change and must not cause a write.
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void Prefs::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

// Builds the text without touching `dirty_`; the callers decide when the changes count as saved.
std::string Prefs::Text() const {
    Json entries = Json::object();
    for (const auto& [key, entry] : entries_) entries[key] = std::visit(EntryToJson{}, entry);
    const Json document = {{"format", kFormat}, {"entries", std::move(entries)}};

    // Compact: an indented copy of a large store can grow past what a start reads back.
    std::string text;
    try {
        // The default `dump` is strict and throws on invalid UTF-8. The retry repeats the default
        // layout and changes only the error handling; the entries in memory keep their original
        // bytes.
        text = document.dump();
    } catch (const Json::type_error&) {
        // JSON holds only UTF-8; a key or text with other bytes is saved with those bytes replaced.
        Log::Warning("[Prefs] A key or text is not valid UTF-8; saving {} with its bad bytes replaced",
                     file_.string());
        text = document.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    text += '\n';
    return text;
}

// Hands over the text of unsaved changes, or nothing when there are none. The store counts as
// saved from here on, so the caller must get the text written: after a failed write, another call
// returns nothing until the next change.
std::optional<std::string> Prefs::TakeChanges() {
    if (!dirty_) return std::nullopt;
    dirty_ = false;
    return Text();
}

IoResult Prefs::WriteText(const std::filesystem::path& file, std::string_view text) {
    // Refused before the file is touched. A text of exactly the limit still passes; the final
    // newline counts towards it.
    if (text.size() > kMaxFileBytes)
        return IoResult::Failure(
            std::make_error_code(std::errc::file_too_large),
            fmt::format("Cannot save {}: its {} bytes are more than the {} a start reads; "
                        "the file stays as it was",
                        file.string(), text.size(), kMaxFileBytes));
    return FileSystem::WriteAllTextAtomic(file, text);
}

// With `deferred_` set, true does not mean the data is on disk: the changes stay marked until
// `TakeChanges` or `WriteNow` handles them.
bool Prefs::Save() {
    if (deferred_) return true;
    return WriteNow();
}

// Writes on the calling thread and waits for the disk. It must not overlap another write of the
// same file, since both would use the same temporary file.
bool Prefs::WriteNow() {
    if (!dirty_) return true;
    IoResult written = WriteText(file_, Text());
    if (!written.ok()) {
        Log::Error("[Prefs] Cannot save preferences: {}", written.error());
        return false;
    }
    // Cleared only after success, so a failed save is tried again by the next call.
    dirty_ = false;
    return true;
}

}  // namespace Engine
