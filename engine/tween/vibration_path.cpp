/*
 * Turns a punch or shake into a list of offsets and segment durations for a waypoint tween to
 * play. Both builders choose a segment count, then push one duration and one offset per segment,
 * ending on a zero offset.
 */
#include "engine/tween/vibration_path.h"

#include <algorithm>

#include "engine/math/quaternion.h"
#include "engine/random/random.h"

namespace Engine {

namespace {
int SegmentCount(int vibrato, float duration) {
    // The product is cut to a whole number: 10 per second over 0.35 seconds gives 3. Two is the
    // floor because the last offset is zero, so a single segment would never move.
    const int n = static_cast<int>(static_cast<float>(vibrato) * duration);
    return std::max(2, n);
}
}  // namespace

VibrationPath VibrationPath::Punch(const Vector3& punch, float duration, int vibrato, float elasticity) {
    VibrationPath path;
    const int n = SegmentCount(vibrato, duration);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const float strength = punch.magnitude();
    const Vector3 direction = punch.normalized();
    // Segment i lasts in proportion to i + 1.
    const float weights = static_cast<float>(n * (n + 1)) * 0.5f;
    // With n = 4 over 1 second the weights sum to 10, so the segments last 0.1, 0.2, 0.3 and 0.4.
    // The offsets are the full punch, back by 0.75 of it times the elasticity, out by 0.5, then
    // zero.
    for (int i = 0; i < n; ++i) {
        path.durations.push_back(duration * static_cast<float>(i + 1) / weights);
        const float swing = strength * (1.0f - static_cast<float>(i) / static_cast<float>(n));
        if (i == n - 1)
            path.offsets.push_back(Vector3::zero());
        else if (i == 0)
            path.offsets.push_back(punch);
        else if (i % 2 == 1)
            path.offsets.push_back(direction * -(swing * elasticity));
        else
            path.offsets.push_back(direction * swing);
    }
    return path;
}

VibrationPath VibrationPath::Shake(const Vector3& strength, float duration, int vibrato, float randomness,
                                   bool fadeOut, ShakeRandomnessMode mode, Random& random) {
    VibrationPath path;
    const int n = SegmentCount(vibrato, duration);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    const float jitter = mode == ShakeRandomnessMode::Harmonic ? randomness * 0.25f : randomness;
    Vector3 direction = random.onUnitSphere();
    for (int i = 0; i < n; ++i) {
        path.durations.push_back(duration / static_cast<float>(n));
        if (i == n - 1) {
            path.offsets.push_back(Vector3::zero());
            break;
        }
        if (i > 0) {
            // Swing back the other way, turned about a random axis across the swing.
            const Vector3 back = -direction;
            // An axis at right angles to the swing makes the drawn angle the real angle between
            // the two directions. The cross product vanishes when the random vector lies along the
            // swing, so up is tried next, then right for a vertical swing.
            Vector3 axis = Vector3::Cross(back, random.onUnitSphere());
            if (axis.sqrMagnitude() < 1e-8f) axis = Vector3::Cross(back, Vector3::up());
            if (axis.sqrMagnitude() < 1e-8f) axis = Vector3::right();
            direction =
                (Quaternion::AngleAxis(random.Range(-jitter, jitter), axis.normalized()) * back).normalized();
        }
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        // Strength scales only the stored offset; the direction stays a unit vector for the next
        // turn.
        path.offsets.push_back(Vector3::Scale(direction, strength) * fade);
    }
    return path;
}

}  // namespace Engine
