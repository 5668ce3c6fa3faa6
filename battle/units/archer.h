#pragma once
#include <memory>

#include "battle/units/i_barrage_shooter.h"
#include "battle/units/unit.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace Engine {
class DiContainer;
}
namespace Thornvale::Bowfolk::Unit {
class ShadowShooter;
}

namespace Bowfolk {

class Projectile;
class ProjectilePool;

// The shooting unit of both castles: bends its spine to the aim, holds a pooled projectile in
// its hand while the player aims, and looses one from the pool when the volley fires. An ability
// may give it one special arrow or double its arrows for a turn. It dies at once when it falls
// off its castle (1.2 below where it was set up) or is thrown up past upwardDeathThreshold.
class Archer : public Unit, public IBarrageShooter {
    BOWFOLK_COMPONENT(Archer)

public:
    // The projectile pool and the container that makes fresh projectiles.
    void Inject(Engine::Injector& injector) override;
    // Outside a container: the pool (may be null) and the container (may be null).
    void UsePool(std::shared_ptr<ProjectilePool> pool, Engine::DiContainer* container = nullptr);

    // --- Unit
    // Records the start position: place the archer on its slot first. Team 1 draws with the left
    // hand: the bow moves under the right hand and the animator mirrors.
    void Setup(int32_t team, UnitType type) override;
    // The body is kinematic exactly while the collider is off.
    void EnableCollider(bool enable) override;
    // Also ArrowDamage = damage x (1 + damagePerLevel x level) x (1 + DamageBoostPercent / 100).
    void ScaleByLevel(int level) override;
    // (Health + ArrowDamage) x powerModifier.
    float GetPower() const override;

    // --- IBarrageShooter
    int32_t ShootOrder() const override { return 0; }
    Engine::Vector2 DelayRange() const override { return {0.0f, 0.4f}; }
    int32_t FreezeMoves() const override { return Unit::FreezeMoves(); }
    void SetFreezeMoves(int32_t moves) override { Unit::SetFreezeMoves(moves); }
    Engine::Transform& Transform() const override { return transform(); }
    Projectile* PrepareProjectile() override;
    Projectile* Shoot() override;
    // Plays the loading sound on every call; the sound flag is not consulted.
    void SetAim(float angle, float power, bool sound) override;
    // The fall and rise check, once per physics step.
    virtual void CheckFallAndRise();

    // The next shot uses this template (a live template object, the pool's key).
    void SetSpecialArrow(Projectile* arrowTemplate);
    Projectile* specialArrow() const;
    // Doubling makes the shadow shooter that looses a second arrow with this archer in every
    // volley: the settings' doubled arrow (their arrow when they name none), this bow, this damage
    // and team. Once doubled, a second call changes nothing.
    void EnableDoubleArrows();
    // Drops the shadow shooter.
    void DisableDoubleArrows();
    bool ArrowsDoubled() const { return arrowsDoubled_; }
    // The shooter that doubles this archer's arrows while they are doubled; null otherwise.
    const std::shared_ptr<Thornvale::Bowfolk::Unit::ShadowShooter>& ShadowShooter() const {
        return shadowShooter_;
    }
    void SetAnimatorMirror(bool mirror);
    void EnableColliderFromCastleFeature(bool enable) { EnableCollider(enable); }
    void PlayPunchAnimation();

    float ArrowDamage = 0.0f;
    Projectile* aimArrow() const;
    const Engine::Vector3& aimAngle() const { return aimAngle_; }
    bool aiming() const { return aim_; }
    const Engine::Vector3& startPosition() const { return startPosition_; }
    // What carries the archer (a swaying platform) moves the point its fall and rise are measured
    // from, so being carried is neither a fall nor a throw.
    void SetStartPosition(const Engine::Vector3& position) { startPosition_ = position; }
    Engine::Transform* spineBone() const { return spineBone_.Get(); }
    Engine::GameObject* bow() const { return bow_.Get(); }
    float upwardDeathThreshold() const { return upwardDeathThreshold_; }
    // The projectile template of the settings' arrow (null without one).
    Projectile* ArrowTemplate() const;

    Engine::Event<>& OnStartAim() { return onStartAim_; }
    Engine::Event<float>& OnUpdateAim() { return onUpdateAim_; }
    Engine::Event<>& OnShoot() { return onShoot_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void FixedUpdate() override { CheckFallAndRise(); }
    void LateUpdate() override;

    // The local forward offset of a projectile's mesh in the hand: its kind's settings give it.
    virtual float HandOffsetOf(const Projectile& prefab) const;
    // Dresses a held projectile while the arrows are doubled: an arrow shows its doubled look.
    virtual void DressDoubled(Projectile& projectile);

private:
    // From the pool, else a fresh copy registered with it; placed, with its pool and template set.
    Projectile* TakeProjectile(Projectile* prefab, const Engine::Vector3& position,
                               const Engine::Quaternion& rotation);
    Engine::Vector3 BowPosition() const;
    void KillingHit();

    std::shared_ptr<ProjectilePool> projectilePool_;
    Engine::DiContainer* instantiator_ = nullptr;
    Engine::Ref<Engine::Transform> spineBone_;
    Engine::Ref<Engine::GameObject> bow_;
    Engine::Ref<Engine::GameObject> doubleArrowVfx_;
    bool returnSpineAfterHit_ = false;
    Engine::Ref<Projectile> aimArrow_;
    Engine::Ref<Engine::Transform> childBow_;
    Engine::Ref<Engine::Transform> childArrow_;
    Engine::Vector3 aimAngle_;
    bool aim_ = false;
    Engine::Vector3 startPosition_;
    float upwardDeathThreshold_ = 0.3f;
    bool arrowsDoubled_ = false;
    std::shared_ptr<Thornvale::Bowfolk::Unit::ShadowShooter> shadowShooter_;
    Engine::Ref<Projectile> specialArrow_;
    Engine::Tween punchTween_;
    Engine::Event<> onStartAim_;
    Engine::Event<float> onUpdateAim_;
    Engine::Event<> onShoot_;
};

}  // namespace Bowfolk
