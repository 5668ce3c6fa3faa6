#include "slingshot/gameplay/slingshot_stuntman.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace SlingshotGame {

bool SlingshotStuntman::IsFinishCollider(const Engine::Collider& collider) const {
    return &collider.gameObject() == &gameObject();
}

Engine::Vector3 SlingshotStuntman::FollowPosition() const {
    return gameObject().transform().position();
}

}  // namespace SlingshotGame
