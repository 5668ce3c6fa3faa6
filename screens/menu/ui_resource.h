#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Bowfolk {

// One reward icon: it jumps up with a wobble where the reward was won, then flies into its
// target counter on the canvas and reports its arrival there.
class UIResource : public Engine::Component {
    BOWFOLK_COMPONENT(UIResource)

public:
    // Flies from `begin` into `end`; `callback` hears the arrival, then the icon goes.
    void Reward(Engine::Transform* begin, Engine::RectTransform* end, std::function<void()> callback);
    void Setup(Engine::Transform* begin, Engine::RectTransform* end, float flightTime,
               std::function<void()> callback);

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Routine Fly(float flightTime, int frequency, int amplitude, std::function<void()> callback);

    Engine::Ref<Engine::Image> icon_;
    float time_ = 0.4f;
    Engine::AnimationCurve curve_ = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
};

}  // namespace Bowfolk
