#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/datetime/date_time.h"

namespace Engine {

// Invariant-culture date-time texts with standard and custom format patterns.
//
// Standard one-letter formats: "d" MM/dd/yyyy, "D" dddd, dd MMMM yyyy, "f", "F", "g",
// "G" MM/dd/yyyy HH:mm:ss (the default ToString()), "m"/"M" MMMM dd, "o"/"O" round trip
// yyyy-MM-ddTHH:mm:ss.fffffffK, "s" yyyy-MM-ddTHH:mm:ss, "t" HH:mm, "T" HH:mm:ss,
// "u" yyyy-MM-dd HH:mm:ssZ (no conversion), "y"/"Y" yyyy MMMM.
// Custom specifiers: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, h hh (12-hour), H HH,
// m mm, s ss, f..fffffff (fraction digits), F..FFFFFFF (fraction without trailing zeros;
// a '.' right before an empty one is dropped), t tt (A/AM, P/PM), z zz zzz (offset), K
// ("Z" for UTC, "+hh:mm" for local, nothing for unmarked), g (era "A.D."), ':' and '/',
// '...' or "..." literals, '\' escapes, '%' before a lone specifier. Other characters are
// copied. A malformed pattern logs "[DateTimeFormat] ..." and gives the "G"
// text when formatting, no value when parsing.
class DateTimeFormat {
public:
    static std::string Format(const DateTime& value, std::string_view format, const TimeZone& zone);

    // Parsing is exact: one-letter numeric specifiers take one
    // or two digits, doubled ones exactly two, "yyyy" exactly four; "hh" without "tt"
    // reads as a morning hour (12 is 0, above 12 fails); "F" fractions may be absent. A
    // 'K' or 'z' offset gives local time of `zone`, a 'Z' gives UTC (round-trip reading).
    // Date parts missing from the pattern default to 0001-01-01.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              const TimeZone& zone);

    // ISO 8601 (see DateTime::ParseIso); `allowBlank` also takes ' ' for 'T'.
    static std::optional<DateTime> ParseIso(std::string_view text, const TimeZone& zone, bool allowBlank);

    // See DateTime::Parse.
    static std::optional<DateTime> ParseGeneral(std::string_view text, const TimeZone& zone);

    // The fields a parse collects before its kind and offset are applied (parsing only).
    struct Fields;

private:
    static std::optional<DateTime> Finish(const Fields& fields, const TimeZone& zone);
};

}  // namespace Engine
