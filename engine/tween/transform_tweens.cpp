/*
 * Builds tweens of a transform's position, rotation and scale by pairing a getter with a setter
 * and handing both to To, Punch or Shake. Over and Vibrate make the pair, reach the transform
 * through a Ref and finish with Guard, which ties the tween to it. The functions at the end of the
 * chain choose local or world accessors and, where snapping is offered, pass the result through
 * Snapped. Additive turns and rotation vibrations tween an Euler offset instead: the getter stores
 * the starting rotation in a shared quaternion that the setter reads, so the getter has to run
 * before the first write.
 */
#include "engine/tween/transform_tweens.h"

#include <memory>

#include "engine/core/transform.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tweens.h"

namespace Engine::Tweens {

void Guard(Tween& tween, Object& target) {
    // A handle without a core is left as it is. Otherwise both fields are overwritten, so a tween
    // guarded twice belongs to the last object.
    if (TweenCore* c = tween.core()) {
        c->guard = &target;
        c->target = TweenTarget(target);
    }
}

namespace {

// A value tween over a transform reached through a weak handle, so a step after the
// transform's death writes nothing (the guard kills the tween before that anyway).
template <typename T, typename Get, typename Set>
Tween Over(Transform& transform, Get get, Set set, const T& end, float duration) {
    // The lambdas outlive this call, so they copy the weak handle and not the reference to the
    // transform.
    Ref<Transform> ref(&transform);
    Tween tween = To<T>(
        transform.world(),
        [ref, get]() -> T {
            // With the transform gone a default value is returned, and the setter below skips its
            // write.
            Transform* t = ref.Get();
            return t ? get(*t) : T{};
        },
        [ref, set](const T& v) {
            if (Transform* t = ref.Get()) set(*t, v);
        },
        end, duration);
    // Comes after To, because Guard writes into the core that the new handle refers to.
    Guard(tween, transform);
    return tween;
}

Tween Snapped(Tween tween, bool snapping) {
    // Only ever switches snapping on; with false the tween keeps the setting it was created with.
    if (snapping) tween.SetSnapping(true);
    return tween;
}

// Tweens an Euler offset from zero, applied to the rotation found at start-up, on the world
// axes (before it) or the object's own (after it).
Tween AddRotation(Transform& transform, const Vector3& euler, float duration, bool local, bool ownAxes) {
    // One quaternion shared by both lambdas and kept alive by them. If each captured its own copy,
    // the setter would never see the rotation that the getter stores.
    auto base = std::make_shared<Quaternion>();
    return Over<Vector3>(
        transform,
        [base, local](Transform& t) {
            *base = local ? t.localRotation() : t.rotation();
            // Starting from zero makes the end value the amount to turn: an end of (0, 720, 0) is
            // two full turns, and at half progress the offset is 360.
            return Vector3::zero();
        },
        [base, local, ownAxes](Transform& t, const Vector3& v) {
            // The order of the product matters: an offset on the right turns about the object's
            // own axes, one on the left about the outer ones, which are the parent's axes when
            // local is set. Each step starts again from base, so offsets do not pile up.
            const Quaternion q = ownAxes ? *base * Quaternion::Euler(v) : Quaternion::Euler(v) * *base;
            if (local)
                t.SetLocalRotation(q);
            else
                t.SetRotation(q);
        },
        euler, duration);
}

// Chooses what is interpolated for each mode: Euler numbers, an offset added to the starting
// rotation, or whole quaternions. local picks the accessors and must be the same for reading and
// writing, or the first step would jump.
Tween RotateBy(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode, bool local) {
    switch (mode) {
        // The three angles are tweened as plain numbers, so a start of 90 and an end of 450 travel
        // a full 360 degrees.
        case RotateMode::FastBeyond360:
            return Over<Vector3>(
                transform, [local](Transform& t) { return local ? t.localEulerAngles() : t.eulerAngles(); },
                [local](Transform& t, const Vector3& v) {
                    if (local)
                        t.SetLocalEulerAngles(v);
                    else
                        t.SetEulerAngles(v);
                },
                endEuler, duration);
        case RotateMode::WorldAxisAdd:
            return AddRotation(transform, endEuler, duration, local, false);
        case RotateMode::LocalAxisAdd:
            return AddRotation(transform, endEuler, duration, local, true);
        // Leaves the switch for the quaternion tween below.
        case RotateMode::Fast:
            break;
    }
    // The end is turned into an orientation first, so whole turns are lost: an end of 360 degrees
    // is the same orientation as 0.
    return Over<Quaternion>(
        transform, [local](Transform& t) { return local ? t.localRotation() : t.rotation(); },
        [local](Transform& t, const Quaternion& q) {
            if (local)
                t.SetLocalRotation(q);
            else
                t.SetRotation(q);
        },
        Quaternion::Euler(endEuler), duration);
}

// Shared by punches and shakes. elasticityOrRandomness is the elasticity for a punch and the
// randomness for a shake, while fadeOut and mode reach only Shake.
Tween Vibrate(Transform& transform, std::function<Vector3(Transform&)> get,
              std::function<void(Transform&, const Vector3&)> set, bool punch, const Vector3& amount,
              float duration, int vibrato, float elasticityOrRandomness, bool fadeOut,
              ShakeRandomnessMode mode) {
    // Held weakly for the same reason as in Over: the getter and setter live on inside the tween.
    Ref<Transform> ref(&transform);
    auto getter = [ref, get]() {
        Transform* t = ref.Get();
        return t ? get(*t) : Vector3::zero();
    };
    auto setter = [ref, set](const Vector3& v) {
        if (Transform* t = ref.Get()) set(*t, v);
    };
    Tween tween =
        punch ? Punch(transform.world(), getter, setter, amount, duration, vibrato, elasticityOrRandomness)
              : Shake(transform.world(), getter, setter, duration, amount, vibrato, elasticityOrRandomness,
                      fadeOut, mode);
    // Punch and Shake are given only the world and the accessors, so the tie to the transform is
    // made here.
    Guard(tween, transform);
    return tween;
}

// These four are named functions so that moves, scales, punches and shakes can pass the same
// accessors to Over and Vibrate.
Vector3 LocalPosition(Transform& t) {
    return t.localPosition();
}
void SetLocalPosition(Transform& t, const Vector3& v) {
    t.SetLocalPosition(v);
}
Vector3 LocalScale(Transform& t) {
    return t.localScale();
}
void SetLocalScale(Transform& t, const Vector3& v) {
    t.SetLocalScale(v);
}

// Rotation vibrations tween an Euler offset applied after the rotation found at start-up.
Tween VibrateRotation(Transform& transform, bool punch, const Vector3& amount, float duration, int vibrato,
                      float elasticityOrRandomness, bool fadeOut, ShakeRandomnessMode mode) {
    // Shared by the getter and setter below, as in AddRotation.
    auto base = std::make_shared<Quaternion>();
    return Vibrate(
        transform,
        [base](Transform& t) {
            *base = t.localRotation();
            // The vibration swings around zero, and a zero offset gives back the base rotation.
            // The amount is therefore in degrees about each of the object's own axes.
            return Vector3::zero();
        },
        [base](Transform& t, const Vector3& v) { t.SetLocalRotation(*base * Quaternion::Euler(v)); }, punch,
        amount, duration, vibrato, elasticityOrRandomness, fadeOut, mode);
}

}  // namespace

// ---------------------------------------------------------------- moves

Tween Move(Transform& transform, const Vector3& end, float duration, bool snapping) {
    return Snapped(Over<Vector3>(
                       transform, [](Transform& t) { return t.position(); },
                       [](Transform& t, const Vector3& v) { t.SetPosition(v); }, end, duration),
                   snapping);
}

Tween LocalMove(Transform& transform, const Vector3& end, float duration, bool snapping) {
    return Snapped(Over<Vector3>(transform, LocalPosition, SetLocalPosition, end, duration), snapping);
}

namespace {
// Tweens one float and writes it into one component. Axis 0 is x, 1 is y, and the setter takes any
// other value as z.
Tween MoveAxis(Transform& transform, int axis, float end, float duration, bool snapping, bool local) {
    return Snapped(
        Over<float>(
            transform,
            [axis, local](Transform& t) { return (local ? t.localPosition() : t.position())[axis]; },
            [axis, local](Transform& t, const float& v) {
                // The position is read again at each step so that the other two components keep
                // whatever was written meanwhile; MoveX and MoveY can then run together. With (1,
                // 2, 3), axis 1 and a value of 5, the result is (1, 5, 3).
                Vector3 p = local ? t.localPosition() : t.position();
                (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
                if (local)
                    t.SetLocalPosition(p);
                else
                    t.SetPosition(p);
            },
            end, duration),
        snapping);
}

Tween ScaleAxis(Transform& transform, int axis, float end, float duration) {
    return Over<float>(
        transform, [axis](Transform& t) { return t.localScale()[axis]; },
        [axis](Transform& t, const float& v) {
            // Read again at each step, as in MoveAxis, so tweens on different axes do not undo
            // each other.
            Vector3 s = t.localScale();
            (axis == 0 ? s.x : axis == 1 ? s.y : s.z) = v;
            t.SetLocalScale(s);
        },
        end, duration);
}
}  // namespace

Tween MoveX(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 0, end, duration, snapping, false);
}
Tween MoveY(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 1, end, duration, snapping, false);
}
Tween MoveZ(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 2, end, duration, snapping, false);
}
Tween LocalMoveX(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 0, end, duration, snapping, true);
}
Tween LocalMoveY(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 1, end, duration, snapping, true);
}
Tween LocalMoveZ(Transform& t, float end, float duration, bool snapping) {
    return MoveAxis(t, 2, end, duration, snapping, true);
}

