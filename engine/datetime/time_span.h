#pragma once
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A signed duration in 100-ns ticks, the game's TimeSpan.
//
// The From* factories take a double and round it to the nearest whole millisecond, halves
// away from zero (FromSeconds(0.0625) is 63 ms), so stored durations keep their values. Results the
// tick range cannot hold saturate at MinValue/MaxValue and NaN gives Zero; the TryFrom*
// forms return no value instead. Arithmetic saturates in the same way; TryAdd/TrySubtract
// report overflow.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 600'000'000;
    static constexpr int64_t kTicksPerHour = 36'000'000'000;
    static constexpr int64_t kTicksPerDay = 864'000'000'000;

    static const TimeSpan Zero;
    static const TimeSpan MaxValue;
    static const TimeSpan MinValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Whole units, (hours, minutes, seconds) or (days, ..., milliseconds); a total the tick
    // range cannot hold saturates.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static std::optional<TimeSpan> TryFromDays(double value);
    static std::optional<TimeSpan> TryFromHours(double value);
    static std::optional<TimeSpan> TryFromMinutes(double value);
    static std::optional<TimeSpan> TryFromSeconds(double value);
    static std::optional<TimeSpan> TryFromMilliseconds(double value);

    constexpr int64_t Ticks() const { return ticks_; }
    // Components, each truncated toward zero and carrying the sign of the whole.
    constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / kTicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / kTicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / kTicksPerMillisecond) % 1000); }
    // Totals as ticks times the unit per tick, not rounded.
    double TotalDays() const;
    double TotalHours() const;
    double TotalMinutes() const;
    double TotalSeconds() const;
    double TotalMilliseconds() const;

    TimeSpan Duration() const;  // the magnitude; MinValue saturates to MaxValue
    std::optional<TimeSpan> TryAdd(TimeSpan other) const;
    std::optional<TimeSpan> TrySubtract(TimeSpan other) const;

    TimeSpan operator-() const;
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

    // The constant ("c") text [-][d.]hh:mm:ss[.fffffff], also the default ToString():
    // "00:00:00", "1.02:03:04.5000000", "-00:00:01".
    std::string ToString() const;
    // Reads the invariant duration texts: [ws][-]d[ws] (whole days),
    // [ws][-][d.]h:m[:s[.f]][ws] or [ws][-]d:h:m:s[.f][ws], hours below 24, minutes and
    // seconds below 60, one to seven fraction digits. Anything else gives no value.
    static std::optional<TimeSpan> Parse(std::string_view text);

private:
    int64_t ticks_ = 0;
};

// The constant text, for test failure messages and logs.
std::ostream& operator<<(std::ostream& out, TimeSpan value);

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};

}  // namespace Engine
