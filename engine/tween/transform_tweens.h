#pragma once
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_types.h"

namespace Engine {

class Transform;

// Tweens of a transform's position, rotation and scale. Each is filed under the transform (so
// Tweens::Kill(transform) reaches it) and dies quietly when the transform's object is
// destroyed. Punches and shakes work on local values and end where they started; rotation
// punches and shakes turn about the object's own axes.
namespace Tweens {

Tween Move(Transform& transform, const Vector3& end, float duration, bool snapping = false);
Tween MoveX(Transform& transform, float end, float duration, bool snapping = false);
Tween MoveY(Transform& transform, float end, float duration, bool snapping = false);
Tween MoveZ(Transform& transform, float end, float duration, bool snapping = false);
Tween LocalMove(Transform& transform, const Vector3& end, float duration, bool snapping = false);
Tween LocalMoveX(Transform& transform, float end, float duration, bool snapping = false);
Tween LocalMoveY(Transform& transform, float end, float duration, bool snapping = false);
Tween LocalMoveZ(Transform& transform, float end, float duration, bool snapping = false);

// Euler angles in degrees; see RotateMode for the ways of turning.
Tween Rotate(Transform& transform, const Vector3& endEuler, float duration,
             RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, const Vector3& endEuler, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween RotateQuaternion(Transform& transform, const Quaternion& end, float duration);
Tween LocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration);

// The local scale.
Tween Scale(Transform& transform, const Vector3& end, float duration);
Tween Scale(Transform& transform, float end, float duration);
Tween ScaleX(Transform& transform, float end, float duration);
Tween ScaleY(Transform& transform, float end, float duration);
Tween ScaleZ(Transform& transform, float end, float duration);

// A damped oscillation around the start value; see VibrationPath::Punch.
Tween PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f, bool snapping = false);
Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween PunchRotation(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

// Random jolts around the start value, drawn from the world's random generator; see
// VibrationPath::Shake.
Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                    ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true,
                    ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true,
                 ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween ShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true,
                 ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween ShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true,
                    ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween ShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true,
                    ShakeRandomnessMode mode = ShakeRandomnessMode::Full);

// Files an existing tween under an object and makes it die quietly once the object is gone
// (what the helpers above do for their transform); for helpers built on Tweens::To.
void Guard(Tween& tween, Object& target);

}  // namespace Tweens
}  // namespace Engine
