#pragma once
#include <functional>
#include <type_traits>

#include "engine/core/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween_core.h"
#include "engine/tween/vibration_path.h"

namespace Engine {

// Making tweens and acting on groups of them. Every tween lives in its world's TweenManager.
namespace Tweens {

// The world's tween manager (created on first use).
inline TweenManager& ManagerOf(World& world) {
    return world.GetOrCreateSystem<TweenManager>();
}

// Tweens a value from what `getter` gives when the tween starts to `end` over `duration`
// seconds, handing each step to `setter`. T is float, int, Vector2, Vector3, Vector4, Color or
// Quaternion.
template <typename T>
Tween To(World& world, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(const T&)>> setter, const T& end, float duration) {
    TweenManager& m = ManagerOf(world);
    auto& core = m.Create<ValueTweenCore<T>>(std::move(getter), std::move(setter), end, duration);
    return m.HandleOf(core);
}

// The same from a given start value (shown at once) instead of the getter's.
template <typename T>
Tween FromTo(World& world, std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(const T&)>> setter, const T& from, const T& to,
             float duration) {
    TweenManager& m = ManagerOf(world);
    auto& core = m.Create<ValueTweenCore<T>>(std::move(getter), std::move(setter), to, duration);
    core.SetStart(from);
    return m.HandleOf(core);
}

// A tween of a number of its own, reported to `onValue` at every step (counters, timers).
Tween Float(World& world, float from, float to, float duration, std::function<void(float)> onValue);

// Punches or shakes any Vector3 value reached through a getter and setter.
Tween Punch(World& world, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
            const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween Shake(World& world, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
            float duration, const Vector3& strength, int vibrato = 10, float randomness = 90.0f,
            bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);

// A new, empty sequence, playing.
Sequence CreateSequence(World& world);

// Calls `callback` after `delay` seconds, on unscaled time unless told otherwise. Killing it
// first means the callback never runs; completing it runs it at once.
Tween DelayedCall(World& world, float delay, std::function<void()> callback, bool unscaled = true);

// Every root tween filed under the target (the transform helpers file theirs under the
// transform). Each returns how many tweens it touched.
int Kill(World& world, TweenTarget target, bool complete = false);
int Kill(const Object& target, bool complete = false);
int Complete(World& world, TweenTarget target);
int Complete(const Object& target);
int Pause(World& world, TweenTarget target);
int Play(World& world, TweenTarget target);
bool IsTweening(World& world, TweenTarget target, bool onlyPlaying = false);
int KillAll(World& world, bool complete = false);

}  // namespace Tweens
}  // namespace Engine
