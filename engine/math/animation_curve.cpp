/*
 * Stores keyframes in time order and turns a time into a value by cubic interpolation between the
 * two keys around it. The constructors and SetKeys sort the whole list, while AddKey and MoveKey
 * insert at the right place, so the binary searches can rely on the order. Evaluate first brings a
 * time outside the keys back into range, or answers with an end value, and only then looks for the
 * segment.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    Sort();
}

void AnimationCurve::Sort() {
    // Stable, so keys sharing a time keep the order they were given in. Such a pair makes a jump:
    // at that time the search in Evaluate starts from the last of them.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    Sort();
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Both tangents inside the segment equal the slope, which makes the cubic a straight line.
    // From (0, 0) to (2, 10) the slope is 5.
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope),
                          Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

int AnimationCurve::IndexOfTime(float time) const {
    // Times are compared exactly, so keys a tiny step apart count as different.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].time == time) return static_cast<int>(i);
    return -1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (IndexOfTime(key.time) >= 0) return -1;
    const auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    const auto index = it - keys_.begin();
    keys_.insert(it, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe(time, value));
    if (index < 0) return index;
    const auto i = static_cast<size_t>(index);
    if (i > 0 && i + 1 < keys_.size()) {
        const Keyframe& prev = keys_[i - 1];
        const Keyframe& next = keys_[i + 1];
        // The new key lies strictly between its neighbours, so the time difference is not zero.
        // Between (0, 0) and (4, 8) the slope is 2, whatever value the new key has.
        const float slope = (next.value - prev.value) / (next.time - prev.time);
        keys_[i].inTangent = keys_[i].outTangent = slope;
    }
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    const int other = IndexOfTime(key.time);
    if (other >= 0 && other != index) return -1;
    // Later keys shift down before the insert, so the result is an index into the updated list.
    // With times 0, 1 and 2, moving index 0 to 1.5 returns 1.
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return false;
    keys_.erase(keys_.begin() + index);
    return true;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (keys_.size() == 1) return first.value;
    const float span = last.time - first.time;
    if (!(span > 0.0f)) return first.value;

    // Returns true when out is a time still to be evaluated, false when it is already the final
    // value. With keys at 1 and 3, time 3.5 becomes 1.5 under Loop and 2.5 under PingPong.
    const auto wrap = [&](WrapMode mode, float t, float endValue, float& out) {
        if (mode == WrapMode::Loop) {
            out = first.time + Mathf::Repeat(t - first.time, span);
            return true;
        }
        if (mode == WrapMode::PingPong) {
            out = first.time + Mathf::PingPong(t - first.time, span);
            return true;
        }
        out = endValue;
        return false;
    };
    float t = time;
    if (t < first.time || t > last.time) {
        const WrapMode mode = t < first.time ? preWrapMode_ : postWrapMode_;
        float wrapped = 0.0f;
        if (!wrap(mode, t, t < first.time ? first.value : last.value, wrapped)) return wrapped;
        t = wrapped;
    }
    if (!(t == t)) return first.value;  // NaN time
    // Past this test some key is later than t, so the upper_bound below cannot yield end() and
    // next can be dereferenced.
    if (t >= last.time) return last.value;

    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    // An infinite tangent has to leave here, as the polynomial would not give a finite value.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;  // stepped
    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are per unit of time but s runs from 0 to 1 over the segment, so they are scaled by
    // its length.
    const float m0 = k0.outTangent * dt, m1 = k1.inTangent * dt;
    // With flat tangents from (0, 0) to (2, 10), t = 0.5 gives s = 0.25 and a weight of 0.15625
    // for k1, so the result is 1.5625.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 + (s3 - s2) * m1 +
           (-2.0f * s3 + 3.0f * s2) * k1.value;
}

}  // namespace Engine
