#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/math/keyframe.h"

namespace Engine {

// A float curve through keys with Hermite tangents (eases, spawn rates, damage fall-off),
// evaluated at any time with clamp, loop or ping-pong wrapping outside the keys.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two keys; a single key when the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-curve with flat ends between two keys; a single key when the times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The value at time. No keys gives 0; one key gives its value.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }

    // Inserts a key in time order and returns its index; -1 (nothing added) when a key already
    // sits at that time.
    int AddKey(const Keyframe& key);
    // Inserts a key with tangents following its neighbours (the slope between them; flat at an
    // end of the curve).
    int AddKey(float time, float value);
    // Replaces the key at index and re-sorts; returns its new index (-1 for a bad index or a
    // time taken by another key, leaving the curve unchanged).
    int MoveKey(int index, const Keyframe& key);
    // Removes the key at index; a bad index does nothing and returns false.
    bool RemoveKey(int index);

    WrapMode preWrapMode() const { return preWrapMode_; }
    WrapMode postWrapMode() const { return postWrapMode_; }
    void SetPreWrapMode(WrapMode m) { preWrapMode_ = m; }
    void SetPostWrapMode(WrapMode m) { postWrapMode_ = m; }

    bool operator==(const AnimationCurve& o) const = default;

private:
    void Sort();
    int IndexOfTime(float time) const;

    std::vector<Keyframe> keys_;
    WrapMode preWrapMode_ = WrapMode::ClampForever;
    WrapMode postWrapMode_ = WrapMode::ClampForever;
};

}  // namespace Engine
