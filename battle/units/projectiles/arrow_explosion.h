#pragma once
#include <memory>

#include "battle/units/projectiles/explosion.h"
#include "engine/core/connection.h"

namespace Engine {
class Collider;
class Injector;
class SignalBus;
struct Collision;
}  // namespace Engine

namespace Bowfolk {

class IBattleLevel;
class Projectile;
struct ProjectileHitInfo;

// Makes an arrow a bomb: at its first hit it damages every unit and damageable in its radius,
// pushing them away, activates its killing volume, breaks structures when the object carries a
// structure-breaking explosion, slows the game for a moment, may fire Signals::ArrowExplosion,
// and ends the arrow with its effect (always with `destroy`, else on a hit in destroyMask).
class ArrowExplosion final : public Explosion {
    BOWFOLK_COMPONENT(ArrowExplosion)

public:
    static constexpr float kSlowMotionTime = 0.5f;

    ArrowExplosion();
    ~ArrowExplosion() override;

    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): the level and the bus; either may be null.
    void Use(IBattleLevel* level, std::shared_ptr<Engine::SignalBus> signalBus);

    bool destroy() const { return destroy_; }
    void SetDestroy(bool value) { destroy_ = value; }
    bool useSlowMotion() const { return useSlowMotion_; }
    void SetUseSlowMotion(bool value) { useSlowMotion_ = value; }
    bool sendSignal() const { return sendSignal_; }
    void SetSendSignal(bool value) { sendSignal_ = value; }
    bool hitted() const { return hitted_; }
    // Still listening to its projectile's hits.
    bool armed() const { return static_cast<bool>(hitConnection_); }

    // The blast and the arrow's end, as the projectile's hit event calls it.
    void OnProjectileHit(const ProjectileHitInfo& info);
    // Ends the arrow with its effect (a rolling stone ends its own this way after its last kill).
    void DestroyObject();

    // Data: the base's fields, then destroy, useSlowMotion, sendSignal.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A bouncing arrow that touches something ends the same way, with no second blast.
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    void Blast(const Engine::Vector3& position);
    // A booster chest in reach takes the blast's damage and ends the arrow. Returns whether the
    // collider was a chest.
    bool DamageChest(Engine::Collider& collider);
    // Hands the blast to a structure-breaking explosion on the same object.
    void ExplodeStructures();
    IBattleLevel* FindLevel();

    Engine::Ref<IBattleLevel> level_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    bool destroy_ = true;
    bool useSlowMotion_ = true;
    bool sendSignal_ = false;
    bool hitted_ = false;
    Engine::Connection hitConnection_;
};

}  // namespace Bowfolk
