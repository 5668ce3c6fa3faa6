#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Collider;
class Injector;
class World;
}  // namespace Engine
namespace Bowfolk {
class SoundData;
}
namespace Thornvale::Utils {
class ICoroutineProvider;
}

namespace Bowfolk {

class DestructionBody;
class DestructionPiece;
class ExplosionBricksSettings;

// The structure-breaking half of a blast (bombs, traps, magic, exploding props): it breaks every
// breakable structure in its radius once, pushes the rigid bodies there away from its centre,
// and wakes the archers standing near it so those whose footing broke start to fall.
class DestructionExplosion final : public Engine::Component {
    BOWFOLK_COMPONENT(DestructionExplosion)

public:
    // Archers are woken up to this many radii away.
    static constexpr float kWakeUpRadii = 8.0f;

    DestructionExplosion();
    ~DestructionExplosion() override;

    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests, the benchmark): the routine runner and the bricks settings;
    // either may be null.
    void Use(std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider,
             std::shared_ptr<const ExplosionBricksSettings> bricksSettings);

    // The blast at the object's position.
    void Explode();
    void MultipleRadius(float multiplier) { radius_ *= multiplier; }
    void PlusRadius(float r) { radius_ += r; }
    // Switches the gravity of the archers' bodies within kWakeUpRadii × `radius` of `position` off for one
    // frame, which wakes them; runs on its own, whatever becomes of the explosion object.
    static Engine::Routine ForceWakeUpNearestBowfolk(Engine::World& world, Engine::Vector3 position,
                                                     float radius);

    float radius() const { return radius_; }
    void SetRadius(float value) { radius_ = value; }
    float force() const { return force_; }
    void SetForce(float value) { force_ = value; }
    float damage() const { return damage_; }
    void SetDamage(float value) { damage_ = value; }
    // Layer mask (bit n = layer n) the blast searches.
    int mask() const { return mask_; }
    void SetMask(int value) { mask_ = value; }
    bool explodeOnAwake() const { return explodeOnAwake_; }
    void SetExplodeOnAwake(bool value) { explodeOnAwake_ = value; }
    const std::shared_ptr<::Bowfolk::SoundData>& explosionSFX() const { return explosionSFX_; }
    // Structures this explosion has broken; never emptied.
    bool Applied(const DestructionBody& body) const;

    // Data: radius, force, damage, mask, explodeOnAwake, explosionSFX (sound asset).
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    // The structure a collider's body belongs to: the cluster's owner, else the body's own.
    static DestructionBody* StructureOf(Engine::Collider& collider);
    // The piece on the collider's object when its structure let go of it and its body is still to
    // come (DestructionBody::TakeOutHidden); its push waits for the body.
    static DestructionPiece* AwaitingBody(Engine::Collider& collider);
    void StartWakeUp(const Engine::Vector3& position);

    std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider_;
    std::shared_ptr<const ExplosionBricksSettings> bricksSettings_;
    float radius_ = 10.0f;
    float force_ = 1000.0f;
    float damage_ = 1000.0f;
    int mask_ = 0;
    bool explodeOnAwake_ = false;
    std::string explosionSFXName_;
    std::shared_ptr<::Bowfolk::SoundData> explosionSFX_;
    // Held weakly: a structure destroyed since is never reached again.
    std::vector<Engine::Ref<DestructionBody>> forceApplied_;
};

}  // namespace Bowfolk
