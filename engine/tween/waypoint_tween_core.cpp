/*
 * Plays a list of offsets on top of a start value read once at start-up. Each move turns the loop
 * point into a time on the path, finds the segment holding it and eases within that segment.
 */
#include "engine/tween/waypoint_tween_core.h"

#include "engine/math/mathf.h"

namespace Engine {

WaypointTweenCore::WaypointTweenCore(TweenManager& m, std::function<Vector3()> get,
                                     std::function<void(const Vector3&)> set, VibrationPath p)
    : TweenCore(m), getter(std::move(get)), setter(std::move(set)), path(std::move(p)) {
    double total = 0.0;
    for (float d : path.durations) total += d;
    duration = static_cast<float>(total);
}

bool WaypointTweenCore::Startup() {
    // The getter must be callable here, while the setter may be empty.
    start = getter();
    return true;
}

Vector3 WaypointTweenCore::OffsetAt(double time) const {
    Vector3 previous = Vector3::zero();
    double segmentStart = 0.0;
    const size_t n = path.offsets.size();
    for (size_t i = 0; i < n; ++i) {
        const double span = path.durations[i];
        const bool last = i + 1 == n;
        // With segments of 0.1 and 0.2, time 0.2 is halfway through the second. The last segment
        // also takes any time beyond the end.
        if (time < segmentStart + span || last) {
            float t = span > 0.0 ? static_cast<float>((time - segmentStart) / span) : 1.0f;
            t = Mathf::Clamp01(t);
            const float e = Ease01(t, static_cast<float>(span));
            // Returning the waypoint itself lets the final zero offset restore the start exactly.
            if (e >= 1.0f) return path.offsets[i];
            return Vector3::LerpUnclamped(previous, path.offsets[i], e);
        }
        previous = path.offsets[i];
        segmentStart += span;
    }
    return Vector3::zero();
}

void WaypointTweenCore::ApplyMove(const TweenLoopPoint& /*from*/, const TweenLoopPoint& dest,
                                  bool /*backwards*/, TweenMove /*move*/) {
    double time = dest.end ? duration : dest.local;
    // Odd yoyo loops read the path backwards: with duration 1, local time 0.25 becomes 0.75.
    if (loopType == LoopType::Yoyo && (dest.loop % 2) == 1) time = duration - time;
    Vector3 value = start + OffsetAt(time);
    if (snapping) value = {Mathf::Round(value.x), Mathf::Round(value.y), Mathf::Round(value.z)};
    if (setter) setter(value);
}

}  // namespace Engine
