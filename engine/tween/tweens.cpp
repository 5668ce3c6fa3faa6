/*
 * Builds tweens in a world's manager and forwards group actions to it. The creating functions have
 * the manager make and adopt a core, then return a handle to it, so the manager keeps ownership.
 * Everything reaches the manager through ManagerOf, so even a query creates it in a world that has
 * none.
 */
#include "engine/tween/tweens.h"

#include "engine/tween/sequence_core.h"
#include "engine/tween/waypoint_tween_core.h"

namespace Engine::Tweens {

Tween Float(World& world, float from, float to, float duration, std::function<void(float)> onValue) {
    // The number is shared because the getter and setter are separate closures; plain captures
    // would give each its own copy. FromTo shows the start value at once, so onValue first runs
    // before Float returns.
    auto value = std::make_shared<float>(from);
    return FromTo<float>(
        world, [value] { return *value; },
        [value, fn = std::move(onValue)](const float& v) {
            *value = v;
            if (fn) fn(v);
        },
        from, to, duration);
}

Tween Punch(World& world, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
            const Vector3& punch, float duration, int vibrato, float elasticity) {
    TweenManager& m = ManagerOf(world);
    auto& core = m.Create<WaypointTweenCore>(std::move(getter), std::move(setter),
                                             VibrationPath::Punch(punch, duration, vibrato, elasticity));
    return m.HandleOf(core);
}

Tween Shake(World& world, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
            float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
            ShakeRandomnessMode mode) {
    TweenManager& m = ManagerOf(world);
    // The swings are drawn here, once, so a looping or restarted shake repeats the same path.
    auto& core = m.Create<WaypointTweenCore>(
        std::move(getter), std::move(setter),
        VibrationPath::Shake(strength, duration, vibrato, randomness, fadeOut, mode, world.random()));
    return m.HandleOf(core);
}

Sequence CreateSequence(World& world) {
    TweenManager& m = ManagerOf(world);
    auto& core = m.Create<SequenceCore>();
    // HandleOf gives a plain Tween, so the Sequence handle is built from the table and the core's
    // key.
    return Sequence(m.table(), core.key);
}

Tween DelayedCall(World& world, float delay, std::function<void()> callback, bool unscaled) {
    // A sequence holding nothing but the interval: reaching its end is what runs the callback.
    Sequence s = CreateSequence(world);
    s.AppendInterval(delay).SetUpdate(unscaled).OnComplete(std::move(callback));
    return s;
}

int Kill(World& world, TweenTarget target, bool complete) {
    return ManagerOf(world).KillTarget(target, complete);
}

int Kill(const Object& target, bool complete) {
    return Kill(target.world(), TweenTarget(target), complete);
}

int Complete(World& world, TweenTarget target) {
    return ManagerOf(world).CompleteTarget(target);
}

int Complete(const Object& target) {
    return Complete(target.world(), TweenTarget(target));
}

int Pause(World& world, TweenTarget target) {
    return ManagerOf(world).PauseTarget(target);
}

int Play(World& world, TweenTarget target) {
    return ManagerOf(world).PlayTarget(target);
}

bool IsTweening(World& world, TweenTarget target, bool onlyPlaying) {
    return ManagerOf(world).IsTweening(target, onlyPlaying);
}

int KillAll(World& world, bool complete) {
    return ManagerOf(world).KillAll(complete);
}

}  // namespace Engine::Tweens
