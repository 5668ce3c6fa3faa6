#pragma once
#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/coroutine.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class CapsuleCollider;
class NavMeshAgent;
}  // namespace Engine
namespace Bowfolk {
class Warrior;
}

namespace Bowfolk {

// A warrior's stand-in on the navigation mesh during a fight: its agent chases the nearest enemy
// and the warrior's body follows it on the real ground after every physics step; within reach
// the warrior strikes. It switches itself off when its warrior dies.
class NavMeshWarrior : public Engine::Component {
    BOWFOLK_COMPONENT(NavMeshWarrior)

public:
    // Takes its agent and capsule, sets the agent's speed (the warrior's fight speed) and radius
    // (twice the warrior's capsule radius), and starts following. False without an agent.
    bool Setup(Warrior& warrior);
    // Strikes when the enemy is within both radii plus the attack range; chases it otherwise.
    void SetTarget(NavMeshWarrior& enemy);
    // The warrior died: collider and agent off, following stopped, the proxy hidden.
    void OnDead();

    Warrior* warrior() const;
    Engine::NavMeshAgent* Agent() const;
    // A proxy whose warrior is gone counts as dead.
    bool IsDead() const;
    bool IsFighting() const;

protected:
    void OnDisable() override;

private:
    Engine::Routine SyncRoutine();

    Engine::Ref<Engine::NavMeshAgent> agent_;
    Engine::Ref<Warrior> warrior_;
    Engine::Coroutine syncCoroutine_;
    Engine::Ref<Engine::CapsuleCollider> capsuleCollider_;
    Engine::Connection warriorDied_;
};

}  // namespace Bowfolk
