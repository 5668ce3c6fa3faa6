/*
 * Turns a projectile's hit into a single blast. OnEnable subscribes to the projectile on the same
 * object, and OnProjectileHit runs Blast on the first hit after each enabling. Blast works in a
 * fixed order: feedback, victims, killing volume, structures, slow motion, signal. After that the
 * destroy flag or the layer mask decides whether the object ends with its effect; a plain
 * collision goes through the same decision without a blast.
 */
#include "battle/units/projectiles/arrow_explosion.h"

#include <vector>

#include "battle/units/chest.h"
#include "battle/units/damage_info.h"
#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/i_battle_level.h"
#include "battle/units/i_damagable.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/serialization/field_visitor.h"
#include "framework/game/battle_signals.h"

namespace Bowfolk {

namespace {

// Gives a push of fixed strength whatever the distance. From the origin to (3, 0, 4) with force 10
// the length is 5, so the result is (6, 0, 8), again of length 10. Points that nearly coincide
// have no direction and get no push, which also avoids dividing by zero.
Engine::Vector3 PushTowards(const Engine::Vector3& from, const Engine::Vector3& to, float force) {
    const Engine::Vector3 d = to - from;
    const float length = d.magnitude();
    return length > 1e-5f ? d * (force / length) : Engine::Vector3::zero();
}

}  // namespace

ArrowExplosion::ArrowExplosion() = default;
ArrowExplosion::~ArrowExplosion() = default;

void ArrowExplosion::Inject(Engine::Injector& injector) {
    // A container without a level leaves the earlier one in place, while the signal bus is
    // replaced even by null.
    if (auto level = injector.TryGet<IBattleLevel>()) level_ = level.get();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
}

void ArrowExplosion::Use(IBattleLevel* level, std::shared_ptr<Engine::SignalBus> signalBus) {
    level_ = level;
    signalBus_ = std::move(signalBus);
}

void ArrowExplosion::Visit(Engine::FieldVisitor& v) {
    Explosion::Visit(v);
    v.Field("destroy", destroy_);
    v.Field("useSlowMotion", useSlowMotion_);
    v.Field("sendSignal", sendSignal_);
}

void ArrowExplosion::OnEnable() {
    // A pooled arrow is armed afresh each time it is handed out.
    hitted_ = false;
    // Dropping the old connection first keeps the component at one subscription, so a hit is not
    // handled twice.
    hitConnection_.Disconnect();
    if (Projectile* projectile = gameObject().GetComponent<Projectile>())
        hitConnection_ =
            projectile->OnHit().Subscribe([this](const ProjectileHitInfo& info) { OnProjectileHit(info); });
}

void ArrowExplosion::OnDisable() {
    hitConnection_.Disconnect();
}

void ArrowExplosion::OnProjectileHit(const ProjectileHitInfo& info) {
    if (!hitted_) Blast(transform().position());
    // The range check comes before the shift, since shifting by a negative or too large count is
    // undefined. Layer 9, for example, tests the bit 1 << 9 = 512.
    const bool inDestroyMask = info.layer >= 0 && info.layer < 32 && (destroyMask() & (1 << info.layer)) != 0;
    if (destroy_ || inDestroyMask) DestroyObject();
    hitted_ = true;
}

void ArrowExplosion::Blast(const Engine::Vector3& position) {
    PlayBlastFeedback(position);
    // Hits may kill and switch objects off; the victims are held weakly across them.
    std::vector<Engine::Ref<Engine::Collider>> victims;
    // The whole list is gathered before the first hit is dealt, so damage that changes the scene
    // cannot disturb the search.
    for (Engine::Collider* collider : FindVictims(position)) victims.emplace_back(collider);
    for (const Engine::Ref<Engine::Collider>& ref : victims) {
        Engine::Collider* collider = ref.Get();
        if (!collider) continue;
        DamageInfo hit;
        hit.damage = Damage();
        hit.team = 0;
        Engine::GameObject& object = collider->gameObject();
        // A unit is tried first and the general interface only otherwise, so an object offering
        // both is damaged once by this branch. A unit is pushed from its own position, anything
        // else from its collider's transform.
        if (Unit* unit = object.GetComponent<Unit>()) {
            hit.force = PushTowards(position, unit->GetPosition(), force());
            unit->Damage(hit);
        } else if (IDamagable* damagable = object.GetComponent<IDamagable>()) {
            hit.force = PushTowards(position, collider->transform().position(), force());
            damagable->Damage(hit);
        }
        // Asked again because the damage just dealt may have destroyed the collider.
        if (Engine::Collider* still = ref.Get()) DamageChest(*still);
    }
    OnDeathTrigger();
    ExplodeStructures();
    if (useSlowMotion_)
        if (IBattleLevel* level = FindLevel()) level->SlowMotion(kSlowMotionTime);
    // Fired last, so listeners run after the victims and structures have been handled. Without a
    // bus the blast simply sends nothing.
    if (sendSignal_ && signalBus_) signalBus_->TryFire<Signals::ArrowExplosion>();
}

bool ArrowExplosion::DamageChest(Engine::Collider& collider) {
    Chest* chest = collider.gameObject().GetComponent<Chest>();
    if (!chest) return false;
    // The chest takes the blast's damage once more, plain, and the bomb ends on it whatever
    // `destroy` says.
    DamageInfo hit;
    hit.damage = Damage();
    chest->Damage(hit);
    Engine::Destroy(&gameObject());
    return true;
}

void ArrowExplosion::ExplodeStructures() {
    if (auto* structures = gameObject().GetComponent<DestructionExplosion>()) structures->Explode();
}

void ArrowExplosion::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject* other = collision.gameObject();
    // A collision without an object gets layer -1, which fails the range check, so only destroy_
    // can end the arrow then.
    const int layer = other ? other->layer() : -1;
    const bool inDestroyMask = layer >= 0 && layer < 32 && (destroyMask() & (1 << layer)) != 0;
    if (destroy_ || inDestroyMask) DestroyObject();
}

// The effect is spawned first, while the arrow's position can still be read.
void ArrowExplosion::DestroyObject() {
    SpawnEffect(transform().position());
    Engine::Destroy(&gameObject());
}

IBattleLevel* ArrowExplosion::FindLevel() {
    // A pooled arrow outlives the battle scene that injected it: the current level stands in.
    if (!level_) level_ = world().FindObjectOfType<IBattleLevel>();
    return level_.Get();
}

}  // namespace Bowfolk
