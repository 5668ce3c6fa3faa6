#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Bowfolk {

class IBarrageTargetable;
class RagdollContoller;

// One target a volley found along its aim path, with what its projectiles have already been
// counted against it. Two targets are the same when they stand for the same scene object, alive
// or not.
struct BarrageTarget {
    float health = 0.0f;
    float predictedDamage = 0.0f;
    float hitChance = 1.0f;
    Engine::Ref<Engine::Transform> transform;
    Engine::Ref<RagdollContoller> ragdollContoller;
    int32_t priority = 0;
    int32_t maxProjectiles = 0;
    int32_t currentProjectiles = 0;
    int32_t deathDoorProjectilesCount = 0;
    // Identity only, never followed: the object may be gone.
    const Engine::GameObject* object = nullptr;

    // The target for the object that carries `targetable`.
    static std::shared_ptr<BarrageTarget> From(Engine::GameObject& object,
                                               const IBarrageTargetable& targetable);
    bool SameObject(const BarrageTarget& other) const { return object == other.object; }
    // The targetable on the target's object; null once the object is gone or carries none.
    IBarrageTargetable* Targetable() const;
};

}  // namespace Bowfolk
