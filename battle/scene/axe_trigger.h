#pragma once
#include <array>
#include <vector>

#include "battle/units/destruction/destruction_explosion.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Collider;
}
namespace Bowfolk {
class DestructionBody;
}  // namespace Bowfolk

namespace Gameplay {

// The killing blade of a spinning heavy axe: whatever comes into it is cut apart and killed, and
// every body within its reach is pushed away; balloons there pop, and a structure there breaks, but
// only the first time this blade reaches it.
class AxeTrigger final : public Engine::Component {
    BOWFOLK_COMPONENT(AxeTrigger)

public:
    static constexpr float kKillDamage = 100000.0f;
    static constexpr float kBalloonDamage = 9999.0f;
    static constexpr float kStructureDamage = 1000.0f;
    static constexpr float kPushRadius = 25.0f;
    static constexpr int kMaxReached = 100;

    float force = 5.0f;
    float radius = 50.0f;
    int32_t mask = 0;
    Bowfolk::DestructionExplosion* destructionExplosion() const { return destructionExplosion_.Get(); }
    void SetDestructionExplosion(Bowfolk::DestructionExplosion* explosion) {
        destructionExplosion_ = explosion;
    }
    // The structures this blade has already broken.
    size_t forceAppliedCount() const { return forceApplied_.size(); }

    // What a collider coming into the blade meets.
    void OnTriggerEnter(Engine::Collider& other) override;

    // Data: force, radius, mask, destructionExplosion (a component of the template).
    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Bowfolk::DestructionExplosion> destructionExplosion_;
    std::vector<Engine::Ref<Bowfolk::DestructionBody>> forceApplied_;
    std::array<Engine::Collider*, kMaxReached> reached_{};
};

}  // namespace Gameplay
