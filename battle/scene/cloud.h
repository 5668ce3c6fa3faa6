#pragma once
#include <utility>

#include "engine/core/component.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// A cloud of the battle's sky that bobs up and down about where it was placed, along its curve:
// the curve's 0 is `rangePos` below the start and its 1 as far above.
class Cloud final : public Engine::Component {
    BOWFOLK_COMPONENT(Cloud)

public:
    Cloud();

    float speed() const { return speed_; }
    float rangePos() const { return rangePos_; }
    float time() const { return time_; }
    const Engine::Vector3& startPos() const { return startPos_; }
    const Engine::AnimationCurve& curve() const { return curve_; }
    void SetCurve(Engine::AnimationCurve curve) { curve_ = std::move(curve); }
    void SetSpeed(float value) { speed_ = value; }
    void SetRangePos(float value) { rangePos_ = value; }

    // One frame of the bob: the height for the current phase, then the phase moved on by
    // `deltaTime` (back to 0 after 1). Update calls it with the frame time.
    void Advance(float deltaTime);

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    float speed_ = 2.0f;
    float rangePos_ = 3.0f;
    Engine::AnimationCurve curve_;
    float time_ = 0.0f;
    Engine::Vector3 startPos_;
    bool warnedOutOfRange_ = false;
};

}  // namespace Bowfolk
