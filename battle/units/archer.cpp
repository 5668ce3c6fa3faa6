/*
 * Carries a bow unit through one shot: SetAim stores the spine angle and raises the aiming events,
 * PrepareProjectile puts a projectile in the hand, LateUpdate keeps the spine and that projectile
 * in line, and Shoot takes a projectile for the flight and ends the aim. Both projectiles come
 * through TakeProjectile, which asks the pool first and builds a copy when the pool gives none. A
 * special arrow wins over the settings' arrow until Shoot clears it. ScaleByLevel belongs before
 * Shoot and EnableDoubleArrows, since both use ArrowDamage as it stands at that moment.
 */
#include "battle/units/archer.h"

#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/arrow.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/projectiles/projectile_pool.h"
#include "battle/units/shadow_shooter.h"
#include "battle/units/unit_settings.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/physics/rigidbody.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"

namespace Bowfolk {

namespace {

// One shared object, built on first use, so a caller can bind a const reference to it without the
// danger of a dangling temporary.
const UnitSettings& DefaultSettings() {
    static const UnitSettings defaults;
    return defaults;
}

// Compares with exactly zero because it guards the divisions by the hand's scale in
// PrepareProjectile: 0.001 still divides, 0 does not.
bool HasZeroAxis(const Engine::Vector3& v) {
    return v.x == 0.0f || v.y == 0.0f || v.z == 0.0f;
}

void LookFromTo(Engine::Transform& object, const Engine::Vector3& from, const Engine::Vector3& to) {
    const Engine::Vector3 direction = to - from;
    // Points closer than about 0.00001 (squared, 1e-10) give no usable direction, so the object
    // keeps the rotation it has.
    if (direction.sqrMagnitude() > 1e-10f) object.SetRotation(Engine::Quaternion::LookRotation(direction));
}

}  // namespace

void Archer::Inject(Engine::Injector& injector) {
    // The pool may be null; TakeProjectile then creates each projectile from its template.
    projectilePool_ = injector.TryGet<ProjectilePool>();
    instantiator_ = &injector.container();
}

void Archer::UsePool(std::shared_ptr<ProjectilePool> pool, Engine::DiContainer* container) {
    projectilePool_ = std::move(pool);
    instantiator_ = container;
}

void Archer::Visit(Engine::FieldVisitor& v) {
    Unit::Visit(v);
    v.Field("spineBone", spineBone_);
    v.Field("bow", bow_);
    v.Field("doubleArrowVfx", doubleArrowVfx_);
    v.Field("returnSpineAfterHit", returnSpineAfterHit_);
    v.Field("upwardDeathThreshold", upwardDeathThreshold_);
}

void Archer::Setup(int32_t team, UnitType type) {
    Unit::Setup(team, type);
    if (team == 1) {
        if (Engine::GameObject* bow = bow_.Get())
            if (Engine::Transform* right = rightHand()) bow->transform().SetParent(right, false);
        SetAnimatorMirror(true);
    }
    startPosition_ = transform().position();
}

void Archer::EnableCollider(bool enable) {
    Unit::EnableCollider(enable);
    if (Engine::Rigidbody* b = body()) b->SetIsKinematic(!enable);
}

void Archer::ScaleByLevel(int level) {
    Unit::ScaleByLevel(level);
    const UnitSettings& s = Settings() ? *Settings() : DefaultSettings();
    // With damage 10, damagePerLevel 0.1, level 5 and a boost of 20 this gives 10 x 1.5 x 1.2 =
    // 18.
    ArrowDamage = s.damage * (1.0f + s.damagePerLevel * static_cast<float>(level)) *
                  (1.0f + static_cast<float>(DamageBoostPercent) / 100.0f);
}

float Archer::GetPower() const {
    const float modifier = Settings() ? Settings()->powerModifier : 1.0f;
    // Health 30 and ArrowDamage 18 with a modifier of 0.5 give 15 + 9 = 24; without settings the
    // modifier is 1 and the power is the plain sum, 48.
    return Health() * modifier + ArrowDamage * modifier;
}

void Archer::KillingHit() {
    DamageInfo hit;
    // A hit worth the whole remaining health goes through Damage, so this death takes the same
    // route as one from an ordinary hit.
    hit.damage = Health();
    Damage(hit);
}

void Archer::CheckFallAndRise() {
    // An archer set up at y = 5 with the default threshold of 0.3 survives between 3.8 and 5.3.
    if (transform().position().y < startPosition_.y - 1.2f) KillingHit();
    if (transform().position().y > startPosition_.y + upwardDeathThreshold_) KillingHit();
}

void Archer::LateUpdate() {
    // Written on each LateUpdate, aiming or not, so a change made to the bone elsewhere lasts only
    // until the next one; aimAngle_ is the value to change.
    if (Engine::Transform* spine = spineBone_.Get()) spine->SetLocalEulerAngles(aimAngle_);
    Projectile* held = aimArrow_.Get();
    if (!held) return;
    // A projectile switched off elsewhere no longer counts as held, so it is forgotten here and
    // not turned any more.
    if (!held->gameObject().activeInHierarchy()) {
        aimArrow_ = nullptr;
        return;
    }
    Engine::Transform* hand = currentHand();
    Engine::Transform* string = childBow_.Get();
    // The hand and the bow's first child can both move between frames, so the direction set by
    // PrepareProjectile has to be renewed.
    if (hand && string) LookFromTo(held->transform(), hand->position(), string->position());
}

void Archer::SetAim(float angle, float power, bool /*sound*/) {
    const UnitSettings& s = Settings() ? *Settings() : DefaultSettings();
    PlaySound(s.loadingFireSFX, GetPosition());
    // The trigger and the start event go out once per draw: aim_ stays true over later calls until
    // Shoot resets it, while onUpdateAim_ is raised on each call.
    if (!aim_) {
        SetAnimatorTrigger("StartAim");
        aim_ = true;
        onStartAim_.Invoke();
    }
    if (Engine::Animator* a = animator(); a && a->isInitialized()) a->SetFloat("Power", power);
    onUpdateAim_.Invoke(power);
    // The angle is only stored here and reaches the bone in LateUpdate. Without a spine bone x and
    // y are 0, and aimAngle() still reports the aim.
    const Engine::Vector3 euler = spineBone_ ? spineBone_->localEulerAngles() : Engine::Vector3::zero();
    aimAngle_ =
        team_ == 0 ? Engine::Vector3(euler.x, euler.y, -angle) : Engine::Vector3(-euler.x, -euler.y, angle);
}

Projectile* Archer::ArrowTemplate() const {
    const UnitSettings& s = Settings() ? *Settings() : DefaultSettings();
    // Null means there is nothing to shoot: PrepareProjectile then returns null, while Shoot still
    // plays its sound, event and animation.
    if (s.arrowPrefab.empty()) return nullptr;
    return world().GetOrCreateSystem<ProjectileTemplates>().Template(s.arrowPrefab);
}

void Archer::SetSpecialArrow(Projectile* arrowTemplate) {
    // A projectile already in the hand is not exchanged; the special arrow shows at the next
    // PrepareProjectile.
    specialArrow_ = arrowTemplate;
    PlayPunchAnimation();
}

Projectile* Archer::specialArrow() const {
    return specialArrow_.Get();
}

Projectile* Archer::aimArrow() const {
    return aimArrow_.Get();
}

Engine::Vector3 Archer::BowPosition() const {
    Engine::GameObject* bow = bow_.Get();
    return bow ? bow->transform().position() : transform().position();
}

Projectile* Archer::TakeProjectile(Projectile* prefab, const Engine::Vector3& position,
                                   const Engine::Quaternion& rotation) {
    Projectile* projectile = projectilePool_ ? projectilePool_->Get(prefab) : nullptr;
    if (projectile) {
        projectile->OnGetFromPool(position, rotation);
    } else {
        // A fresh copy was never handed out by the pool, so it has to be reported through
        // TrackActive below; a pooled one skips that step.
        Engine::Transform* parent = projectilePool_ ? projectilePool_->PoolParent() : nullptr;
        projectile = world().GetOrCreateSystem<ProjectileTemplates>().Create(prefab, instantiator_, parent,
                                                                             position, rotation);
        if (!projectile) return nullptr;
        if (projectilePool_) projectilePool_->TrackActive(projectile);
    }
    // Needed on both paths, with the same template that was passed to Get, since that template is
    // the pool's key.
    projectile->SetPool(projectilePool_, prefab);
    return projectile;
}

Projectile* Archer::PrepareProjectile() {
    Engine::Transform* hand = currentHand();
    // A hand with a zero axis would make the division below infinite or undefined, so whatever is
    // held goes back and the caller gets null.
    if (hand && HasZeroAxis(hand->lossyScale())) {
        if (Projectile* held = aimArrow_.Get()) held->ReturnToPool();
        aimArrow_ = nullptr;
        return nullptr;
    }
    // The previous projectile goes back first, so repeated calls leave at most one in the hand.
    if (Projectile* held = aimArrow_.Get()) held->ReturnToPool();
    aimArrow_ = nullptr;
    Projectile* prefab = specialArrow_ ? specialArrow_.Get() : ArrowTemplate();
    if (!prefab) return nullptr;
    const Engine::Quaternion rotation = Engine::Quaternion::Euler(prefab->transform().eulerAngles());
    Projectile* projectile = TakeProjectile(prefab, BowPosition(), rotation);
    if (!projectile) return nullptr;
    if (hand) {
        Engine::Transform& t = projectile->transform();
        t.SetParent(hand, true);
        t.SetLocalPosition(Engine::Vector3::zero());
        // Dividing by the hand's scale cancels what the parent adds: a template scale of 1 under a
        // hand scaled by 2 becomes 0.5 locally and appears at 1 again.
        const Engine::Vector3 handScale = hand->lossyScale();
        const Engine::Vector3 scale = prefab->transform().localScale();
        t.SetLocalScale(HasZeroAxis(handScale) ? scale
                                               : Engine::Vector3(scale.x / handScale.x, scale.y / handScale.y,
                                                                 scale.z / handScale.z));
    }
    Engine::GameObject* bow = bow_.Get();
    // The bow's first child serves as the point to aim the projectile at; without one, the turning
    // here and in LateUpdate is skipped.
    childBow_ = bow && bow->transform().childCount() > 0 ? bow->transform().GetChild(0) : nullptr;
    childArrow_ = projectile->transform().childCount() > 0 ? projectile->transform().GetChild(0) : nullptr;
    // Only the mesh is moved along its forward axis; the projectile's own origin stays in the
    // hand.
    if (Engine::Transform* mesh = childArrow_.Get())
        mesh->SetLocalPosition({0.0f, 0.0f, HandOffsetOf(*prefab)});
    if (hand && childBow_) LookFromTo(projectile->transform(), hand->position(), childBow_->position());
    projectile->SetTeam(team_);
    if (arrowsDoubled_) DressDoubled(*projectile);
    aimArrow_ = projectile;
    return projectile;
}

Projectile* Archer::Shoot() {
    const UnitSettings& s = Settings() ? *Settings() : DefaultSettings();
    // Remembered up front because it decides the template, the sound and, at the end, whether
    // there is a special arrow to clear.
    const bool special = static_cast<bool>(specialArrow_);
    Projectile* prefab = special ? specialArrow_.Get() : ArrowTemplate();
    aim_ = false;
    aimArrow_ = nullptr;
    PlaySound(special ? s.shootFireSFX : s.shootSFX, GetPosition());
    if (auto* manager = Bowfolk::SoundManager::Instance(world()))
        if (s.loadingFireSFX) manager->StopSound(s.loadingFireSFX);
    if (auto* taptic = Bowfolk::TapticManager::Instance(world())) taptic->Play(s.shootTaptics);
    // Raised after the template is chosen but before ArrowDamage is read, so a handler that
    // changes the damage still affects this shot.
    onShoot_.Invoke();
    Projectile* projectile =
        prefab ? TakeProjectile(prefab, BowPosition(), Engine::Quaternion::identity()) : nullptr;
    if (projectile) {
        projectile->SetDamage(ArrowDamage);
        projectile->SetTeam(team_);
    }
    // Spent even when no projectile could be made, so the next shot uses the settings' arrow.
    if (special) specialArrow_ = nullptr;
    if (returnSpineAfterHit_) aimAngle_ = Engine::Vector3::zero();
    SetAnimatorTrigger("Shoot");
    // Only the effect ends with the shot; the arrows stay doubled until DisableDoubleArrows.
    if (arrowsDoubled_)
        if (Engine::GameObject* vfx = doubleArrowVfx_.Get()) vfx->SetActive(false);
    return projectile;
}

void Archer::EnableDoubleArrows() {
    if (arrowsDoubled_) return;
    arrowsDoubled_ = true;
    const UnitSettings& s = Settings() ? *Settings() : DefaultSettings();
    auto shadow = std::make_shared<Thornvale::Bowfolk::Unit::ShadowShooter>();
    shadow->Instantiator = instantiator_;
    shadow->Origin = this;
    // An empty doubled-arrow name falls back to the normal arrow.
    shadow->ArrowPrefab =
        s.doubledArrowPrefab.empty()
            ? ArrowTemplate()
            : world().GetOrCreateSystem<ProjectileTemplates>().Template(s.doubledArrowPrefab);
    Engine::GameObject* bow = bow_.Get();
    // Without a bow its arrows start around the archer, as the archer's own do.
    shadow->Bow = bow ? &bow->transform() : &transform();
    // Taken once: a later ScaleByLevel changes this archer's damage but not the shadow shooter's.
    shadow->ArrowDamage = ArrowDamage;
    shadow->SetShootOrder(0);
    shadow->Team = team_;
    shadowShooter_ = std::move(shadow);
    PlayPunchAnimation();
    if (Engine::GameObject* vfx = doubleArrowVfx_.Get()) vfx->SetActive(true);
}

void Archer::DisableDoubleArrows() {
    if (!arrowsDoubled_) return;
    arrowsDoubled_ = false;
    // Releases this archer's share only; anyone else holding the shared pointer keeps the shooter
    // alive.
    shadowShooter_.reset();
}

void Archer::SetAnimatorMirror(bool mirror) {
    // The value is not stored, so the call takes effect only once the animator is initialised.
    if (Engine::Animator* a = animator(); a && a->isInitialized()) a->SetBool("Mirror", mirror);
}

void Archer::PlayPunchAnimation() {
    // The earlier punch is ended first, so that two tweens do not drive the same scale at once.
    punchTween_.Kill(true);
    punchTween_ = Engine::Tweens::PunchScale(transform(), {0.2f, 0.2f, 0.2f}, 0.3f, 2, 1.0f);
    punchTween_.SetLink(gameObject());
}

float Archer::HandOffsetOf(const Projectile& prefab) const {
    return prefab.Offset();
}

void Archer::DressDoubled(Projectile& projectile) {
    // Projectiles of other kinds fail the cast and keep their look.
    if (auto* arrow = dynamic_cast<Arrow*>(&projectile)) arrow->SetDoubledMaterial();
}

}  // namespace Bowfolk
