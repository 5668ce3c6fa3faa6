/*
 * Carries one icon from a world position to a canvas target and then reports its arrival. Reward
 * wraps the caller's callback so that the icon destroys itself afterwards, whereas Setup alone
 * leaves it alive. Setup places the icon and draws the random figures, then Fly runs the wobble
 * and the pull frame by frame.
 */
#include "screens/menu/ui_resource.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Bowfolk {

namespace {
// The wobble lasts three quarters of its sine's period.
constexpr float kThreeHalvesPi = 4.712389f;
}  // namespace

void UIResource::Visit(Engine::FieldVisitor& v) {
    v.Field("icon", icon_);
    v.Field("time", time_);
    v.Field("curve", curve_);
}

void UIResource::Reward(Engine::Transform* begin, Engine::RectTransform* end,
                        std::function<void()> callback) {
    Setup(begin, end, time_, [this, callback = std::move(callback)] {
        if (callback) callback();
        Engine::Destroy(&gameObject());
    });
}

void UIResource::Setup(Engine::Transform* begin, Engine::RectTransform* end, float flightTime,
                       std::function<void()> callback) {
    // Fly ends at anchored position zero, which is the target only because the icon hangs under
    // it.
    if (end) transform().SetParent(end, true);
    if (begin) {
        const Engine::Vector3 world = begin->position();
        // The projected point is used directly as the icon's position, with its depth dropped;
        // without a camera the world position stands in.
        Engine::Camera* camera = Engine::Camera::main(this->world());
        Engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
        screen.z = 0.0f;
        transform().SetPosition(screen);
    }
    Engine::Random& random = this->world().random();
    const int frequency = random.Range(10, 20);
    const int amplitude = random.Range(10, 20);
    Engine::StartCoroutine(*this, Fly(flightTime, frequency, amplitude, std::move(callback)));
}

Engine::Routine UIResource::Fly(float flightTime, int frequency, int amplitude,
                                std::function<void()> callback) {
    Engine::World& w = world();
    // The throw-up: the offset swings along x by whole frames and y follows a sine of it; the
    // moves add up, so the icon drifts as it wobbles.
    float timer = 0.0f;
    Engine::Vector3 offset;
    // A higher frequency makes a shorter wobble: about 0.47 s at 10 and 0.31 s at 15.
    while (timer <= kThreeHalvesPi / static_cast<float>(frequency)) {
        co_await Engine::WaitForEndOfFrame{};
        const float dt = w.time().deltaTime();
        if (w.random().Range(-1, 1) == -1)
            offset.x -= dt;
        else
            offset.x += dt;
        // The absolute value makes height depend on the distance from zero, so left and right
        // swings rise alike.
        offset.y =
            static_cast<float>(amplitude) * std::sin(std::fabs(static_cast<float>(frequency) * offset.x));
        transform().SetPosition(transform().position() + offset);
        timer += dt;
    }
    // The magnet: from where the wobble left it to the target's anchor point.
    auto* rect = dynamic_cast<Engine::RectTransform*>(&transform());
    // Without a RectTransform nothing is pulled, but the time still runs and the callback still
    // comes.
    const Engine::Vector2 start = rect ? rect->anchoredPosition() : Engine::Vector2();
    // Starting at 0.1 skips the curve's beginning: with a flight of 0.4 s the first factor is
    // taken at 0.25. A flight time below 0.1, zero included, skips the loop, so there is no
    // division by zero.
    timer = 0.1f;
    while (timer <= flightTime) {
        co_await Engine::WaitForEndOfFrame{};
        const float factor = Engine::Mathf::Clamp01(curve_.Evaluate(timer / flightTime));
        if (rect) rect->SetAnchoredPosition(Engine::Vector2::Lerp(start, Engine::Vector2(), factor));
        timer += w.time().deltaTime();
    }
    if (callback) callback();
}

}  // namespace Bowfolk
