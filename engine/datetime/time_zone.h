#pragma once
#include <cstdint>
#include <functional>

namespace Engine {

class IClock;

// The zone that local date-times are read in: a function giving the offset from UTC, in
// seconds, at a UTC instant. Conversions between local and UTC time, the packed (binary)
// form of local values and offsets in texts all go through one of these, so tests and
// headless runs pass a fixed or scripted zone instead of the machine's.
class TimeZone {
public:
    using OffsetFunction = std::function<int64_t(int64_t utcTicks)>;

    // The machine's zone (localtime_r), the default wherever no zone is given.
    TimeZone();
    explicit TimeZone(OffsetFunction offsetSecondsAtUtc);
    // The zone of a clock (IClock::UtcOffsetSeconds); the clock must outlive the zone.
    TimeZone(const IClock& clock);  // NOLINT(google-explicit-constructor): a clock is a zone

    static TimeZone Device() { return TimeZone(); }
    static TimeZone Fixed(int64_t offsetSeconds);
    static TimeZone Utc() { return Fixed(0); }

    int64_t OffsetSecondsAtUtc(int64_t utcTicks) const;

    // The offset that applies to a local wall-clock time. A time the clocks passed twice
    // (the hour repeated when summer time ends) reads as standard time (the smaller
    // offset) unless `daylightOccurrence`; a time skipped when summer time starts also
    // takes the smaller offset, so every wall-clock time has exactly one reading.
    int64_t OffsetSecondsAtLocal(int64_t localTicks, bool daylightOccurrence = false) const;

    // True when the local time of `utcTicks` is one that occurs twice and this instant is
    // the first (summer-time) occurrence; such a local value remembers it, so that it
    // converts back to the same instant.
    bool IsDaylightOccurrenceOfRepeatedTime(int64_t utcTicks) const;

private:
    // The valid offsets of a local time (0, 1 or 2 of them) and the nearby offsets.
    struct LocalCandidates {
        int64_t before = 0;
        int64_t after = 0;
        bool beforeValid = false;
        bool afterValid = false;
    };
    LocalCandidates Candidates(int64_t localTicks) const;

    OffsetFunction offset_;
};

}  // namespace Engine
