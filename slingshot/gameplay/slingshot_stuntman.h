#pragma once
#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Collider;
}

namespace SlingshotGame {

// The character a level area launches. Until its flight and ragdoll land (issue "Slingshot
// flight") it only stands at the start and answers which of its colliders reach the finish.
class SlingshotStuntman final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotStuntman)

public:
    // Only the collider on the character's own object counts while no ragdoll is active.
    bool IsFinishCollider(const Engine::Collider& collider) const;
    // The point the camera, markers and the distance follow.
    Engine::Vector3 FollowPosition() const;
};

}  // namespace SlingshotGame
