/*
 * Builds, combines, prints and parses durations held as one signed 64-bit tick count. Values given
 * as doubles or as separate components are first brought to whole milliseconds, then range-checked
 * and scaled to ticks. Results that do not fit follow one of two policies: the Try functions
 * return nullopt, while the constructors, the From functions and the operators clamp to MaxValue
 * or MinValue. ToString and Parse work on ticks directly, so they keep all seven fraction digits.
 */
#include "engine/datetime/time_span.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace Engine {
namespace {

__extension__ typedef __int128 Int128;  // wide enough for any sum of tick components

constexpr int64_t kMillisPerSecond = 1000;
constexpr int64_t kMillisPerMinute = 60'000;
constexpr int64_t kMillisPerHour = 3'600'000;
constexpr int64_t kMillisPerDay = 86'400'000;
// The division truncates toward zero, so any whole millisecond count between these two limits can
// be multiplied back to ticks without overflow.
constexpr int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::kTicksPerMillisecond;
constexpr int64_t kMinMilliseconds = INT64_MIN / TimeSpan::kTicksPerMillisecond;

// Scale to milliseconds, round halves away from zero, keep whole milliseconds: durations
// given as doubles come out the same wherever they were written.
std::optional<TimeSpan> Interval(double value, int64_t millisPerUnit) {
    if (std::isnan(value)) return std::nullopt;
    const double scaled = value * static_cast<double>(millisPerUnit);
    // The cast below truncates toward zero, so adding half a unit away from zero does the
    // rounding: 2.5 becomes 3 and -2.5 becomes -3.
    const double millis = scaled + (value >= 0 ? 0.5 : -0.5);
    // Has to come before the cast, since converting a double outside the int64_t range is
    // undefined. Infinities are caught here too.
    if (millis > static_cast<double>(kMaxMilliseconds) || millis < static_cast<double>(kMinMilliseconds)) {
        return std::nullopt;
    }
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::kTicksPerMillisecond);
}

TimeSpan Saturated(double value, int64_t millisPerUnit) {
    // Handled first, so that an empty result from Interval below can only mean out of range and
    // the sign of `value` tells which limit applies.
    if (std::isnan(value)) return TimeSpan::Zero;
    if (auto span = Interval(value, millisPerUnit)) return *span;
    return value > 0 ? TimeSpan::MaxValue : TimeSpan::MinValue;
}

// Takes the wide type because the component sums of the constructors can exceed 64-bit ticks; the
// comparisons must be done before narrowing.
TimeSpan FromMillisecondsSaturated(Int128 millis) {
    if (millis > kMaxMilliseconds) return TimeSpan::MaxValue;
    if (millis < kMinMilliseconds) return TimeSpan::MinValue;
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::kTicksPerMillisecond);
}

// Expects 0 to 99; a larger value would produce a character that is not a digit.
void AppendTwoDigits(std::string& out, int64_t value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

bool IsWhite(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// Reads one run of digits into `value` (capped, so huge runs still fail range checks).
bool ReadNumber(std::string_view text, size_t& pos, int64_t& value, int& digits) {
    value = 0;
    digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Digits past the cap are still consumed and counted, so the position ends after the run
        // and the digit count stays exact.
        if (value < 1'000'000'000'000LL) value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

}  // namespace

// Components need not be in clock range and may be negative; they are simply summed. (1, 90, 0)
// gives 3600 + 5400 = 9000 seconds, which is 2:30:00.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : TimeSpan(FromMillisecondsSaturated(
          (static_cast<Int128>(hours) * 3600 + static_cast<Int128>(minutes) * 60 + seconds) *
          kMillisPerSecond)) {}

// Sums mixed signs as well: (1, -1, 0, 0, 500) gives 82800 seconds plus 500 milliseconds, which is
// 23:00:00.5.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : TimeSpan(
          FromMillisecondsSaturated((static_cast<Int128>(days) * 86400 + static_cast<Int128>(hours) * 3600 +
                                     static_cast<Int128>(minutes) * 60 + seconds) *
                                        kMillisPerSecond +
                                    milliseconds)) {}

