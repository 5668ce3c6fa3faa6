#pragma once
#include <memory>
#include <string>

#include "battle/units/projectiles/explosion.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"

namespace Engine {
class AnimatorController;
class Injector;
class Material;
}  // namespace Engine

namespace Bowfolk {
class IBattleLevel;
struct ProjectileHitInfo;
}  // namespace Bowfolk

namespace Gameplay {

// A hero's hammer: its blow shocks every unit in reach for a moment, showing their skeletons, and
// when each shock ends the unit loses a share of its health. The hammer itself goes at once; the
// shocks end on their own timers, which hold the units and skeletons weakly.
class HammerExplosion final : public Bowfolk::Explosion {
    BOWFOLK_COMPONENT(HammerExplosion)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): the level, or none.
    void Use(Bowfolk::IBattleLevel* level);

    void OnProjectileHit(const Bowfolk::ProjectileHitInfo& info);

    // The damage a unit of `health` takes when its shock ends: the blast's damage, raised to the
    // health share and lowered to the cap, the share winning over the cap.
    float ShockDamage(float health) const;

    bool useSlowMotion = true;
    float electricTime = 1.0f;
    void SetShock(std::shared_ptr<const Engine::AnimatorController> anim,
                  std::shared_ptr<Engine::Material> material);

    // Data: the base's fields, then useSlowMotion, anim (animator asset), electricMaterial
    // (material asset), electricTime.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Ref<Bowfolk::IBattleLevel> level_;
    std::string animName_;
    std::string electricMaterialName_;
    std::shared_ptr<const Engine::AnimatorController> anim_;
    std::shared_ptr<Engine::Material> electricMaterial_;
    bool finished_ = false;
    Engine::Connection hitConnection_;
};

}  // namespace Gameplay
