/*
 * Packs a calendar date-time into one 64-bit word, tick count below and kind flags in the top two
 * bits, and does its arithmetic, zone conversion and storage on that word. Calendar fields become
 * ticks through DateToTicks and TimeToTicks, and SplitDate turns ticks back into fields. The Try
 * forms detect a result outside the range, and the plain Add forms build on them and saturate.
 * Operations that must keep the flags exactly as they are use the Raw constructor, since building
 * from a DateTimeKind cannot express the daylight mark. Text work is passed on to DateTimeFormat.
 */
#include "engine/datetime/date_time.h"

#include <cmath>
#include <ostream>

#include "engine/core/clock.h"
#include "engine/datetime/date_time_format.h"
#include "engine/log/log.h"

namespace Engine {
namespace {

constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
constexpr int kDaysPerYear = 365;
constexpr int kDaysPer4Years = kDaysPerYear * 4 + 1;
// A century has 25 four-year blocks less one day, because its last year is normally not a leap
// year; every fourth century gets that day back in the next constant.
constexpr int kDaysPer100Years = kDaysPer4Years * 25 - 1;
constexpr int kDaysPer400Years = kDaysPer100Years * 4 + 1;
// Days before 10000-01-01: 25 cycles of 400 years reach the end of year 10000, itself a leap year,
// so its 366 days come off, leaving 3,652,059.
constexpr int64_t kDaysTo10000 = kDaysPer400Years * 25LL - 366;
constexpr int64_t kMaxMillis = kDaysTo10000 * 86'400'000LL;
// 2^62, one past the largest value the tick bits can hold; the packed form of local values wraps
// around it.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;

// Days before each month, so entry m minus entry m - 1 is the length of month m; the 13th entry
// makes that work for December.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Gives plain local for Local, never the daylight variant, so a value rebuilt from its kind loses
// the mark for the first pass of a repeated hour.
uint64_t KindBits(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc:
            return 0x4000'0000'0000'0000ULL;
        case DateTimeKind::Local:
            return 0x8000'0000'0000'0000ULL;
        default:
            return 0;
    }
}

// Keeps ticks within the calendar and therefore below 2^62, so that kind flags can be OR-ed in
// without touching tick bits.
int64_t Clamp(int64_t ticks) {
    return ticks < DateTime::kMinTicks ? DateTime::kMinTicks
                                       : (ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks);
}

// Ticks of a valid date's midnight; -1 for an impossible date.
int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return -1;
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) return -1;
    const int64_t y = year - 1;
    // Whole days since 0001-01-01, with leap days counted over the completed years only. For
    // 2024-03-07, y is 2023: 738395 + 505 - 20 + 5 + 60 + 6 = 738951.
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * kTicksPerDay;
}

// Returns -1 when a field is out of range; second 60 is refused too, so leap seconds have no
// representation.
int64_t TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return -1;
    return (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::kTicksPerSecond;
}

// Year, month, day and day of year (1-based) of a tick count, in the proleptic Gregorian
// calendar.
struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year blocks in turn, each from the remainder of the one before.
// Expects ticks within the calendar range, which also lets the day number fit an int.
DateParts SplitDate(int64_t ticks) {
    int n = static_cast<int>(ticks / kTicksPerDay);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // The last day of a 400-year cycle is day 146096, and 146096 / 36524 gives 4; it still belongs
    // to the fourth century, index 3.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / kDaysPerYear;
    // Same correction for December 31 of a leap year: day 1460 of a four-year block divides to 4,
    // but belongs to year index 3 as its day 365, counted from zero.
    if (y1 == 4) y1 = 3;
    n -= y1 * kDaysPerYear;
    DateParts parts{};
    parts.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    parts.dayOfYear = n + 1;
    // The fourth year of a block is leap unless it closes a century (y4 of 24), and then only if
    // that century closes the 400 years. 1900 has y100 of 2 and is common; 2000 has 3 and is leap.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // Dividing by 32 never overshoots, as no month is longer than 31 days, so the loop only has to
    // step forward. For n = 59 in a common year it starts at 2 and stops at 3, March 1.
    int m = (n >> 5) + 1;
    while (n >= days[m]) ++m;
    parts.month = m;
    parts.day = n - days[m - 1] + 1;
    return parts;
}

std::optional<DateTime> Create(int year, int month, int day, int hour, int minute, int second,
                               int millisecond, DateTimeKind kind) {
    const int64_t date = DateToTicks(year, month, day);
    const int64_t time = TimeToTicks(hour, minute, second);
    // Both parts must be checked before they are added, or a -1 would be absorbed into a plausible
    // tick count.
    if (date < 0 || time < 0 || millisecond < 0 || millisecond > 999) return std::nullopt;
    return DateTime(date + time + millisecond * TimeSpan::kTicksPerMillisecond, kind);
}

