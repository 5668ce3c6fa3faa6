#pragma once
#include <memory>
#include <string>

#include "battle/units/projectiles/explosion.h"
#include "engine/core/connection.h"

namespace Engine {
class Injector;
class Material;
struct Collision;
}  // namespace Engine

namespace Bowfolk {

class IBattleLevel;
class Unit;
struct ProjectileHitInfo;

// A freezing blast: at each hit of its projectile it freezes the units in its radius for
// freezeMoves turns, dressing them in ice, hurts the newly frozen by at least a share of their
// health, slows the game for a moment and ends the projectile with its effect. A projectile that
// merely touches something physically is destroyed at once, with no blast.
class SnowballExplosion final : public Explosion {
    BOWFOLK_COMPONENT(SnowballExplosion)

public:
    static constexpr float kSlowMotionTime = 0.5f;

    SnowballExplosion();
    ~SnowballExplosion() override;

    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests).
    void Use(IBattleLevel* level);

    int32_t freezeMoves() const { return freezeMoves_; }
    void SetFreezeMoves(int32_t moves) { freezeMoves_ = moves; }
    const std::shared_ptr<Engine::Material>& freezeMaterial() const { return freezeMaterial_; }
    void SetFreezeMaterial(std::shared_ptr<Engine::Material> material) {
        freezeMaterial_ = std::move(material);
    }
    const std::string& unfreezeParticle() const { return unfreezeParticle_; }
    void SetUnfreezeParticle(std::string name) { unfreezeParticle_ = std::move(name); }
    bool useSlowMotion() const { return useSlowMotion_; }
    void SetUseSlowMotion(bool value) { useSlowMotion_ = value; }

    // The damage a newly frozen unit of `health` takes: the blast's damage, raised to health x
    // healthDamagePercent and capped at 9999 unless that share is larger.
    float FreezeDamageFor(float health) const;
    // What one blast does to one unit (freeze and hurt, lengthen, or leave alone).
    void FreezeUnit(Unit& unit);
    void OnProjectileHit(const ProjectileHitInfo& info);

    // Data: the base's fields, then useSlowMotion, unfreezeParticle (template asset),
    // freezeMoves, freezeMaterial (material asset).
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    IBattleLevel* FindLevel();

    Engine::Ref<IBattleLevel> level_;
    bool useSlowMotion_ = true;
    std::string unfreezeParticle_;
    int32_t freezeMoves_ = 1;
    std::string freezeMaterialName_;
    std::shared_ptr<Engine::Material> freezeMaterial_;
    Engine::Connection hitConnection_;
};

}  // namespace Bowfolk
