#include "engine/datetime/time_zone.h"

#include <algorithm>
#include <ctime>

#include "engine/core/clock.h"

namespace Engine {
namespace {

// Far enough apart that a transition between them is seen, near enough that two
// transitions never are: 36 hours either side covers every zone offset (-12..+14 h).
constexpr int64_t kProbeTicks = 36LL * 3600 * kTicksPerSecond;

int64_t DeviceOffsetSeconds(int64_t utcTicks) {
    // Floor division: instants before 1970 must not round toward the epoch.
    int64_t seconds = (utcTicks - kUnixEpochTicks) / kTicksPerSecond;
    if ((utcTicks - kUnixEpochTicks) % kTicksPerSecond < 0) --seconds;
    const time_t t = static_cast<time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace

TimeZone::TimeZone() : offset_(&DeviceOffsetSeconds) {}

TimeZone::TimeZone(OffsetFunction offsetSecondsAtUtc) : offset_(std::move(offsetSecondsAtUtc)) {
    if (!offset_) offset_ = [](int64_t) -> int64_t { return 0; };
}

TimeZone::TimeZone(const IClock& clock)
    : offset_([&clock](int64_t utcTicks) { return clock.UtcOffsetSeconds(utcTicks); }) {}

TimeZone TimeZone::Fixed(int64_t offsetSeconds) {
    return TimeZone([offsetSeconds](int64_t) { return offsetSeconds; });
}

int64_t TimeZone::OffsetSecondsAtUtc(int64_t utcTicks) const {
    return offset_(utcTicks);
}

TimeZone::LocalCandidates TimeZone::Candidates(int64_t localTicks) const {
    LocalCandidates c;
    c.before = offset_(localTicks - kProbeTicks);
    c.after = offset_(localTicks + kProbeTicks);
    // An offset is valid for this wall time when the instant it names has that offset.
    c.beforeValid = offset_(localTicks - c.before * kTicksPerSecond) == c.before;
    c.afterValid = offset_(localTicks - c.after * kTicksPerSecond) == c.after;
    return c;
}

int64_t TimeZone::OffsetSecondsAtLocal(int64_t localTicks, bool daylightOccurrence) const {
    const LocalCandidates c = Candidates(localTicks);
    if (c.before == c.after) {
        // No transition nearby; a direct look-up also handles zones that change often.
        const int64_t guess = offset_(localTicks - c.before * kTicksPerSecond);
        return offset_(localTicks - guess * kTicksPerSecond) == guess ? guess : c.before;
    }
    if (c.beforeValid && c.afterValid) {
        return daylightOccurrence ? std::max(c.before, c.after) : std::min(c.before, c.after);
    }
    if (c.beforeValid) return c.before;
    if (c.afterValid) return c.after;
    return std::min(c.before, c.after);
}

bool TimeZone::IsDaylightOccurrenceOfRepeatedTime(int64_t utcTicks) const {
    const int64_t offset = offset_(utcTicks);
    const LocalCandidates c = Candidates(utcTicks + offset * kTicksPerSecond);
    if (c.before == c.after || !c.beforeValid || !c.afterValid) return false;
    return offset == std::max(c.before, c.after);
}

}  // namespace Engine
