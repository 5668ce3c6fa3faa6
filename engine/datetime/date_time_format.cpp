/*
 * Turns a date-time value into text by walking a format pattern from left to right. Format chooses
 * the pattern first: an empty format means "G", a single letter is looked up as a standard format,
 * and longer text is used as a custom pattern. It then reads the calendar fields once into Parts
 * and passes them to FormatPattern, which appends to one output string through the small helpers.
 * A malformed pattern makes that walk return false, and Format then discards the partial text and
 * writes the "G" form instead.
 */
#include "engine/datetime/date_time_format.h"

#include <array>
#include <cstdint>

#include "engine/log/log.h"

namespace Engine {
namespace {

// Indexed directly by Parts::dayOfWeek, so the order has to follow the numeric values of
// DateTime's day of week, with Sunday as 0.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> kDayAbbreviations = {"Sun", "Mon", "Tue", "Wed",
                                                               "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 12> kMonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int kMaxFractionDigits = 7;
// Entry n is 10 to the power n. The fraction code indexes it with 7 minus the run length, which
// stays within 0 to 6 for runs of one to seven letters.
constexpr int64_t kPowersOfTen[8] = {1, 10, 100, 1000, 10'000, 100'000, 1'000'000, 10'000'000};

// The pattern behind a one-letter standard format; empty for a letter that names none.
std::string_view ExpandStandard(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            // The separators are quoted, so they are copied as literals; the unquoted K at the end
            // is a specifier whose output depends on the value's kind.
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            return {};
    }
}

// Length of the run of equal characters that starts at i, which must be a valid index. In "dddd,
// dd" it gives 4 at index 0 and 2 at index 6.
size_t RepeatCount(std::string_view pattern, size_t i) {
    size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == pattern[i]) ++n;
    return n;
}

