/*
 * Maps a tween's progress t to an eased fraction, and converts ease values to and from their
 * names. Evaluate first deals with custom curves, then settles progress at or beyond either end,
 * so the formulas in its switch work strictly between 0 and 1. They lean on small helpers for the
 * power, bounce and elastic shapes, and the InOut forms join two half-size curves at 0.5. Some
 * eases leave the 0 to 1 range on the way, so callers must not assume a bounded result. Name and
 * Parse read the same table, and no state is kept between calls.
 */
#include "engine/tween/easing.h"

#include <cmath>

#include "engine/math/animation_curve.h"

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four arcs of one parabola. As 7.5625 is 2.75 squared, the first arc reaches 1 at t = 1/2.75.
// Each later arc is shifted to its own lowest point and raised so that it meets its neighbour at
// 1: the second dips to 0.75, the third to 0.9375, the last to 0.984375. For t = 0.5 the second
// arc gives 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The elastic eases work in seconds of the tween so that the period means the same thing
// whatever the duration.
struct ElasticShape {
    float amplitude;
    float period;
    float phase;
};

// Fills in the defaults and picks the phase for which amplitude * sin(phase * 2pi / period) is 1;
// that makes the Out curve start at 0 and the In curve end at 1. With duration 2, period 0 and
// factor 0.3, the period becomes 0.6.
ElasticShape Elastic(float duration, float amplitude, float period, float defaultPeriodFactor) {
    ElasticShape e{amplitude, period, 0.0f};
    if (e.period <= 0.0f) e.period = duration * defaultPeriodFactor;
    // An amplitude below 1 could not reach the target, and 1 / amplitude would fall outside the
    // domain of asin. At exactly 1 both branches agree, since asin(1) is a quarter turn; amplitude
    // 2 gives a twelfth of the period.
    if (e.amplitude < 1.0f) {
        e.amplitude = 1.0f;
        e.phase = e.period / 4.0f;
    } else {
        e.phase = e.period / kTwoPi * std::asin(1.0f / e.amplitude);
    }
    return e;
}

// Needs n of at least 1: for n = 0 it would still return t, not 1.
float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    // 1 - (1 - t)^n, written so that odd and even powers share one form.
    return 1.0f - Power(1.0f - t, n);
}
// For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both branches give 0.5 at the middle.
float InOutPower(float t, int n) {
    if (t < 0.5f) return 0.5f * Power(2.0f * t, n);
    return 1.0f - 0.5f * Power(2.0f - 2.0f * t, n);
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float duration, float overshootOrAmplitude, float period,
                       const AnimationCurve* curve) {
    // Handled ahead of the end checks, so a custom curve decides its own values at and beyond both
    // ends. Without a curve or keys the progress is returned as it came.
    if (ease == Ease::Custom) {
        if (!curve || curve->length() == 0) return t;
        const float last = (*curve)[curve->length() - 1].time;
        // Progress is stretched to the time of the last key: if that is 2, t = 0.5 samples the
        // curve at 1.
        return curve->Evaluate(t * last);
    }
    // Every built-in ease starts exactly at 0 and lands exactly on 1.
    if (t <= 0.0f) return 0.0f;
    // Needed for exactness, as OutExpo's formula gives about 0.999 at 1. The two end checks also
    // keep the square roots of the Circ eases from going negative.
    if (t >= 1.0f) return 1.0f;
    // Written as a negated test so that NaN is replaced too. A zero duration would otherwise give
    // a zero default period, by which the elastic eases divide.
    if (!(duration > 0.0f)) duration = 1.0f;
    // One parameter with three meanings: overshoot for the Back eases, amplitude for the elastic
    // ones, and the number of dips for Flash.
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            const float u = 2.0f * t;
            if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
            const float v = u - 2.0f;
            return 0.5f * (std::sqrt(1.0f - v * v) + 1.0f);
        }
        case Ease::InBack:
            // Negative while t is below s / (s + 1): with s = 1, t = 0.25 gives -0.03125. With s =
            // 0 it is a plain cubic.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            const float k = s * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((k + 1.0f) * v + k) + 2.0f);
        }
        case Ease::InBounce:
            // The In form is the Out form run backwards and turned upside down.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
        case Ease::InElastic: {
            const ElasticShape e = Elastic(duration, s, period, 0.3f);
            const float u = t - 1.0f;
            return -(e.amplitude * std::pow(2.0f, 10.0f * u) *
                     std::sin((u * duration - e.phase) * kTwoPi / e.period));
        }
        case Ease::OutElastic: {
            const ElasticShape e = Elastic(duration, s, period, 0.3f);
            return e.amplitude * std::pow(2.0f, -10.0f * t) *
                       std::sin((t * duration - e.phase) * kTwoPi / e.period) +
                   1.0f;
        }
        case Ease::InOutElastic: {
            // At the middle u is 0 and the wave is -1 / amplitude, so both branches below give 0.5
            // and the halves join.
            const ElasticShape e = Elastic(duration, s, period, 0.45f);
            // Each half runs over half the duration.
            const float u = 2.0f * t - 1.0f;
            const float wave = std::sin((u * duration * 0.5f - e.phase) * kTwoPi / e.period);
            if (u < 0.0f) return -0.5f * e.amplitude * std::pow(2.0f, 10.0f * u) * wave;
            return 0.5f * e.amplitude * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
        }
        case Ease::Flash: {
            // A whole count makes |cos| equal 1 at the end, so the curve runs into 1 without a
            // jump. With n = 2 it touches zero at t = 0.25 and 0.75.
            const float n = std::fmax(1.0f, std::round(s));
            return t * std::fabs(std::cos(kPi * n * t));
        }
        case Ease::Custom:
            break;
    }
    // A value without a case of its own is treated as linear.
    return t;
}

namespace {
struct EaseName {
    Ease ease;
    const char* name;
};
// An ease without a row here has no name and cannot be parsed.
constexpr EaseName kEaseNames[] = {
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},           {Ease::Custom, "Custom"},
};
}  // namespace

// Gives a string literal that needs no freeing, or null for a value not in the table, so check
// before use.
const char* Easing::Name(Ease ease) {
    for (const EaseName& e : kEaseNames)
        if (e.ease == ease) return e.name;
    return nullptr;
}

// The match is exact, including letter case. On failure out is left untouched, so a default set
// beforehand survives.
bool Easing::Parse(std::string_view name, Ease& out) {
    for (const EaseName& e : kEaseNames) {
        if (name == e.name) {
            out = e.ease;
            return true;
        }
    }
    return false;
}

}  // namespace Engine
