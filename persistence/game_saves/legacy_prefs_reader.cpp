/*
 * Reads typed values from the old key-value store without writing to it. The getters return the
 * caller's default when the store or the entry is missing, and the date getters also do so for
 * text they cannot turn into a date.
 */
#include "persistence/game_saves/legacy_prefs_reader.h"

#include <charconv>
#include <string>

#include "engine/datetime/date_time_format.h"
#include "engine/log/log.h"

namespace Thornvale::Bowfolk::Save {

Engine::TimeZone LegacyPrefsReader::Zone() const {
    return clock_ ? Engine::TimeZone(*clock_) : Engine::TimeZone::Utc();
}

int32_t LegacyPrefsReader::GetInt(std::string_view key, int32_t defaultValue) const {
    return prefs_ ? prefs_->GetInt(key, defaultValue) : defaultValue;
}

float LegacyPrefsReader::GetFloat(std::string_view key, float defaultValue) const {
    return prefs_ ? prefs_->GetFloat(key, defaultValue) : defaultValue;
}

// Flags are stored as integers and only 1 counts as true: a stored 2 gives false even when the
// default is true.
bool LegacyPrefsReader::GetBool(std::string_view key, bool defaultValue) const {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

// Unreadable text gives the default without a log line, unlike in GetTimeBinary.
Engine::DateTime LegacyPrefsReader::GetTimePrefs(std::string_view key, Engine::DateTime defaultValue) const {
    if (!prefs_) return defaultValue;
    const std::string text = prefs_->GetString(key, "");
    if (text.empty()) return defaultValue;
    return Engine::DateTimeFormat::ParseGeneral(text, Zone()).value_or(defaultValue);
}

// Expects a date packed into a signed 64-bit number and written as decimal text. The text "null"
// counts as a missing entry and is not logged.
Engine::DateTime LegacyPrefsReader::GetTimeBinary(std::string_view key, Engine::DateTime defaultValue) const {
    if (!prefs_) return defaultValue;
    const std::string text = prefs_->GetString(key, "");
    if (text.empty() || text == "null") return defaultValue;
    int64_t packed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, packed);
    // Parsing stops at the first character that does not fit, so "123abc" yields 123 without an
    // error; comparing ptr with end rejects it. A number too large for 64 bits is caught through
    // ec.
    if (ec != std::errc() || ptr != end) {
        Engine::Log::Warning(
            "[LegacySaveableComponent] The date under \"{}\" is not a packed number (\"{}\"); "
            "using the minimum date",
            key, text);
        return defaultValue;
    }
    // A well-formed number can still lie outside the range of dates, hence the second check.
    if (auto value = Engine::DateTime::FromBinary(packed, Zone())) return *value;
    Engine::Log::Warning(
        "[LegacySaveableComponent] The date under \"{}\" is out of range ({}); using the minimum date", key,
        packed);
    return defaultValue;
}

Engine::DateTime LegacyPrefsReader::GetTimeExact(std::string_view key, Engine::DateTime defaultValue,
                                                 std::string_view format) const {
    if (!prefs_) return defaultValue;
    const std::string text = prefs_->GetString(key, "");
    if (text.empty()) return defaultValue;
    return Engine::DateTimeFormat::ParseExact(text, format, Zone()).value_or(defaultValue);
}

}  // namespace Thornvale::Bowfolk::Save
