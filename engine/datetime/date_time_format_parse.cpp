// The reading half of DateTimeFormat: exact patterns, ISO 8601 and general date texts.
#include <array>
#include <cstdint>

#include "engine/datetime/date_time_format.h"

namespace Engine {

// Filled token by token and turned into a DateTime by Finish. The value -1 marks a date part or
// weekday that was not read; digits never produce it, so it stays distinct from a parsed 0. Time
// parts need no such mark, as a missing one simply counts as zero.
struct DateTimeFormat::Fields {
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fractionTicks = 0;
    bool twoDigitYear = false;
    bool hour12 = false;
    int timeMark = 0;  // 0 none, 1 AM, 2 PM
    int dayOfWeek = -1;
    bool utc = false;
    bool hasOffset = false;
    int64_t offsetSeconds = 0;
};

namespace {

constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr int64_t kPowersOfTen[8] = {1, 10, 100, 1000, 10'000, 100'000, 1'000'000, 10'000'000};
// The last year that a two-digit year can stand for; Finish derives the century from it.
constexpr int kTwoDigitYearMax = 2029;

char Lower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool IsWhite(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// A read position in the text being parsed.
struct Cursor {
    // One Cursor is shared by reference through a whole parse. Its position only moves forward and
    // never passes text.size(), which the substr call for the era relies on.
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Match(char ch) {
        // Peek returns a NUL at the end of the text, so the AtEnd test is needed to keep a NUL in
        // the pattern from matching there.
        if (Peek() != ch || AtEnd()) return false;
        ++pos;
        return true;
    }
    // Between minDigits and maxDigits decimal digits.
    bool Digits(size_t minDigits, size_t maxDigits, int& value) {
        size_t n = 0;
        int64_t v = 0;
        while (n < maxDigits && pos + n < text.size() && text[pos + n] >= '0' && text[pos + n] <= '9') {
            v = v * 10 + (text[pos + n] - '0');
            ++n;
        }
        // Too few digits leave both the position and `value` untouched. Extra digits are not an
        // error here; they stay unread for the next token or for the final end-of-text check.
        if (n < minDigits) return false;
        pos += n;
        value = static_cast<int>(v);
        return true;
    }
    // A word from `words` (or its first `length` letters) in any letter case; its index or -1.
    template <size_t N>
    int Word(const std::array<std::string_view, N>& words, size_t length) {
        for (size_t w = 0; w < N; ++w) {
            const std::string_view word = length ? words[w].substr(0, length) : words[w];
            // A word longer than the remaining text is skipped, which keeps the comparison below
            // within bounds.
            if (pos + word.size() > text.size()) continue;
            bool same = true;
            for (size_t k = 0; k < word.size() && same; ++k) same = Lower(text[pos + k]) == Lower(word[k]);
            if (same) {
                pos += word.size();
                return static_cast<int>(w);
            }
        }
        return -1;
    }
    // Fraction digits, at most `maxDigits`, as ticks; the count read goes to `count`.
    int64_t Fraction(size_t maxDigits, size_t& count) {
        int64_t v = 0;
        count = 0;
        while (count < maxDigits && !AtEnd() && Peek() >= '0' && Peek() <= '9') {
            v = v * 10 + (text[pos++] - '0');
            ++count;
        }
        // Scales the digits read to seven places: "25" becomes 25 * 100000 = 2500000 ticks. With
        // no digits the result is 0. `maxDigits` must not exceed 7, or the table index would wrap
        // around.
        return v * kPowersOfTen[7 - count];
    }
    // "+hh", "+hh:mm" or "+hhmm" (also '-'); hours to 14.
    bool Offset(int64_t& seconds, bool hoursOneOrTwoDigits) {
        const char sign = Peek();
        if (sign != '+' && sign != '-') return false;
        ++pos;
        int hours = 0;
        int minutes = 0;
        // From here on a failure leaves the sign consumed, so callers have to give up the whole
        // parse instead of trying another reading.
        if (!Digits(hoursOneOrTwoDigits ? 1 : 2, 2, hours)) return false;
        if (Match(':')) {
            if (!Digits(2, 2, minutes)) return false;
        } else if (Peek() >= '0' && Peek() <= '9') {
            if (!Digits(2, 2, minutes)) return false;
        }
        if (hours > 14 || minutes > 59) return false;
        // The sign applies to hours and minutes together: "-03:30" gives -(10800 + 1800) = -12600
        // seconds.
        seconds = (hours * 3600LL + minutes * 60LL) * (sign == '-' ? -1 : 1);
        return true;
    }
};

size_t RepeatCount(std::string_view pattern, size_t i) {
    size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == pattern[i]) ++n;
    return n;
}

// Declared ahead because the two functions call each other: ParsePattern loops over ParseToken,
// and ParseToken reads the character after a percent sign through ParsePattern.
bool ParsePattern(Cursor& in, std::string_view pattern, DateTimeFormat::Fields& f);

// Reads the one token at pattern[i] from the text, stores its value in `f` and moves `i` past the
// token. On false the cursor and the fields may be partly changed, so the parse has to be
// abandoned.
bool ParseToken(Cursor& in, std::string_view pattern, size_t& i, DateTimeFormat::Fields& f) {
    const char ch = pattern[i];
    size_t len = 1;
    // One-letter specifiers take one or two digits, doubled ones exactly two.
    auto numeric = [&](int& target) {
        len = RepeatCount(pattern, i);
        return in.Digits(len < 2 ? 1 : 2, 2, target);
    };
    bool ok = true;
    switch (ch) {
        case 'y':
            len = RepeatCount(pattern, i);
            if (len <= 2) {
                // Only marks the year as short; Finish adds the century once all tokens are read.
                f.twoDigitYear = true;
                ok = in.Digits(len < 2 ? 1 : 2, 2, f.year);
            } else {
                ok = in.Digits(len, len, f.year);
            }
            break;
        case 'M':
            len = RepeatCount(pattern, i);
            if (len <= 2) {
                ok = in.Digits(len < 2 ? 1 : 2, 2, f.month);
            } else {
                const int index = in.Word(kMonthNames, len == 3 ? 3 : 0);
                ok = index >= 0;
                // The table counts from 0 and months from 1. A failed lookup gives 0 here, but
                // `ok` is already false then.
                f.month = index + 1;
            }
            break;
        case 'd':
            len = RepeatCount(pattern, i);
            if (len <= 2) {
                ok = in.Digits(len < 2 ? 1 : 2, 2, f.day);
            } else {
                // Kept only as a cross-check: Finish rejects the text if this weekday does not
                // belong to the date.
                f.dayOfWeek = in.Word(kDayNames, len == 3 ? 3 : 0);
                ok = f.dayOfWeek >= 0;
            }
            break;
        case 'h':
            f.hour12 = true;
            ok = numeric(f.hour);
            break;
        case 'H':
            ok = numeric(f.hour);
            break;
        case 'm':
            ok = numeric(f.minute);
            break;
        case 's':
            ok = numeric(f.second);
            break;
        case 'f':
        case 'F': {
            len = RepeatCount(pattern, i);
            if (len > 7) return false;
            size_t count = 0;
            f.fractionTicks = in.Fraction(len, count);
            // "f" needs exactly as many digits as letters, while "F" accepts fewer or none. "fff"
            // rejects "12" but "FFF" reads it as 1200000 ticks.
            ok = ch == 'F' || count == len;
            break;
        }
        case 't': {
            len = RepeatCount(pattern, i);
            static constexpr std::array<std::string_view, 2> kMarks = {"AM", "PM"};
            const int mark = in.Word(kMarks, len == 1 ? 1 : 0);
            ok = mark >= 0;
            // Shifts the index so that 0 keeps meaning that no mark was read: AM becomes 1 and PM
            // becomes 2.
            f.timeMark = mark + 1;
            break;
        }
        case 'z':
            len = RepeatCount(pattern, i);
            ok = in.Offset(f.offsetSeconds, len == 1);
            f.hasOffset = true;
            break;
        case 'K':
            // If neither a Z nor a sign follows, K matches nothing and still succeeds, which
            // leaves the value unmarked.
            if (in.Match('Z')) {
                f.utc = true;
            } else if (in.Peek() == '+' || in.Peek() == '-') {
                ok = in.Offset(f.offsetSeconds, false);
                f.hasOffset = true;
            }
            break;
        case 'g':
            len = RepeatCount(pattern, i);
            // Unlike the month, day and AM/PM words, the era has to match in exact letter case.
            ok = in.text.substr(in.pos, 4) == "A.D.";
            if (ok) in.pos += 4;
            break;
        case '\'':
        case '"': {
            size_t j = i + 1;
            while (j < pattern.size() && pattern[j] != ch) {
                // An escaped character is matched literally, so an escaped quote does not end the
                // literal.
                if (pattern[j] == '\\' && j + 1 < pattern.size()) ++j;
                if (!in.Match(pattern[j])) return false;
                ++j;
            }
            if (j >= pattern.size()) return false;
            len = j - i + 1;
            break;
        }
        case '%':
            if (i + 1 >= pattern.size() || pattern[i + 1] == '%') return false;
            ok = ParsePattern(in, pattern.substr(i + 1, 1), f);
            len = 2;
            break;
        case '\\':
            if (i + 1 >= pattern.size()) return false;
            ok = in.Match(pattern[i + 1]);
            len = 2;
            break;
        case '.':
            if (!in.Match('.')) {
                // ".F" with no point in the text: the whole optional fraction is absent.
                if (i + 1 < pattern.size() && pattern[i + 1] == 'F') {
                    // Skips the point and the whole F run in the pattern. "ss.FFF" therefore
                    // accepts "07" as well as "07.5".
                    len = 1 + RepeatCount(pattern, i + 1);
                } else {
                    ok = false;
                }
            }
            break;
        default:
            ok = in.Match(ch);
            break;
    }
    i += len;
    return ok;
}

bool ParsePattern(Cursor& in, std::string_view pattern, DateTimeFormat::Fields& f) {
    size_t i = 0;
    while (i < pattern.size()) {
        if (!ParseToken(in, pattern, i, f)) return false;
    }
    return true;
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// Applies the steps that need all fields together, in a fixed order: defaults, century, 12-hour
// clock, weekday check, then kind and offset. It works on a copy, so the caller's fields stay
// unchanged.
std::optional<DateTime> DateTimeFormat::Finish(const Fields& fields, const TimeZone& zone) {
    Fields f = fields;
    if (f.year < 0) f.year = 1;
    if (f.month < 0) f.month = 1;
    if (f.day < 0) f.day = 1;
    if (f.twoDigitYear && f.year < 100) {
        // Years up to 29 get the century 20 and later ones 19: 29 becomes 2029 and 30 becomes
        // 1930. The test above leaves a year alone if another token has already read it with more
        // digits.
        f.year += (kTwoDigitYearMax / 100 - (f.year > kTwoDigitYearMax % 100 ? 1 : 0)) * 100;
    }
    if (f.hour12 && f.timeMark == 0) f.timeMark = 1;  // "hh" alone reads as a morning hour
    if (f.timeMark == 1) {
        if (f.hour > 12) return std::nullopt;
        // 12 AM is midnight, so 12 becomes 0.
        if (f.hour == 12) f.hour = 0;
    } else if (f.timeMark == 2) {
        if (f.hour > 23) return std::nullopt;
        // Noon stays 12 and 1 PM becomes 13. Hours 13 to 23 combined with PM are accepted as they
        // stand.
        if (f.hour < 12) f.hour += 12;
    }
    auto date = DateTime::TryCreate(f.year, f.month, f.day, f.hour, f.minute, f.second);
    if (!date) return std::nullopt;
    if (f.dayOfWeek >= 0 && static_cast<int>(date->DayOfWeek()) != f.dayOfWeek) return std::nullopt;
    // The fraction holds at most seven digits, so adding it cannot reach the next second.
    const int64_t ticks = date->Ticks() + f.fractionTicks;
    if (f.utc) return DateTime(ticks, DateTimeKind::Utc);
    if (!f.hasOffset) return DateTime(ticks, DateTimeKind::Unspecified);
    // An explicit offset names an instant, shown as local time of the zone.
    int64_t local = ticks - f.offsetSeconds * TimeSpan::kTicksPerSecond;
    bool daylight = false;
    // Near the ends of the range the UTC instant may not be representable even though the local
    // result is. The zone offset is then looked up by the written clock time instead.
    if (local < DateTime::kMinTicks || local > DateTime::kMaxTicks) {
        local += zone.OffsetSecondsAtLocal(ticks) * TimeSpan::kTicksPerSecond;
    } else {
        // Must run before the next line, as both lookups take the UTC instant and that line
        // overwrites it with local time.
        daylight = zone.IsDaylightOccurrenceOfRepeatedTime(local);
        local += zone.OffsetSecondsAtUtc(local) * TimeSpan::kTicksPerSecond;
    }
    // The shift into the zone can itself leave the valid range, so the result is checked once
    // more.
    if (local < DateTime::kMinTicks || local > DateTime::kMaxTicks) return std::nullopt;
    return DateTime::Local(local, daylight);
}

std::optional<DateTime> DateTimeFormat::ParseExact(std::string_view text, std::string_view format,
                                                   const TimeZone& zone) {
    std::string_view pattern = format;
    // A single letter is always a standard format here, and letters without a case below fail
    // before any text is read. A lone custom specifier needs the percent form, such as "%H".
    if (format.size() == 1) {
        switch (format[0]) {
            case 'd':
                pattern = "MM/dd/yyyy";
                break;
            case 'g':
                pattern = "MM/dd/yyyy HH:mm";
                break;
            case 'G':
                pattern = "MM/dd/yyyy HH:mm:ss";
                break;
            case 'o':
            case 'O':
                pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
                break;
            case 's':
                pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
                break;
            case 't':
                pattern = "HH:mm";
                break;
            case 'T':
                pattern = "HH:mm:ss";
                break;
            case 'u':
                pattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
                break;
            default:
                return std::nullopt;
        }
    }
    if (pattern.empty()) return std::nullopt;
    Cursor in{text};
    Fields fields;
    // The pattern must use up the whole text; leftover characters, even trailing blanks, make the
    // parse fail.
    if (!ParsePattern(in, pattern, fields) || !in.AtEnd()) return std::nullopt;
    return Finish(fields, zone);
}

// Reads a four-digit year, month and day, then optionally a time. Seconds may be left out, a
// fraction needs seconds before it, and a Z or offset is accepted only after a time.
// "2024-03-04T10:15Z" is read, "2024-03-04Z" is not.
std::optional<DateTime> DateTimeFormat::ParseIso(std::string_view text, const TimeZone& zone,
                                                 bool allowBlank) {
    Cursor in{text};
    Fields f;
    if (!in.Digits(4, 4, f.year) || !in.Match('-') || !in.Digits(2, 2, f.month) || !in.Match('-') ||
        !in.Digits(2, 2, f.day)) {
        return std::nullopt;
    }
    if (!in.AtEnd()) {
        if (!in.Match('T') && !(allowBlank && in.Match(' '))) return std::nullopt;
        if (!in.Digits(2, 2, f.hour) || !in.Match(':') || !in.Digits(2, 2, f.minute)) return std::nullopt;
        if (in.Match(':')) {
            if (!in.Digits(2, 2, f.second)) return std::nullopt;
            if (in.Match('.')) {
                size_t count = 0;
                f.fractionTicks = in.Fraction(7, count);
                // A point has to be followed by at least one digit.
                if (count == 0) return std::nullopt;
                if (!in.AtEnd() && in.Peek() >= '0' && in.Peek() <= '9')
                    return std::nullopt;  // over 7 digits
            }
        }
        if (in.Match('Z')) {
            f.utc = true;
        } else if (in.Peek() == '+' || in.Peek() == '-') {
            if (!in.Offset(f.offsetSeconds, false)) return std::nullopt;
            f.hasOffset = true;
        }
    }
    if (!in.AtEnd()) return std::nullopt;
    return Finish(f, zone);
}

std::optional<DateTime> DateTimeFormat::ParseGeneral(std::string_view text, const TimeZone& zone) {
    text = TrimWhite(text);
    // ISO is tried first on its own cursor and fields, so a failed attempt leaves nothing behind
    // for the month-first reading below.
    if (auto iso = ParseIso(text, zone, true)) return iso;
    // Month/day/year with an optional time, as the invariant and US cultures write them.
    Cursor in{text};
    Fields f;
    if (!in.Digits(1, 2, f.month) || !in.Match('/') || !in.Digits(1, 2, f.day) || !in.Match('/') ||
        !in.Digits(4, 4, f.year)) {
        return std::nullopt;
    }
    if (!in.AtEnd()) {
        // At least one blank has to separate date and time; further ones are skipped.
        if (!IsWhite(in.Peek())) return std::nullopt;
        while (IsWhite(in.Peek()) && !in.AtEnd()) ++in.pos;
        // Without an AM or PM mark the hour counts on the 24-hour clock, because hour12 stays
        // false: "3/4/2024 13:05" is five past one in the afternoon of 4 March.
        if (!in.Digits(1, 2, f.hour) || !in.Match(':') || !in.Digits(2, 2, f.minute)) return std::nullopt;
        if (in.Match(':')) {
            if (!in.Digits(2, 2, f.second)) return std::nullopt;
            if (in.Match('.')) {
                size_t count = 0;
                f.fractionTicks = in.Fraction(7, count);
                if (count == 0) return std::nullopt;
            }
        }
        while (IsWhite(in.Peek()) && !in.AtEnd()) ++in.pos;
        if (!in.AtEnd()) {
            static constexpr std::array<std::string_view, 2> kMarks = {"AM", "PM"};
            const int mark = in.Word(kMarks, 0);
            if (mark < 0) return std::nullopt;
            f.timeMark = mark + 1;
            // Stricter than Finish, which would let 13 to 23 pass with PM. "1:05 PM" becomes
            // 13:05, while "13:05 PM" is rejected.
            if (f.hour > 12) return std::nullopt;
        }
    }
    if (!in.AtEnd()) return std::nullopt;
    return Finish(f, zone);
}

}  // namespace Engine