// ---------------------------------------------------------------- rotations

Tween Rotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    return RotateBy(transform, endEuler, duration, mode, false);
}

Tween LocalRotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    return RotateBy(transform, endEuler, duration, mode, true);
}

// Builds the same tween as Rotate in its Fast mode, but takes the end orientation directly and
// needs no conversion from Euler angles.
Tween RotateQuaternion(Transform& transform, const Quaternion& end, float duration) {
    return Over<Quaternion>(
        transform, [](Transform& t) { return t.rotation(); },
        [](Transform& t, const Quaternion& q) { t.SetRotation(q); }, end, duration);
}

// The counterpart for rotation relative to the parent, matching LocalRotate in its Fast mode.
Tween LocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration) {
    return Over<Quaternion>(
        transform, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); }, end, duration);
}

// ---------------------------------------------------------------- scale

Tween Scale(Transform& transform, const Vector3& end, float duration) {
    return Over<Vector3>(transform, LocalScale, SetLocalScale, end, duration);
}

// The end is an absolute scale and not a factor: 2 leads to (2, 2, 2) whatever the scale was
// before.
Tween Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3(end, end, end), duration);
}

Tween ScaleX(Transform& t, float end, float duration) {
    return ScaleAxis(t, 0, end, duration);
}
Tween ScaleY(Transform& t, float end, float duration) {
    return ScaleAxis(t, 1, end, duration);
}
Tween ScaleZ(Transform& t, float end, float duration) {
    return ScaleAxis(t, 2, end, duration);
}

