#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Collider;
class Injector;
struct Collision;
}  // namespace Engine
namespace Bowfolk {
class TapticSettings;
}

namespace Bowfolk {

class IBattleLevel;

// An explosive prop (a barrel): touched by something of the given layers, it hurts and throws the
// units in reach, breaks structures, shows its effect and is gone.
class ExplosiveCollision final : public Engine::Component {
    BOWFOLK_COMPONENT(ExplosiveCollision)

public:
    // A contact with one of the given layers sets it off.
    void OnCollisionEnter(const Engine::Collision& collision) override;
    static constexpr int kMaxVictims = 50;

    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): the level, or none.
    void Use(IBattleLevel* level);

    // Layer masks (bit n = layer n).
    int32_t collisionMask = 0;
    int32_t unitsMask = 0;
    float radius = 0.0f;
    float force = 0.0f;
    float damage = 0.0f;
    std::string explosionPrefab;
    bool useSlowMotion = true;
    bool exploded() const { return exploded_; }

    // Data: collisionMask, radius, unitsMask, force, damage, explosionPrefab (effect template),
    // tapticSettings (vibration asset), useSlowMotion.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    // A prop without layers is told about once, when it wakes.
    void Awake() override;

private:
    void Explode();

    Engine::Ref<IBattleLevel> level_;
    std::string tapticSettingsName_;
    std::shared_ptr<const Bowfolk::TapticSettings> tapticSettings_;
    bool exploded_ = false;
    std::array<Engine::Collider*, kMaxVictims> victims_{};
};

}  // namespace Bowfolk
