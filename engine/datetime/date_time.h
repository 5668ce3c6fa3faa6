#pragma once
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/datetime/time_span.h"
#include "engine/datetime/time_zone.h"

namespace Engine {

class IClock;

// Whether a date-time is UTC, device-local or unmarked; the kind travels with the value.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// Days of the week, numbered from Sunday = 0 as stored values count them.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A point on the calendar: 100-ns ticks since 0001-01-01 00:00:00 (0..MaxTicks) and a
// kind, with the arithmetic, packed form and texts that stored dates use, so saves and data
// read back to the same values.
//
// Out of range: constructors given an impossible date log "[DateTime] ..." and give
// MinValue; ticks outside the range are clamped. Add* and the operators saturate at
// MinValue/MaxValue (keeping the kind) instead of failing, and a NaN argument
// leaves the value unchanged; the TryAdd* forms return no value instead. Double arguments
// are rounded to whole milliseconds, halves away from zero (AddSeconds(0.0005) adds 1 ms).
// Comparison and equality look only at the ticks, not the kind.
class DateTime {
public:
    static constexpr int64_t kMinTicks = 0;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static const DateTime MinValue;
    static const DateTime MaxValue;

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    // The clock's time: UTC, local in the clock's zone, and the local date.
    static DateTime UtcNow(const IClock& clock);
    static DateTime Now(const IClock& clock);
    static DateTime Today(const IClock& clock);

    constexpr int64_t Ticks() const { return static_cast<int64_t>(data_ & kTicksMask); }
    DateTimeKind Kind() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(Ticks() % TimeSpan::kTicksPerDay); }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    Engine::DayOfWeek DayOfWeek() const;
    int Hour() const { return static_cast<int>(Ticks() / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(Ticks() / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(Ticks() / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(Ticks() / TimeSpan::kTicksPerMillisecond % 1000); }

    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Whole months and years keep the time of day; a day past the new month's end becomes
    // its last day (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    std::optional<DateTime> TryAddTicks(int64_t ticks) const;
    std::optional<DateTime> TryAddMilliseconds(double value) const;
    std::optional<DateTime> TryAddSeconds(double value) const;
    std::optional<DateTime> TryAddMinutes(double value) const;
    std::optional<DateTime> TryAddHours(double value) const;
    std::optional<DateTime> TryAddDays(double value) const;
    std::optional<DateTime> TryAddMonths(int months) const;
    std::optional<DateTime> TryAddYears(int years) const;
    std::optional<DateTime> TryAdd(TimeSpan span) const { return TryAddTicks(span.Ticks()); }

    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.Ticks() - b.Ticks()); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.AddTicks(b.Ticks()); }
    friend DateTime operator-(DateTime a, TimeSpan b);
    friend bool operator==(DateTime a, DateTime b) { return a.Ticks() == b.Ticks(); }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.Ticks() <=> b.Ticks(); }

    // The same ticks under another kind, unconverted.
    DateTime WithKind(DateTimeKind kind) const { return DateTime(Ticks(), kind); }
    // UTC values stay; local and unmarked ones are read as local time of `zone`. Results
    // beyond the range clamp to MinValue/MaxValue.
    DateTime ToUniversalTime(const TimeZone& zone) const;
    // Local values stay; UTC and unmarked ones are read as UTC.
    DateTime ToLocalTime(const TimeZone& zone) const;

    // The packed 64-bit form: ticks in bits 0-61, kind in bits 62-63 (0 unmarked, 1 UTC,
    // 2 local). A local value stores its UTC instant (through `zone`), wrapped below 2^62
    // when that falls before year 1, so it reads back as the same instant in any zone.
    int64_t ToBinary(const TimeZone& zone) const;
    // Reads a packed value; local ones come back as local time of `zone`. Ticks outside
    // the range give no value.
    static std::optional<DateTime> FromBinary(int64_t data, const TimeZone& zone);

    static bool IsLeapYear(int year);
    // Days in the month, or 0 for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);

    // Texts (invariant culture); see DateTimeFormat for the patterns. Offsets of local
    // values ("o", "K", "zzz") come from `zone`, or from the device zone when none is given.
    std::string ToString() const;  // "MM/dd/yyyy HH:mm:ss"
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const TimeZone& zone) const;
    // "yyyy-MM-ddTHH:mm:ss.fffffffK": seven fraction digits, "Z" for UTC, "+hh:mm" for local.
    std::string ToRoundTripString(const TimeZone& zone) const;
    // "yyyy-MM-ddTHH:mm:ss.FFFFFFFK", the form JSON saves hold: fraction digits only as
    // far as needed ("0001-01-01T00:00:00", "2024-03-07T09:05:00.5Z").
    std::string ToIsoString(const TimeZone& zone) const;

    // ISO 8601 as saves hold it: yyyy-MM-dd, then optionally 'T', HH:mm[:ss[.f{1,7}]] and
    // "Z" or +hh[:mm]/-hh[:mm]. Z gives UTC, an offset gives local time of `zone`, no
    // suffix an unmarked value. Anything else gives no value.
    static std::optional<DateTime> ParseIso(std::string_view text, const TimeZone& zone);
    static std::optional<DateTime> ParseIso(std::string_view text) {
        return ParseIso(text, TimeZone::Device());
    }
    // Exactly `format` (a DateTimeFormat pattern), no white space allowed beyond it.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              const TimeZone& zone);
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format) {
        return ParseExact(text, format, TimeZone::Device());
    }
    // Forgiving reading of general date texts: ISO 8601 (also with a blank for 'T'),
    // "M/d/yyyy", "M/d/yyyy H:mm[:ss[.f]]" with an optional AM/PM, surrounding white space.
    static std::optional<DateTime> Parse(std::string_view text, const TimeZone& zone);

private:
    static constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
    static constexpr uint64_t kFlagsMask = 0xC000'0000'0000'0000ULL;
    static constexpr uint64_t kKindUtc = 0x4000'0000'0000'0000ULL;
    static constexpr uint64_t kKindLocal = 0x8000'0000'0000'0000ULL;
    static constexpr uint64_t kKindLocalDaylight = 0xC000'0000'0000'0000ULL;  // repeated hour, first pass

    struct Raw {};
    constexpr DateTime(Raw, uint64_t data) : data_(data) {}
    static DateTime Local(int64_t ticks, bool daylightOccurrence);
    std::optional<DateTime> AddScaled(double value, int64_t millisPerUnit) const;
    DateTime Saturate(int64_t delta) const;
    bool IsDaylightOccurrence() const { return (data_ & kFlagsMask) == kKindLocalDaylight; }

    friend class DateTimeFormat;
    uint64_t data_ = 0;
};

// "2024-03-07T09:05:00.0000000 Utc": ticks and kind, for test failure messages and logs.
std::ostream& operator<<(std::ostream& out, const DateTime& value);

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{DateTime::Raw{}, static_cast<uint64_t>(DateTime::kMaxTicks)};

}  // namespace Engine
