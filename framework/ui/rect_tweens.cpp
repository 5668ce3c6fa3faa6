/*
 * Builds tweens that drive a UI rectangle's size or anchored position through getter and setter
 * callbacks. Each callback holds a Ref instead of a raw pointer and tests it before use, and each
 * tween is guarded by the rectangle before its handle goes back to the caller. SizeTo and AnchorTo
 * run to a fixed target, while ShakeAnchor follows a generated path.
 */
#include "framework/ui/rect_tweens.h"

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/vibration_path.h"
#include "engine/tween/waypoint_tween_core.h"
#include "engine/ui/rect_transform.h"

namespace Thornvale::UI::RectTweens {

Engine::Tween SizeTo(Engine::RectTransform& rect, const Engine::Vector2& size, float duration) {
    // The lambdas outlive this call, so they copy the Ref; capturing the `rect` parameter by
    // reference would tie them to the caller's reference.
    Engine::Ref<Engine::RectTransform> ref(&rect);
    Engine::Tween t = Engine::Tweens::To<Engine::Vector2>(
        rect.world(), [ref] { return ref ? ref->sizeDelta() : Engine::Vector2(); },
        [ref](const Engine::Vector2& v) {
            if (Engine::RectTransform* r = ref.Get()) r->SetSizeDelta(v);
        },
        size, duration);
    // Ties the tween's life to the rectangle, so it does not go on running after the rectangle is
    // gone.
    Engine::Tweens::Guard(t, rect);
    return t;
}

Engine::Tween AnchorTo(Engine::RectTransform& rect, const Engine::Vector2& target, float duration) {
    Engine::Ref<Engine::RectTransform> ref(&rect);
    // The start is read from the rectangle through the getter, so the caller passes only the
    // target.
    Engine::Tween t = Engine::Tweens::To<Engine::Vector2>(
        rect.world(), [ref] { return ref ? ref->anchoredPosition() : Engine::Vector2(); },
        [ref](const Engine::Vector2& v) {
            if (Engine::RectTransform* r = ref.Get()) r->SetAnchoredPosition(v);
        },
        target, duration);
    Engine::Tweens::Guard(t, rect);
    return t;
}

Engine::Tween ShakeAnchor(Engine::RectTransform& rect, float duration, const Engine::Vector2& strength,
                          int vibrato, float randomness, bool snapping, bool fadeOut,
                          Engine::Random& random) {
    Engine::Ref<Engine::RectTransform> ref(&rect);
    Engine::TweenManager& manager = Engine::Tweens::ManagerOf(rect.world());
    // The waypoint core works in Vector3, so the 2D position is widened on reading and narrowed on
    // writing: (120, -40) goes in as (120, -40, 0) and comes back without z.
    auto& core = manager.Create<Engine::WaypointTweenCore>(
        [ref] {
            const Engine::Vector2 p = ref ? ref->anchoredPosition() : Engine::Vector2();
            return Engine::Vector3(p.x, p.y, 0.0f);
        },
        [ref](const Engine::Vector3& v) {
            if (Engine::RectTransform* r = ref.Get()) r->SetAnchoredPosition(Engine::Vector2(v.x, v.y));
        },
        Engine::VibrationPath::Shake(Engine::Vector3(strength.x, strength.y, 0.0f), duration, vibrato,
                                     randomness, fadeOut, Engine::ShakeRandomnessMode::Full, random));
    Engine::Tween t = manager.HandleOf(core);
    t.SetSnapping(snapping);
    Engine::Tweens::Guard(t, rect);
    return t;
}

}  // namespace Thornvale::UI::RectTweens
