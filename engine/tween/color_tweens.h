#pragma once
#include <concepts>
#include <functional>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Engine {

// An object with a colour property (images, texts, sprites, lights): color() and SetColor().
template <typename T>
concept ColorHolder = std::derived_from<T, Object> && requires(T& t, const Color& c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};

// An object with an opacity of its own (canvas groups): alpha() and SetAlpha().
template <typename T>
concept AlphaHolder = std::derived_from<T, Object> && requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

// Colour and opacity tweens, for anything with such a property.
namespace Tweens {

// The whole colour, through a getter and a setter.
inline Tween ToColor(World& world, std::function<Color()> getter, std::function<void(const Color&)> setter,
                     const Color& end, float duration) {
    return To<Color>(world, std::move(getter), std::move(setter), end, duration);
}

// Only the alpha of a colour: the other channels are read afresh at every step, so another
// tween (or code) may change them meanwhile.
inline Tween Fade(World& world, std::function<Color()> getter, std::function<void(const Color&)> setter,
                  float endAlpha, float duration) {
    return To<float>(
        world, [getter] { return getter().a; },
        [getter, setter](const float& a) { setter(getter().WithAlpha(a)); }, endAlpha, duration);
}

// The same on an object's property; filed under the object and dying quietly with it.
template <ColorHolder T>
Tween ToColor(T& target, const Color& end, float duration) {
    Ref<T> ref(&target);
    Tween t = ToColor(
        target.world(), [ref]() -> Color { return ref ? Color(ref->color()) : Color(); },
        [ref](const Color& c) {
            if (T* p = ref.Get()) p->SetColor(c);
        },
        end, duration);
    Guard(t, target);
    return t;
}

template <typename T>
requires AlphaHolder<T> || ColorHolder<T> Tween Fade(T& target, float endAlpha, float duration) {
    Ref<T> ref(&target);
    Tween t;
    if constexpr (AlphaHolder<T>) {
        t = To<float>(
            target.world(), [ref] { return ref ? static_cast<float>(ref->alpha()) : 0.0f; },
            [ref](const float& a) {
                if (T* p = ref.Get()) p->SetAlpha(a);
            },
            endAlpha, duration);
    } else {
        t = Fade(
            target.world(), [ref]() -> Color { return ref ? Color(ref->color()) : Color(); },
            [ref](const Color& c) {
                if (T* p = ref.Get()) p->SetColor(c);
            },
            endAlpha, duration);
    }
    Guard(t, target);
    return t;
}

}  // namespace Tweens
}  // namespace Engine