// ---------------------------------------------------------------- punches and shakes

Tween PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity,
                    bool snapping) {
    // The last two arguments only fill the signature, since Vibrate does not pass them on for a
    // punch.
    return Snapped(Vibrate(transform, LocalPosition, SetLocalPosition, true, punch, duration, vibrato,
                           elasticity, false, ShakeRandomnessMode::Full),
                   snapping);
}

Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Vibrate(transform, LocalScale, SetLocalScale, true, punch, duration, vibrato, elasticity, false,
                   ShakeRandomnessMode::Full);
}

Tween PunchRotation(Transform& transform, const Vector3& punch, float duration, int vibrato,
                    float elasticity) {
    // Goes through VibrateRotation because the punch is an offset in degrees on top of the
    // starting rotation, not a value of the rotation itself.
    return VibrateRotation(transform, true, punch, duration, vibrato, elasticity, false,
                           ShakeRandomnessMode::Full);
}

Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato,
                    float randomness, bool snapping, bool fadeOut, ShakeRandomnessMode mode) {
    // Vibrate takes the amount before the duration, the reverse of the order here, and randomness
    // travels in the slot that punches use for elasticity.
    return Snapped(Vibrate(transform, LocalPosition, SetLocalPosition, false, strength, duration, vibrato,
                           randomness, fadeOut, mode),
                   snapping);
}

Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut, ShakeRandomnessMode mode) {
    // One number stands for all three axes: a strength of 0.5 becomes (0.5, 0.5, 0.5).
    return ShakePosition(transform, duration, Vector3(strength, strength, strength), vibrato, randomness,
                         snapping, fadeOut, mode);
}

Tween ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato, float randomness,
                 bool fadeOut, ShakeRandomnessMode mode) {
    // Same path as ShakePosition but on the local scale, and without Snapped.
    return Vibrate(transform, LocalScale, SetLocalScale, false, strength, duration, vibrato, randomness,
                   fadeOut, mode);
}

Tween ShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness,
                 bool fadeOut, ShakeRandomnessMode mode) {
    return ShakeScale(transform, duration, Vector3(strength, strength, strength), vibrato, randomness,
                      fadeOut, mode);
}

Tween ShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato,
                    float randomness, bool fadeOut, ShakeRandomnessMode mode) {
    // The false selects the shake, so unlike in PunchRotation fadeOut and mode take effect.
    return VibrateRotation(transform, false, strength, duration, vibrato, randomness, fadeOut, mode);
}

Tween ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut, ShakeRandomnessMode mode) {
    // A strength of 90 is passed on as 90 degrees for each axis.
    return ShakeRotation(transform, duration, Vector3(strength, strength, strength), vibrato, randomness,
                         fadeOut, mode);
}

}  // namespace Engine::Tweens
