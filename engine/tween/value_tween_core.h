#pragma once
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/tween/tween_core.h"

namespace Engine {

// How a tweened value type interpolates, adds up and snaps. Linear types share one form;
// quaternions compose instead of adding and interpolate along the sphere.
template <typename T>
struct TweenValueTraits {
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& v, float k) { return v * k; }
    static T Snap(const T& v);
};

template <>
inline float TweenValueTraits<float>::Snap(const float& v) {
    return Mathf::Round(v);
}
template <>
inline Vector2 TweenValueTraits<Vector2>::Snap(const Vector2& v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y)};
}
template <>
inline Vector3 TweenValueTraits<Vector3>::Snap(const Vector3& v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
}
template <>
inline Vector4 TweenValueTraits<Vector4>::Snap(const Vector4& v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z), Mathf::Round(v.w)};
}
template <>
inline Color TweenValueTraits<Color>::Snap(const Color& v) {
    return v;
}

// Whole numbers tween through floats and round half to even at every step.
template <>
struct TweenValueTraits<int> {
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Scale(int v, float k) { return Mathf::RoundToInt(static_cast<float>(v) * k); }
    static int Snap(int v) { return v; }
};

template <>
struct TweenValueTraits<Quaternion> {
    // Relative rotations compose: the offset applies after the start rotation.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return (a * b).normalized(); }
    static Quaternion Sub(const Quaternion& a, const Quaternion& b) { return Quaternion::Inverse(b) * a; }
    // The rotation `v` turned k times.
    static Quaternion Scale(const Quaternion& v, float k) {
        float angle = 0.0f;
        Vector3 axis;
        v.ToAngleAxis(angle, axis);
        return Quaternion::AngleAxis(std::fmod(angle * k, 360.0f), axis);
    }
    static Quaternion Snap(const Quaternion& v) { return v; }
};

// A tween of one value through a getter and a setter (float, int, Vector2/3/4, Color,
// Quaternion). The start value is read when the tween first moves; relative tweens add the
// end to it, incremental loops add the change once more each loop.
template <typename T>
class ValueTweenCore final : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;

    ValueTweenCore(TweenManager& m, std::function<T()> get, std::function<void(const T&)> set,
                   const T& endValue, float seconds)
        : TweenCore(m), getter(std::move(get)), setter(std::move(set)), end(endValue) {
        duration = seconds > 0.0f ? seconds : 0.0f;
    }

    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T start{};
    T end{};
    T change{};
    bool relative = false;
    bool snapping = false;
    bool startGiven = false;  // From() or an explicit start: the getter is not read at start-up

    void SetRelative(bool value) override { relative = value; }
    void SetSnapping(bool value) override { snapping = value; }

    void MakeFrom(bool fromRelative) override {
        const T current = getter();
        start = fromRelative || relative ? Traits::Add(current, end) : end;
        end = current;
        relative = false;
        startGiven = true;
        Show(start);
    }

    // Plays from `from` instead of the value found at start-up; shown at once.
    void SetStart(const T& from) {
        start = from;
        startGiven = true;
        Show(start);
    }

protected:
    bool Startup() override {
        if (!startGiven) {
            start = getter();
            if (relative) end = Traits::Add(start, end);
        }
        change = Traits::Sub(end, start);
        return true;
    }

    void ApplyMove(const TweenLoopPoint& /*from*/, const TweenLoopPoint& dest, bool /*backwards*/,
                   TweenMove /*move*/) override {
        const float e = EasedProgress(dest);
        T value;
        if (e == 1.0f)
            value = end;
        else if (e == 0.0f)
            value = start;
        else
            value = Interpolate(e);
        if (loopType == LoopType::Incremental && dest.loop > 0) value = Offset(value, dest.loop);
        Show(value);
    }

private:
    T Interpolate(float e) const {
        if constexpr (std::is_same_v<T, Quaternion>) {
            return Quaternion::SlerpUnclamped(start, end, e);
        } else if constexpr (std::is_same_v<T, int>) {
            return Mathf::RoundToInt(static_cast<float>(start) + static_cast<float>(end - start) * e);
        } else {
            return Traits::Add(start, Traits::Scale(change, e));
        }
    }

    T Offset(const T& value, int loopsDone) const {
        if constexpr (std::is_same_v<T, Quaternion>) {
            return (Traits::Scale(end * Quaternion::Inverse(start), static_cast<float>(loopsDone)) * value)
                .normalized();
        } else if constexpr (std::is_same_v<T, int>) {
            return value + (end - start) * loopsDone;
        } else {
            return Traits::Add(value, Traits::Scale(change, static_cast<float>(loopsDone)));
        }
    }

    void Show(const T& value) {
        if (!setter) return;
        setter(snapping ? Traits::Snap(value) : value);
    }
};

}  // namespace Engine
