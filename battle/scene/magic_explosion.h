#pragma once
#include "battle/units/projectiles/explosion.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"

namespace Engine {
class Injector;
}

namespace Bowfolk {

class IBattleLevel;
struct ProjectileHitInfo;

// A magic load's blast: it hurts and pushes everything damageable in reach at each hit of its
// projectile, breaks structures, and ends on its first hit, or, when told to fly on, only on a hit
// of a layer it ends on.
class MagicExplosion final : public Explosion {
    BOWFOLK_COMPONENT(MagicExplosion)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): the level, or none.
    void Use(IBattleLevel* level);

    void OnProjectileHit(const ProjectileHitInfo& info);

    bool destroy = true;
    bool useSlowMotion = true;

    // Data: the base's fields, then destroy, useSlowMotion.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Ref<IBattleLevel> level_;
    bool finished_ = false;
    Engine::Connection hitConnection_;
};

}  // namespace Bowfolk