// Pads with leading zeros but never cuts digits off: 7 with a minimum of 2 gives "07", while 2024
// with a minimum of 3 stays "2024".
void AppendNumber(std::string& out, int64_t value, size_t minDigits) {
    const std::string digits = std::to_string(value);
    if (digits.size() < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// Writes the sign, then the hours and, from three letters on, the minutes. For 19800 seconds,
// lengths 1, 2 and 3 give "+5", "+05" and "+05:30". A zero offset gets a plus sign.
void AppendOffset(std::string& out, int64_t offsetSeconds, size_t tokenLength) {
    out.push_back(offsetSeconds >= 0 ? '+' : '-');
    const int64_t magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    const int64_t hours = magnitude / 3600 % 24;
    const int64_t minutes = magnitude / 60 % 60;
    if (tokenLength <= 1) {
        AppendNumber(out, hours, 1);
        return;
    }
    AppendNumber(out, hours, 2);
    if (tokenLength >= 3) {
        out.push_back(':');
        AppendNumber(out, minutes, 2);
    }
}

// Calendar fields of a value, computed once per formatting call.
struct Parts {
    int year, month, day, hour, minute, second;
    int64_t fraction;  // ticks within the second
    int dayOfWeek;
};

// Appends the text for `pattern` to `out` and returns false at the first malformed token. Text
// written before that point stays in `out`, so the caller has to clear it. One-letter patterns are
// read as custom specifiers here, because the standard letters have been expanded earlier.
bool FormatPattern(const DateTime& value, const Parts& p, std::string_view pattern, const TimeZone& zone,
                   const std::function<int64_t()>& localOffset, std::string& out) {
    size_t i = 0;
    while (i < pattern.size()) {
        const char ch = pattern[i];
        size_t len = 1;
        switch (ch) {
            case 'g':
                len = RepeatCount(pattern, i);
                out += "A.D.";
                break;
            case 'h': {
                len = RepeatCount(pattern, i);
                // On the 12-hour clock both midnight and noon show as 12: hour 0 gives 12, 12
                // gives 12 and 13 gives 1.
                const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
                AppendNumber(out, hour12, len < 2 ? 1 : 2);
                break;
            }
            case 'H':
            case 'm':
            case 's': {
                len = RepeatCount(pattern, i);
                const int number = ch == 'H' ? p.hour : (ch == 'm' ? p.minute : p.second);
                AppendNumber(out, number, len < 2 ? 1 : 2);
                break;
            }
            case 'f':
            case 'F': {
                len = RepeatCount(pattern, i);
                // A longer run would make the table index below wrap around, so this check has to
                // come before the division.
                if (len > static_cast<size_t>(kMaxFractionDigits)) return false;
                // Keeps the leading `len` digits and truncates the rest without rounding: 1234567
                // ticks with "fff" become 123.
                int64_t fraction = p.fraction / kPowersOfTen[kMaxFractionDigits - len];
                if (ch == 'f') {
                    AppendNumber(out, fraction, len);
                    break;
                }
                size_t effective = len;
                // Each trailing zero removed also lowers the width, so leading zeros survive. With
                // "FFFF" and 50000 ticks, 50 at width 4 becomes 5 at width 3 and is written as
                // "005".
                while (effective > 0 && fraction % 10 == 0) {
                    fraction /= 10;
                    --effective;
                }
                if (effective > 0) {
                    AppendNumber(out, fraction, effective);
                } else if (!out.empty() && out.back() == '.') {
                    out.pop_back();  // nothing after the point: drop it too
                }
                break;
            }
            case 't': {
                len = RepeatCount(pattern, i);
                const std::string_view designator = p.hour < 12 ? "AM" : "PM";
                out += len == 1 ? designator.substr(0, 1) : designator;
                break;
            }
            case 'd':
                len = RepeatCount(pattern, i);
                if (len <= 2) {
                    AppendNumber(out, p.day, len);
                } else {
                    out += len == 3 ? kDayAbbreviations[static_cast<size_t>(p.dayOfWeek)]
                                    : kDayNames[static_cast<size_t>(p.dayOfWeek)];
                }
                break;
            case 'M':
                len = RepeatCount(pattern, i);
                if (len <= 2) {
                    AppendNumber(out, p.month, len);
                } else {
                    out += len == 3 ? kMonthAbbreviations[static_cast<size_t>(p.month - 1)]
                                    : kMonthNames[static_cast<size_t>(p.month - 1)];
                }
                break;
            case 'y':
                len = RepeatCount(pattern, i);
                // Up to two letters show the year within its century, longer runs the full year
                // padded to the run length: 2005 gives "5", "05" and "2005" for "y", "yy" and
                // "yyyy".
                AppendNumber(out, len <= 2 ? p.year % 100 : p.year, len);
                break;
            case 'z':
                len = RepeatCount(pattern, i);
                // A value that is not UTC, unmarked ones included, takes the zone's offset here,
                // whereas K writes nothing for an unmarked value.
                AppendOffset(out, value.Kind() == DateTimeKind::Utc ? 0 : localOffset(), len);
                break;
            case 'K':
                if (value.Kind() == DateTimeKind::Utc) {
                    out.push_back('Z');
                } else if (value.Kind() == DateTimeKind::Local) {
                    AppendOffset(out, localOffset(), 3);
                }
                break;
            case '\'':
            case '"': {
                size_t j = i + 1;
                bool closed = false;
                while (j < pattern.size()) {
                    if (pattern[j] == ch) {
                        closed = true;
                        break;
                    }
                    // Steps over the backslash so that the next character is copied even if it is
                    // the closing quote.
                    if (pattern[j] == '\\' && j + 1 < pattern.size()) ++j;
                    out.push_back(pattern[j++]);
                }
                if (!closed) return false;
                // Covers both quotes: 'T' at index 0 closes at index 2 and has length 3.
                len = j - i + 1;
                break;
            }
            case '%':
                if (i + 1 >= pattern.size() || pattern[i + 1] == '%') return false;
                // Runs the single following character as a pattern of its own. "%d" therefore
                // gives the bare day number, although "d" alone is the standard short date. A
                // quote or backslash after the percent sign fails, since nothing follows it in the
                // one-character pattern.
                if (!FormatPattern(value, p, pattern.substr(i + 1, 1), zone, localOffset, out)) return false;
                len = 2;
                break;
            case '\\':
                if (i + 1 >= pattern.size()) return false;
                out.push_back(pattern[i + 1]);
                len = 2;
                break;
            default:
                out.push_back(ch);  // ':' and '/' are the invariant separators themselves
                break;
        }
        i += len;
    }
    return true;
}

}  // namespace

std::string DateTimeFormat::Format(const DateTime& value, std::string_view format, const TimeZone& zone) {
    std::string_view pattern = format;
    if (format.empty()) {
        pattern = ExpandStandard('G');
    } else if (format.size() == 1) {
        pattern = ExpandStandard(format[0]);
        if (pattern.empty()) {
            Log::Error("[DateTimeFormat] Unsupported date format \"{}\"", format);
            pattern = ExpandStandard('G');
        }
    }
    const int64_t ticks = value.Ticks();
    Parts parts{};
    parts.year = value.Year();
    parts.month = value.Month();
    parts.day = value.Day();
    parts.hour = value.Hour();
    parts.minute = value.Minute();
    parts.second = value.Second();
    parts.fraction = ticks % TimeSpan::kTicksPerSecond;
    parts.dayOfWeek = static_cast<int>(value.DayOfWeek());
    // The offset is looked up only when a z or K token asks for it. The lambda captures locals by
    // reference, so it must not outlive this call.
    const std::function<int64_t()> localOffset = [&]() {
        return zone.OffsetSecondsAtLocal(ticks, value.IsDaylightOccurrence());
    };
    std::string out;
    if (!FormatPattern(value, parts, pattern, zone, localOffset, out)) {
        Log::Error("[DateTimeFormat] Invalid date format \"{}\"", format);
        out.clear();
        // The result can be ignored because the "G" pattern holds no quote, escape, percent sign
        // or fraction run, the tokens that can fail.
        FormatPattern(value, parts, ExpandStandard('G'), zone, localOffset, out);
    }
    return out;
}

}  // namespace Engine
