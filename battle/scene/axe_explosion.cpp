/*
 * Turns the first impact of a thrown axe into a cut and then either a quick end or a spinning
 * flight. The impact arrives by one of two ways, the projectile's hit event or a physics contact
 * after the drop, and hitted_ lets only the first count. Both lead to Strike, which looks for
 * units around the axe: with none it breaks structures and finishes, otherwise Spin hands the axe
 * to a tween sequence whose completion finishes it. Finish spawns the end effect and destroys the
 * object.
 */
#include "battle/scene/axe_explosion.h"

#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/i_battle_level.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "battle/units/projectiles/heavy_projectile.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/settings_assets.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/services/sound_manager.h"

namespace Gameplay {

void AxeExplosion::Inject(Engine::Injector& injector) {
    if (auto level = injector.TryGet<Bowfolk::IBattleLevel>()) level_ = level.get();
}

void AxeExplosion::Use(Bowfolk::IBattleLevel* level) {
    level_ = level;
}

void AxeExplosion::SetParts(Engine::GameObject* trail, Engine::GameObject* trailParticle,
                            Engine::GameObject* mesh) {
    trail_ = trail;
    trailParticle_ = trailParticle;
    mesh_ = mesh;
}

void AxeExplosion::Visit(Engine::FieldVisitor& v) {
    Explosion::Visit(v);
    v.Field("maxForce", maxForce);
    v.Field("blood", blood);
    v.Field("trail", trail_);
    v.Field("trailParticle", trailParticle_);
    v.Field("mesh", mesh_);
    v.Field("useSlowMotion", useSlowMotion);
    v.Field("flyingAxeSFX", flyingAxeSFXName_);
    v.Field("flyingHitAxeSFX", flyingHitAxeSFXName_);
    v.Field("flyingEndAxeSFX", flyingEndAxeSFXName_);
    v.Field("forwardDistance", forwardDistance);
    v.Field("delayRotationPower", delayRotationPower);
    v.Field("rotationPower", rotationPower);
    v.Field("delayTime", delayTime);
    v.Field("moveTime", moveTime);
    // The data holds only the sound names; the sounds themselves are looked up after reading, once
    // the three names are known.
    if (v.IsReading()) {
        flyingAxeSFX_ = Bowfolk::LoadSettingsSound(world(), flyingAxeSFXName_);
        flyingHitAxeSFX_ = Bowfolk::LoadSettingsSound(world(), flyingHitAxeSFXName_);
        flyingEndAxeSFX_ = Bowfolk::LoadSettingsSound(world(), flyingEndAxeSFXName_);
    }
}

void AxeExplosion::OnEnable() {
    // Dropping the old connection first keeps one subscription at a time, so a hit is not handled
    // twice after the object is enabled again.
    hitConnection_.Disconnect();
    if (auto* projectile = gameObject().GetComponent<Bowfolk::Projectile>()) {
        // The explosion holds the connection, so the handler goes with it.
        hitConnection_ = projectile->OnHit().Subscribe(
            [this](const Bowfolk::ProjectileHitInfo& info) { OnProjectileHit(info); });
    }
}

void AxeExplosion::OnDisable() {
    hitConnection_.Disconnect();
}

void AxeExplosion::OnDestroy() {
    hitConnection_.Disconnect();
    // The sequence moves this object's transform, so it is stopped before the object goes.
    if (spin_.IsActive()) spin_.Kill();
    Explosion::OnDestroy();
}

void AxeExplosion::Play(const std::shared_ptr<Bowfolk::SoundData>& sound) {
    // A sound that was not set, or a world without a sound manager, just means silence.
    if (!sound) return;
    if (auto* sounds = Bowfolk::SoundManager::Instance(world()))
        sounds->PlaySound(sound, transform().position());
}

void AxeExplosion::Cut(Bowfolk::Unit& unit) {
    Play(flyingHitAxeSFX_);
    unit.Dismemberment(maxForce, blood);
}

void AxeExplosion::OnProjectileHit(const Bowfolk::ProjectileHitInfo& info) {
    // A report without a unit is ignored and leaves hitted_ false, so a later contact can still
    // start the strike.
    if (hitted_ || !info.unit) return;
    // Moved before the cut and strike, because the hit sound, the search for victims and the
    // flight all start from the axe's position. A unit at (5, 0, 0) puts the axe at (5, 1, 0), and
    // with the default forwardDistance of 20 the flight ends at (25, 1, 0).
    transform().SetPosition(info.unit->transform().position() + Engine::Vector3(0, 1, 0));
    Cut(*info.unit);
    Strike();
    hitted_ = true;
}

void AxeExplosion::OnCollisionEnter(const Engine::Collision& collision) {
    Contact(collision.gameObject(), true);
}

void AxeExplosion::OnTriggerEnter(Engine::Collider& other) {
    Contact(&other.gameObject(), false);
}

void AxeExplosion::Contact(Engine::GameObject* other, bool slowMotion) {
    auto* heavy = gameObject().GetComponent<Bowfolk::HeavyProjectile>();
    // Touches before the load is dropped are ignored and do not use up the one strike.
    if (hitted_ || !heavy || !heavy->Dropped()) return;
    // The collider may sit on a child of the unit, so the parents are searched too. A contact with
    // no unit, such as the ground, skips the cut but still strikes.
    if (Bowfolk::Unit* unit = other ? other->GetComponentInParent<Bowfolk::Unit>(true) : nullptr) {
        Cut(*unit);
        if (slowMotion && useSlowMotion && level_)
            level_->SlowMotion(Bowfolk::ArrowExplosion::kSlowMotionTime);
    }
    hitted_ = true;
    Strike();
}

void AxeExplosion::Strike() {
    bool unitNear = false;
    // One collider belonging to a unit is enough to choose the spin; colliders of other things do
    // not count.
    for (Engine::Collider* collider : FindVictims(transform().position()))
        if (collider && collider->gameObject().GetComponentInParent<Bowfolk::Unit>(true)) unitNear = true;
    OnDeathTrigger();
    if (!unitNear) {
        if (auto* structures = gameObject().GetComponent<Bowfolk::DestructionExplosion>())
            structures->Explode();
        Finish();
        return;
    }
    PlayBlastFeedback(transform().position());
    Spin();
    if (Engine::GameObject* particle = trailParticle_.Get()) particle->SetActive(false);
    // Spin switched the trail off while the axe took over the model's rotation; it comes back on
    // once that is done.
    if (Engine::GameObject* t = trail_.Get()) t->SetActive(true);
}

void AxeExplosion::Spin() {
    Play(flyingAxeSFX_);
    if (Engine::GameObject* t = trail_.Get()) t->SetActive(false);
    if (Engine::GameObject* model = mesh_.Get()) {
        // The axe takes the model's world rotation and the model's own is reset, so the turn the
        // model had in flight carries over to the object the tweens rotate. The order matters:
        // after the reset the old rotation would be lost.
        transform().SetRotation(model->transform().rotation());
        model->transform().SetLocalRotation(Engine::Quaternion::identity());
    }
    // The tween drives the axe from here on; its physics body would fight it.
    if (auto* body = gameObject().GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
    Engine::Transform& self = transform();
    // The end point is fixed before the wind-up and lies along world x, whatever way the axe is
    // turned.
    const Engine::Vector3 end = self.position() + Engine::Vector3(forwardDistance, 0.0f, 0.0f);
    const Engine::Ref<AxeExplosion> ref(this);
    spin_ = Engine::Tweens::CreateSequence(world());
    // First a wind-up on the spot for delayTime, then the fast turn, with Move joined to it so
    // both run together for moveTime. With the defaults the axe turns for 0.5 s, then covers 20
    // units in 2 s, or 10 units per second, and ends 2.5 s after the start.
    spin_
        .Append(Engine::Tweens::LocalRotate(self, Engine::Vector3(0.0f, 0.0f, -delayRotationPower), delayTime,
                                            Engine::RotateMode::LocalAxisAdd)
                    .SetEase(Engine::Ease::InCubic))
        .Append(Engine::Tweens::LocalRotate(self, Engine::Vector3(0.0f, 0.0f, -rotationPower), moveTime,
                                            Engine::RotateMode::LocalAxisAdd)
                    .SetEase(Engine::Ease::Linear))
        .Join(Engine::Tweens::Move(self, end, moveTime).SetEase(Engine::Ease::Linear))
        .SetUpdate(false)
        .OnComplete([ref] {
            // The callback holds a weak reference, as the axe may be gone by the time it runs.
            AxeExplosion* axe = ref.Get();
            if (!axe) return;
            // The flight sound is stopped before the end sound starts, and both come before Finish
            // destroys the object.
            if (axe->flyingAxeSFX_)
                if (auto* sounds = Bowfolk::SoundManager::Instance(axe->world()))
                    sounds->StopSound(axe->flyingAxeSFX_);
            axe->Play(axe->flyingEndAxeSFX_);
            axe->Finish();
        });
    spin_.SetLink(gameObject());
}

void AxeExplosion::Finish() {
    // Makes a second call harmless: one end effect and one destroy for each axe.
    if (finished_) return;
    finished_ = true;
    SpawnEffect(transform().position());
    Engine::Destroy(&gameObject());
}

}  // namespace Gameplay
