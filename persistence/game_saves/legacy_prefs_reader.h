#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/datetime/date_time.h"
#include "engine/datetime/time_zone.h"
#include "engine/io/prefs.h"

namespace Thornvale::Bowfolk::Save {

// Reads entries of the old key-value progress schema with its rules: flags count only when they
// hold exactly 1, and dates come in three text forms. Without a store every read gives the default.
class LegacyPrefsReader {
public:
    // The only exact date form the old schema used: a morning hour with no marker.
    static constexpr std::string_view kExactDateFormat = "M/d/yyyy hh:mm";

    LegacyPrefsReader() = default;
    // `clock` supplies the device zone for local dates; without one dates read as UTC.
    LegacyPrefsReader(std::shared_ptr<Engine::Prefs> prefs, std::shared_ptr<Engine::IClock> clock)
        : prefs_(std::move(prefs)), clock_(std::move(clock)) {}

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    // A general date text in the device's formats; anything unreadable gives the default.
    Engine::DateTime GetTimePrefs(std::string_view key,
                                  Engine::DateTime defaultValue = Engine::DateTime::MinValue) const;
    // The packed 64-bit form as decimal text; empty or "null" gives the default, and so does text
    // that is no integer (logged: such an entry must not break a first start).
    Engine::DateTime GetTimeBinary(std::string_view key,
                                   Engine::DateTime defaultValue = Engine::DateTime::MinValue) const;
    Engine::DateTime GetTimeExact(std::string_view key, std::string_view format) const {
        return GetTimeExact(key, Engine::DateTime::MinValue, format);
    }
    Engine::DateTime GetTimeExact(std::string_view key, Engine::DateTime defaultValue,
                                  std::string_view format) const;

private:
    Engine::TimeZone Zone() const;

    std::shared_ptr<Engine::Prefs> prefs_;
    std::shared_ptr<Engine::IClock> clock_;
};

}  // namespace Thornvale::Bowfolk::Save
