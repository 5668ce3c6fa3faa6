/*
 * Moves a proxy object over the navigation mesh and draws its warrior along behind it. Setup wires
 * up the agent, the follow coroutine and the death handler; SetTarget then either steers the agent
 * or starts a strike, while SyncRoutine copies the proxy's x and z to the warrior. The warrior is
 * held through a Ref, so it is fetched and tested again after each wait.
 */
#include "battle/armies/nav_mesh_warrior.h"

#include "battle/units/warrior.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"

namespace Bowfolk {

bool NavMeshWarrior::Setup(Warrior& warrior) {
    agent_ = gameObject().GetComponent<Engine::NavMeshAgent>();
    capsuleCollider_ = gameObject().GetComponent<Engine::CapsuleCollider>();
    warrior_ = &warrior;
    Engine::NavMeshAgent* agent = agent_.Get();
    if (!agent) return false;
    agent->SetSpeed(warrior.FightSpeed());
    // A capsule radius of 0.5 gives the agent a radius of 1.0; without a capsule the agent keeps
    // its own.
    if (Engine::CapsuleCollider* capsule = warrior.capsule()) agent->SetRadius(2.0f * capsule->radius());
    agent->Warp(transform().position());
    syncCoroutine_ = Engine::StartCoroutine(*this, SyncRoutine());
    // The proxy holds the connection, so the handler goes with it.
    warriorDied_ = warrior.OnDead().Subscribe([this] { OnDead(); });
    return true;
}

Warrior* NavMeshWarrior::warrior() const {
    return warrior_.Get();
}

Engine::NavMeshAgent* NavMeshWarrior::Agent() const {
    return agent_.Get();
}

bool NavMeshWarrior::IsDead() const {
    const Warrior* w = warrior_.Get();
    return !w || w->IsDead();
}

bool NavMeshWarrior::IsFighting() const {
    const Warrior* w = warrior_.Get();
    return w && w->IsFighting;
}

void NavMeshWarrior::SetTarget(NavMeshWarrior& enemy) {
    Engine::NavMeshAgent* agent = agent_.Get();
    Engine::NavMeshAgent* enemyAgent = enemy.agent_.Get();
    Warrior* own = warrior_.Get();
    if (!agent || !enemyAgent || !own) return;
    const float d = Engine::Vector3::Distance(transform().position(), enemy.transform().position());
    // Radii of 1.0 and 1.0 with an attack range of 2 give a reach of 4.0, so the warrior strikes
    // at 4.0 and chases at 4.1.
    const float reach = agent->radius() + enemyAgent->radius() + static_cast<float>(own->AttackRange());
    if (d <= reach) {
        agent->SetIsStopped(true);
        agent->ResetPath();
        agent->SetVelocity(Engine::Vector3::zero());
        own->FightWith(enemy.warrior());
    } else {
        // Undoes the stop set by an earlier strike; otherwise the agent would stand still with its
        // new destination.
        agent->SetIsStopped(false);
        agent->SetDestination(enemy.transform().position());
    }
}

Engine::Routine NavMeshWarrior::SyncRoutine() {
    for (;;) {
        co_await Engine::WaitForFixedUpdate{};
        Warrior* w = warrior_.Get();
        if (!w || w->IsDead()) co_return;
        const Engine::Vector3 p = transform().position();
        if (Engine::NavMeshAgent* agent = agent_.Get())
            w->SetMovementAnimation(agent->velocity().magnitude());
        // Height comes from the warrior's own ground lookup: a proxy at (3, 5, 7) over ground at 2
        // puts the warrior at (3, 2, 7).
        w->transform().SetPosition({p.x, w->GetGroundY(p), p.z});
    }
}

void NavMeshWarrior::OnDead() {
    if (Engine::CapsuleCollider* capsule = capsuleCollider_.Get()) capsule->SetEnabled(false);
    if (Engine::NavMeshAgent* agent = agent_.Get()) agent->SetEnabled(false);
    Engine::StopCoroutine(syncCoroutine_);
    gameObject().SetActive(false);
}

void NavMeshWarrior::OnDisable() {
    warriorDied_.Disconnect();
}

}  // namespace Bowfolk