// The From functions always yield a value: NaN becomes Zero, and values out of range become the
// nearest limit.
TimeSpan TimeSpan::FromDays(double value) {
    return Saturated(value, kMillisPerDay);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Saturated(value, kMillisPerHour);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Saturated(value, kMillisPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Saturated(value, kMillisPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Saturated(value, 1);
}
// The Try versions round the same way but report NaN and values out of range as nullopt.
std::optional<TimeSpan> TimeSpan::TryFromDays(double value) {
    return Interval(value, kMillisPerDay);
}
std::optional<TimeSpan> TimeSpan::TryFromHours(double value) {
    return Interval(value, kMillisPerHour);
}
std::optional<TimeSpan> TimeSpan::TryFromMinutes(double value) {
    return Interval(value, kMillisPerMinute);
}
std::optional<TimeSpan> TimeSpan::TryFromSeconds(double value) {
    return Interval(value, kMillisPerSecond);
}
std::optional<TimeSpan> TimeSpan::TryFromMilliseconds(double value) {
    return Interval(value, 1);
}

// Multiplies by the reciprocal, so the last bits can differ from those of a direct division.
double TimeSpan::TotalDays() const {
    return static_cast<double>(ticks_) * (1.0 / kTicksPerDay);
}
double TimeSpan::TotalHours() const {
    return static_cast<double>(ticks_) * (1.0 / kTicksPerHour);
}
double TimeSpan::TotalMinutes() const {
    return static_cast<double>(ticks_) * (1.0 / kTicksPerMinute);
}
double TimeSpan::TotalSeconds() const {
    return static_cast<double>(ticks_) * (1.0 / kTicksPerSecond);
}
double TimeSpan::TotalMilliseconds() const {
    const double total = static_cast<double>(ticks_) * (1.0 / kTicksPerMillisecond);
    // Near the ends the tick count holds a part of a millisecond beyond the last whole one;
    // clamping keeps the result within the whole-millisecond limits.
    if (total > static_cast<double>(kMaxMilliseconds)) return static_cast<double>(kMaxMilliseconds);
    if (total < static_cast<double>(kMinMilliseconds)) return static_cast<double>(kMinMilliseconds);
    return total;
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? -*this : *this;
}

std::optional<TimeSpan> TimeSpan::TryAdd(TimeSpan other) const {
    int64_t sum = 0;
    if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) return std::nullopt;
    return TimeSpan(sum);
}

std::optional<TimeSpan> TimeSpan::TrySubtract(TimeSpan other) const {
    int64_t difference = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) return std::nullopt;
    return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
    // The smallest value has no positive counterpart in 64 bits, so it maps to MaxValue. Duration
    // relies on this as well.
    return ticks_ == INT64_MIN ? MaxValue : TimeSpan(-ticks_);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    if (auto sum = a.TryAdd(b)) return *sum;
    // A sum can overflow only if both operands have the same sign, so the sign of `b` tells which
    // limit was passed.
    return b.ticks_ > 0 ? TimeSpan::MaxValue : TimeSpan::MinValue;
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    if (auto difference = a.TrySubtract(b)) return *difference;
    // A difference overflows only if the operands lie on opposite sides of zero, so subtracting a
    // negative `b` means the result was too large.
    return b.ticks_ < 0 ? TimeSpan::MaxValue : TimeSpan::MinValue;
}

