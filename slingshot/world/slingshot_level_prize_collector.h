#pragma once
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Transform;
}

namespace SlingshotGame {

class SlingshotStuntman;

// Marks a collider object of the character as one that picks up prizes; the flying picture of a
// pickup homes in on its pickup point.
class SlingshotLevelPrizeCollector final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotLevelPrizeCollector)

public:
    SlingshotStuntman* Stuntman() const { return Stuntman_.Get(); }
    void SetStuntman(SlingshotStuntman* stuntman) { Stuntman_ = stuntman; }
    // The anchor's world position if set, else the character's follow point.
    Engine::Vector3 PickupPosition() const;

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<SlingshotStuntman> Stuntman_;
    Engine::Ref<Engine::Transform> pickupAnchor_;
};

}  // namespace SlingshotGame
