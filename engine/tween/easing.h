#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

class AnimationCurve;

// The shape of a tween's progress over its duration.
enum class Ease : int32_t {
    Unset = 0,  // the manager's default ease (OutQuad for tweens, Linear for sequences)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Blinks between the linear progress and nothing: the overshoot parameter is the number of
    // blinks (at least 1), always ending on the end value.
    Flash,
    // A custom AnimationCurve (set through SetEase(curve)).
    Custom,
};

// Evaluates eases: normalised time in [0, 1] to eased progress, 0 at the start and 1 at the end.
struct Easing {
    // The classic overshoot of the Back eases.
    static constexpr float DefaultOvershoot = 1.70158f;

    // `overshootOrAmplitude` is the Back overshoot, the Elastic amplitude (values below 1 act
    // as 1) or the Flash count; `period` is the Elastic period in seconds of `duration`
    // (0 picks 0.3 of the duration). A custom ease needs the curve; the curve's time runs from
    // 0 to its last key over the tween.
    static float Evaluate(Ease ease, float t, float duration = 1.0f,
                          float overshootOrAmplitude = DefaultOvershoot, float period = 0.0f,
                          const AnimationCurve* curve = nullptr);

    // The ease's name as data spells it ("OutBack"), or nullptr for an unknown value.
    static const char* Name(Ease ease);
    // Reads a name ("OutQuad", case-sensitive); false when unknown.
    static bool Parse(std::string_view name, Ease& out);
};

}  // namespace Engine