std::string TimeSpan::ToString() const {
    // Split before negating so MinValue needs no positive counterpart.
    int64_t days = ticks_ / kTicksPerDay;
    // Division truncates toward zero and the remainder takes the sign of the ticks, so both parts
    // are negated together below. Minus 90061.5 seconds splits into -1 day and -3661.5 seconds and
    // prints as "-1.01:01:01.5000000".
    int64_t time = ticks_ % kTicksPerDay;
    std::string out;
    if (ticks_ < 0) {
        out.push_back('-');
        days = -days;
        time = -time;
    }
    if (days != 0) {
        out += std::to_string(days);
        out.push_back('.');
    }
    AppendTwoDigits(out, time / kTicksPerHour);
    out.push_back(':');
    AppendTwoDigits(out, time / kTicksPerMinute % 60);
    out.push_back(':');
    AppendTwoDigits(out, time / kTicksPerSecond % 60);
    const int64_t fraction = time % kTicksPerSecond;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        out.push_back('.');
        // The fraction is below ten million and so has at most seven digits: 50000 ticks print as
        // ".0050000".
        out.append(7 - digits.size(), '0');
        out += digits;
    }
    return out;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    size_t pos = 0;
    int digits = 0;
    int64_t first = 0;
    if (!ReadNumber(text, pos, first, digits)) return std::nullopt;

    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    auto at = [&](char ch) { return pos < text.size() && text[pos] == ch; };
    if (pos == text.size()) {
        // A bare number counts as days, so "24" is 24 days, whereas "24:00" fails the hour check
        // further down.
        days = first;
    } else {
        // Either "d." or "d:" before h:m:s, or h directly.
        int64_t numbers[4] = {first, 0, 0, 0};
        int count = 1;
        bool daysWithDot = false;
        if (at('.')) {
            daysWithDot = true;
            ++pos;
            if (!ReadNumber(text, pos, numbers[count++], digits)) return std::nullopt;
            // A dot after the first number always marks days, so a time has to follow: "1.02:03"
            // is one day, two hours and three minutes, while "5.5" is rejected.
            if (!at(':')) return std::nullopt;
        }
        while (at(':') && count < 4) {
            ++pos;
            if (!ReadNumber(text, pos, numbers[count++], digits)) return std::nullopt;
        }
        // Counts the numbers that belong to the time. Without a dot, four numbers mean that the
        // first is days: "1:2:3:4" has three time parts, "1:30" has two and reads as hours and
        // minutes.
        const int timeParts = daysWithDot ? count - 1 : (count == 4 ? 3 : count);
        if (timeParts < 2 || timeParts > 3) return std::nullopt;
        int index = 0;
        if (daysWithDot || count == 4) days = numbers[index++];
        hours = numbers[index++];
        minutes = numbers[index++];
        const bool hasSeconds = timeParts == 3;
        if (hasSeconds) seconds = numbers[index];
        if (at('.')) {
            if (!hasSeconds) return std::nullopt;
            ++pos;
            if (!ReadNumber(text, pos, fraction, digits) || digits > 7) return std::nullopt;
            // Scales to seven places: ".5" has one digit and is multiplied six times, giving
            // 5000000 ticks.
            for (int i = digits; i < 7; ++i) fraction *= 10;
        }
        if (pos != text.size()) return std::nullopt;
    }
    if (hours > 23 || minutes > 59 || seconds > 59 || days > 10'675'199) return std::nullopt;
    // The day limit alone does not keep the sum within 64 bits, as the last allowed day fits only
    // in part. The total is therefore built in the wide type and checked below.
    const Int128 total = static_cast<Int128>(days) * kTicksPerDay + hours * kTicksPerHour +
                         minutes * kTicksPerMinute + seconds * kTicksPerSecond + fraction;
    if (negative) {
        // The negative side reaches one tick further than the positive one, so the text of
        // MinValue can be read back. The negation happens in the wide type before the cast, where
        // it cannot overflow.
        if (total > static_cast<Int128>(INT64_MAX) + 1) return std::nullopt;
        return TimeSpan(static_cast<int64_t>(-total));
    }
    if (total > INT64_MAX) return std::nullopt;
    return TimeSpan(static_cast<int64_t>(total));
}

std::ostream& operator<<(std::ostream& out, TimeSpan value) {
    return out << value.ToString();
}

}  // namespace Engine