// Fallback for the constructors, which cannot report failure: logs the rejected fields and returns
// tick 0 with the requested kind.
DateTime CreateOrMin(int year, int month, int day, int hour, int minute, int second, int millisecond,
                     DateTimeKind kind) {
    if (auto value = Create(year, month, day, hour, minute, second, millisecond, kind)) return *value;
    Log::Error("[DateTime] Invalid date {:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", year, month, day, hour,
               minute, second, millisecond);
    return DateTime(0, kind);
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind)
    : data_(static_cast<uint64_t>(Clamp(ticks)) | KindBits(kind)) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(CreateOrMin(year, month, day, 0, 0, 0, 0, kind)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(CreateOrMin(year, month, day, hour, minute, second, 0, kind)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(CreateOrMin(year, month, day, hour, minute, second, millisecond, kind)) {}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    return Create(year, month, day, hour, minute, second, millisecond, kind);
}

// Refuses ticks outside the range, where the constructor taking ticks would clamp them.
std::optional<DateTime> DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < kMinTicks || ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

// Both flag patterns read back as Local; the daylight one also records which pass of a repeated
// hour is meant, so that conversion to UTC can pick the right offset.
DateTime DateTime::Local(int64_t ticks, bool daylightOccurrence) {
    return DateTime(
        Raw{}, static_cast<uint64_t>(Clamp(ticks)) | (daylightOccurrence ? kKindLocalDaylight : kKindLocal));
}

DateTime DateTime::UtcNow(const IClock& clock) {
    return DateTime(clock.UtcNowTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now(const IClock& clock) {
    return UtcNow(clock).ToLocalTime(TimeZone(clock));
}

DateTime DateTime::Today(const IClock& clock) {
    return Now(clock).Date();
}

DateTimeKind DateTime::Kind() const {
    switch (data_ & kFlagsMask) {
        case kKindUtc:
            return DateTimeKind::Utc;
        case 0:
            return DateTimeKind::Unspecified;
        // Covers two patterns, plain local and local with the daylight mark.
        default:
            return DateTimeKind::Local;
    }
}

DateTime DateTime::Date() const {
    const int64_t ticks = Ticks();
    // Carries the flags over whole, so a daylight mark survives the cut to midnight.
    return DateTime(Raw{}, static_cast<uint64_t>(ticks - ticks % kTicksPerDay) | (data_ & kFlagsMask));
}

// Each of these getters splits the ticks anew, so reading year, month and day does the division
// chain three times.
int DateTime::Year() const {
    return SplitDate(Ticks()).year;
}
int DateTime::Month() const {
    return SplitDate(Ticks()).month;
}
int DateTime::Day() const {
    return SplitDate(Ticks()).day;
}
int DateTime::DayOfYear() const {
    return SplitDate(Ticks()).dayOfYear;
}

// Adding 1 lines day 0 up with Monday = 1. 2024-03-07 is day 738951, and 738952 % 7 = 4, Thursday.
Engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((Ticks() / kTicksPerDay + 1) % 7);
}

std::optional<DateTime> DateTime::TryAddTicks(int64_t ticks) const {
    const int64_t current = Ticks();
    // Compares against the room left on either side instead of adding first, so even extreme
    // arguments cannot overflow.
    if (ticks > kMaxTicks - current || ticks < -current) return std::nullopt;
    return DateTime(Raw{}, static_cast<uint64_t>(current + ticks) | (data_ & kFlagsMask));
}

// Only the sign of delta counts; the flags are kept.
DateTime DateTime::Saturate(int64_t delta) const {
    return DateTime(Raw{}, static_cast<uint64_t>(delta > 0 ? kMaxTicks : kMinTicks) | (data_ & kFlagsMask));
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    if (auto value = TryAddTicks(ticks)) return *value;
    return Saturate(ticks);
}

std::optional<DateTime> DateTime::AddScaled(double value, int64_t millisPerUnit) const {
    if (std::isnan(value)) return std::nullopt;
    // Adding half a millisecond away from zero makes the truncating cast below round: 1.4 ms
    // becomes 1.9 and then 1, while -1.5 becomes -2.
    const double millis = value * static_cast<double>(millisPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Must come before the cast, because converting a double beyond int64_t is undefined. It also
    // rejects infinities and keeps the multiplication to ticks from overflowing.
    if (!(millis > -static_cast<double>(kMaxMillis) && millis < static_cast<double>(kMaxMillis)))
        return std::nullopt;
    return TryAddTicks(static_cast<int64_t>(millis) * TimeSpan::kTicksPerMillisecond);
}

std::optional<DateTime> DateTime::TryAddMilliseconds(double value) const {
    return AddScaled(value, 1);
}
std::optional<DateTime> DateTime::TryAddSeconds(double value) const {
    return AddScaled(value, 1000);
}
std::optional<DateTime> DateTime::TryAddMinutes(double value) const {
    return AddScaled(value, 60'000);
}
std::optional<DateTime> DateTime::TryAddHours(double value) const {
    return AddScaled(value, 3'600'000);
}
std::optional<DateTime> DateTime::TryAddDays(double value) const {
    return AddScaled(value, 86'400'000);
}

DateTime DateTime::AddMilliseconds(double value) const {
    // NaN needs its own exit: the Try form returns no value for it, and the fallback would then
    // saturate to the minimum. The other double-based Add methods do the same.
    if (std::isnan(value)) return *this;
    // Passes just the sign, as a huge or infinite value could not be converted to the integer
    // parameter.
    return TryAddMilliseconds(value).value_or(Saturate(value > 0 ? 1 : -1));
}
DateTime DateTime::AddSeconds(double value) const {
    if (std::isnan(value)) return *this;
    return TryAddSeconds(value).value_or(Saturate(value > 0 ? 1 : -1));
}
DateTime DateTime::AddMinutes(double value) const {
    if (std::isnan(value)) return *this;
    return TryAddMinutes(value).value_or(Saturate(value > 0 ? 1 : -1));
}
DateTime DateTime::AddHours(double value) const {
    if (std::isnan(value)) return *this;
    return TryAddHours(value).value_or(Saturate(value > 0 ? 1 : -1));
}
DateTime DateTime::AddDays(double value) const {
    if (std::isnan(value)) return *this;
    return TryAddDays(value).value_or(Saturate(value > 0 ? 1 : -1));
}

std::optional<DateTime> DateTime::TryAddMonths(int months) const {
    // 120,000 months are 10,000 years, more than the calendar spans, so nothing valid is refused
    // and the int sums below stay small.
    if (months < -120'000 || months > 120'000) return std::nullopt;
    const DateParts parts = SplitDate(Ticks());
    int year = parts.year;
    int month = parts.month;
    // Months counted from January of the current year, starting at zero; negative means an earlier
    // year.
    const int i = month - 1 + months;
    if (i >= 0) {
        month = i % 12 + 1;
        year += i / 12;
    } else {
        // Division and remainder truncate toward zero, so negative counts need shifted formulas.
        // January minus one month has i = -1, giving month 12 and year -1; i = -12 gives month 1
        // and also year -1.
        month = 12 + (i + 1) % 12;
        year += (i - 11) / 12;
    }
    // Has to precede the day limit, since DaysInMonth returns 0 for such years and the date would
    // become impossible.
    if (year < 1 || year > 9999) return std::nullopt;
    const int day = std::min(parts.day, DaysInMonth(year, month));
    const int64_t ticks = DateToTicks(year, month, day) + Ticks() % kTicksPerDay;
    return DateTime(Raw{}, static_cast<uint64_t>(ticks) | (data_ & kFlagsMask));
}

std::optional<DateTime> DateTime::TryAddYears(int years) const {
    // Keeps years * 12 within what TryAddMonths accepts and free of overflow. February 29 plus one
    // year ends on February 28 through the day limit there.
    if (years < -10'000 || years > 10'000) return std::nullopt;
    return TryAddMonths(years * 12);
}

DateTime DateTime::AddMonths(int months) const {
    // A failed call always has a nonzero count, so its sign tells which end was passed.
    return TryAddMonths(months).value_or(Saturate(months));
}

DateTime DateTime::AddYears(int years) const {
    return TryAddYears(years).value_or(Saturate(years));
}

DateTime operator-(DateTime a, TimeSpan b) {
    // INT64_MIN has no positive counterpart to negate to; subtracting it means moving forward past
    // the end, hence the maximum.
    if (b.Ticks() == INT64_MIN) return a.Saturate(1);
    return a.AddTicks(-b.Ticks());
}

DateTime DateTime::ToUniversalTime(const TimeZone& zone) const {
    if (Kind() == DateTimeKind::Utc) return *this;
    const int64_t offset =
        zone.OffsetSecondsAtLocal(Ticks(), IsDaylightOccurrence()) * TimeSpan::kTicksPerSecond;
    // The constructor clamps an instant that the offset pushes past either end.
    return DateTime(Ticks() - offset, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime(const TimeZone& zone) const {
    if (Kind() == DateTimeKind::Local) return *this;
    const int64_t utc = Ticks();
    const int64_t local = utc + zone.OffsetSecondsAtUtc(utc) * TimeSpan::kTicksPerSecond;
    // Out-of-range results are clamped at once with no daylight mark, since the clamped time no
    // longer matches the instant asked about.
    if (local < kMinTicks || local > kMaxTicks) return Local(local, false);
    // Stores which pass of a repeated hour this is, because the local ticks alone are the same for
    // both passes.
    return Local(local, zone.IsDaylightOccurrenceOfRepeatedTime(utc));
}

int64_t DateTime::ToBinary(const TimeZone& zone) const {
    // UTC and unmarked values are stored as they are and do not use the zone.
    if (Kind() != DateTimeKind::Local) return static_cast<int64_t>(data_);
    // Local values store their UTC instant, so they move with the reader's zone.
    const int64_t offset =
        zone.OffsetSecondsAtLocal(Ticks(), IsDaylightOccurrence()) * TimeSpan::kTicksPerSecond;
    int64_t stored = Ticks() - offset;
    // A negative count would spill sign bits into the flags. Local midnight of 0001-01-01 at
    // +01:00 is -36,000,000,000 ticks and is stored as 2^62 minus that amount.
    if (stored < 0) stored += kTicksCeiling;
    // Writes the plain local flag even for a daylight value; FromBinary works the mark out again
    // from the instant.
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | kKindLocal);
}

std::optional<DateTime> DateTime::FromBinary(int64_t data, const TimeZone& zone) {
    const uint64_t bits = static_cast<uint64_t>(data);
    // Tests the top bit alone, so both local patterns take the path below.
    if ((bits & kKindLocal) == 0) {
        const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
        if (ticks > kMaxTicks) return std::nullopt;
        return DateTime(Raw{}, bits);
    }
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // Instants before year 1 were stored wrapped just below 2^62.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    int64_t offsetSeconds = 0;
    bool daylight = false;
    // For an instant beyond the calendar, the offset is taken at the nearest local end instead;
    // such instants are legitimate, as the offset may bring them back into range.
    if (ticks < kMinTicks) {
        offsetSeconds = zone.OffsetSecondsAtLocal(kMinTicks);
    } else if (ticks > kMaxTicks) {
        offsetSeconds = zone.OffsetSecondsAtLocal(kMaxTicks);
    } else {
        offsetSeconds = zone.OffsetSecondsAtUtc(ticks);
        daylight = zone.IsDaylightOccurrenceOfRepeatedTime(ticks);
    }
    ticks += offsetSeconds * TimeSpan::kTicksPerSecond;
    // Small values wrap around to a time of day rather than fail.
    if (ticks < 0) ticks += kTicksPerDay;
    if (ticks < kMinTicks || ticks > kMaxTicks) return std::nullopt;
    return Local(ticks, daylight);
}

// Centuries count only when divisible by 400; the year itself is not range-checked here.
bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

std::string DateTime::ToString() const {
    return DateTimeFormat::Format(*this, "G", TimeZone::Device());
}

std::string DateTime::ToString(std::string_view format) const {
    return DateTimeFormat::Format(*this, format, TimeZone::Device());
}

std::string DateTime::ToString(std::string_view format, const TimeZone& zone) const {
    return DateTimeFormat::Format(*this, format, zone);
}

std::string DateTime::ToRoundTripString(const TimeZone& zone) const {
    return DateTimeFormat::Format(*this, "o", zone);
}

std::string DateTime::ToIsoString(const TimeZone& zone) const {
    return DateTimeFormat::Format(*this, "yyyy-MM-ddTHH:mm:ss.FFFFFFFK", zone);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text, const TimeZone& zone) {
    return DateTimeFormat::ParseIso(text, zone, false);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format,
                                             const TimeZone& zone) {
    return DateTimeFormat::ParseExact(text, format, zone);
}

std::optional<DateTime> DateTime::Parse(std::string_view text, const TimeZone& zone) {
    return DateTimeFormat::ParseGeneral(text, zone);
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
    static constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local"};
    // Formats the value as unmarked so that no zone suffix appears, and with a fixed zone so that
    // the text does not depend on the device.
    const std::string text =
        DateTimeFormat::Format(value.WithKind(DateTimeKind::Unspecified), "o", TimeZone::Utc());
    // Indexes by the enum's numeric value, so kKinds must stay in the order of DateTimeKind.
    return out << text << ' ' << kKinds[static_cast<int>(value.Kind())];
}

}  // namespace Engine
