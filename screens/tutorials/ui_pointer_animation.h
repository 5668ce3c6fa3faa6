#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"

namespace Engine {
class Image;
class Transform;
}  // namespace Engine

namespace Bowfolk {

// A pointer picture that taps: it fades in tilted up, presses down with a shake and a flash of
// its press colour, lifts again and fades out, round after round.
class UIPointerAnimation final : public Engine::Component {
    BOWFOLK_COMPONENT(UIPointerAnimation)

public:
    // `loops` rounds of the tap; −1 taps until stopped.
    void StartAnimation(int loops);
    // Stops the tapping and leaves the pointer invisible.
    void StopAnimation();

    bool IsPlaying() const;
    Engine::Image* image() const { return image_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Sequence ColorPulse(Engine::Image& image) const;

    Engine::Ref<Engine::Image> image_;
    // --- Settings
    float showDuration_ = 0.4f;
    float hideDuration_ = 0.2f;
    float pressDuration_ = 0.4f;
    float upDuration_ = 0.4f;
    float upRotationAngle_ = -15.0f;
    float pressRotationAngle_ = 10.0f;
    Engine::Color pressColor_{0.8f, 0.8f, 0.8f, 1.0f};
    // --- state
    Engine::Color startColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Ref<Engine::Transform> pointerTransform_;
    Engine::Sequence showSequence_;
    Engine::Sequence tapSequence_;
};

}  // namespace Bowfolk
