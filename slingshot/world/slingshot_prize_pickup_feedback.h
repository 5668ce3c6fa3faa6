#pragma once
#include <memory>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Camera;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace Engine
namespace Bowfolk {
class SoundData;
class SoundManager;
}  // namespace Bowfolk

namespace SlingshotGame {

class SlingshotLevelPrizeCollector;

// The picked-up prize's picture flying along a little arc onto the character: it pops to a peak
// scale early in the flight and shrinks to nothing on arrival, where particles and the pick-up
// sound play; the object lives on a moment at the character, then goes.
class SlingshotPrizePickupFeedback final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotPrizePickupFeedback)

public:
    // The share of the flight in which the picture grows to its peak.
    static constexpr float kPopShare = 0.22f;

    void Play(const Engine::SpriteRenderer& source, SlingshotLevelPrizeCollector* target,
              Bowfolk::SoundManager* soundManager, std::shared_ptr<Bowfolk::SoundData> pickupSound);

    // The position on the path at u in [0, 1] between the start and the target.
    Engine::Vector3 PathPoint(float u, const Engine::Vector3& target) const;
    // The picture's scale factor at u.
    float ScaleFactor(float u) const;
    bool Arrived() const { return arrived_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::SpriteRenderer> view_;
    Engine::Ref<Engine::TrailRenderer> trail_;
    Engine::Ref<Engine::ParticleSystem> arrival_;
    float duration_ = 0.38f;
    float arcHeight_ = 0.8f;
    float popScale_ = 1.15f;
    float arrivalLifetime_ = 0.4f;

    Engine::Ref<SlingshotLevelPrizeCollector> collector_;
    Engine::Ref<Bowfolk::SoundManager> sounds_;
    std::shared_ptr<Bowfolk::SoundData> collectSfx_;
    Engine::Ref<Engine::Camera> viewCamera_;
    Engine::Vector3 origin_{};
    Engine::Vector3 initialScale_ = Engine::Vector3::one();
    float elapsed_ = 0.0f;
    bool arrived_ = false;
};

}  // namespace SlingshotGame
