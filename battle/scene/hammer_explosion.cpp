/*
 * Turns one projectile hit into delayed shocks. Enabling the component subscribes to the
 * projectile on the same object; the first hit finds the units in reach, makes those not yet
 * electric so, starts a timer for each and destroys the hammer. Each timer later removes the
 * skeleton, ends the shock and deals the damage. The timers outlive this object, so they must not
 * touch its members.
 */
#include "battle/scene/hammer_explosion.h"

#include <algorithm>
#include <vector>

#include "battle/units/damage_info.h"
#include "battle/units/i_battle_level.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/skeleton.h"
#include "battle/units/unit.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/physics/collider.h"
#include "engine/render/render_assets.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"

namespace Gameplay {

void HammerExplosion::Inject(Engine::Injector& injector) {
    if (auto level = injector.TryGet<Bowfolk::IBattleLevel>()) level_ = level.get();
}

void HammerExplosion::Use(Bowfolk::IBattleLevel* level) {
    level_ = level;
}

// Leaves the asset names as they are, so a later reading Visit replaces both assets with what the
// names give.
void HammerExplosion::SetShock(std::shared_ptr<const Engine::AnimatorController> anim,
                               std::shared_ptr<Engine::Material> material) {
    anim_ = std::move(anim);
    electricMaterial_ = std::move(material);
}

void HammerExplosion::Visit(Engine::FieldVisitor& v) {
    Explosion::Visit(v);
    v.Field("useSlowMotion", useSlowMotion);
    v.Field("anim", animName_);
    v.Field("electricMaterial", electricMaterialName_);
    v.Field("electricTime", electricTime);
    // Only reading goes on to load, once the names above are filled in; an empty name gives a null
    // asset.
    if (!v.IsReading()) return;
    anim_ = animName_.empty() ? nullptr
                              : Engine::AnimatorController::Load(
                                    world().GetOrCreateSystem<Engine::AssetStore>(), animName_);
    electricMaterial_ =
        electricMaterialName_.empty()
            ? nullptr
            : world().GetOrCreateSystem<Engine::RenderAssets>().LoadMaterial(electricMaterialName_);
}

void HammerExplosion::OnEnable() {
    hitConnection_.Disconnect();
    if (auto* projectile = gameObject().GetComponent<Bowfolk::Projectile>()) {
        // The explosion holds the connection, so the handler goes with it.
        hitConnection_ = projectile->OnHit().Subscribe(
            [this](const Bowfolk::ProjectileHitInfo& info) { OnProjectileHit(info); });
    }
}

void HammerExplosion::OnDisable() {
    hitConnection_.Disconnect();
}

void HammerExplosion::OnDestroy() {
    hitConnection_.Disconnect();
    Explosion::OnDestroy();
}

// With a share of 0.1, a blast of 50 and a cap of, say, 30, health 400 gives a floor of 40, which
// wins; health 200 gives a floor of 20, so the result is 30. The timer in OnProjectileHit repeats
// this formula on copied values, so change both together.
float HammerExplosion::ShockDamage(float health) const {
    const float floor = health * healthDamagePercent();
    return std::max(floor, std::min(Damage(), Bowfolk::Explosion::kMaxFreezeDamage));
}

void HammerExplosion::OnProjectileHit(const Bowfolk::ProjectileHitInfo& /*info*/) {
    if (finished_) return;
    // Set before any work, so a further hit before the object is gone does nothing.
    finished_ = true;
    PlayBlastFeedback(transform().position());
    const auto victims = FindVictims(transform().position());
    std::vector<Engine::Ref<Engine::Collider>> found(victims.begin(), victims.end());
    Engine::World& w = world();
    // The timers only need these numbers, never the hammer, which is gone long before they run.
    const float damage = Damage();
    const float share = healthDamagePercent();
    for (size_t i = 0; i < found.size(); ++i) {
        Engine::Collider* collider = found[i].Get();
        Bowfolk::Unit* unit = collider ? collider->gameObject().GetComponent<Bowfolk::Unit>() : nullptr;
        if (!unit) continue;
        Engine::Ref<Bowfolk::Skeleton> skeleton;
        // Stays false for a unit that was already electric: this blow still hurts it, but leaves
        // ending the shock to whatever began it.
        bool mine = false;
        if (!unit->IsElectric()) {
            // The number follows the place in the list: 2 for the first collider, 3 for the
            // second, and skipped colliders use up theirs.
            skeleton = unit->SetElectric(anim_, electricMaterial_, static_cast<int32_t>(i) + 2);
            mine = true;
        }
        const Engine::Ref<Bowfolk::Unit> target(unit);
        Engine::Tweens::DelayedCall(
            w, electricTime,
            [target, skeleton, mine, damage, share] {
                if (Bowfolk::Skeleton* bones = skeleton.Get()) Engine::Destroy(&bones->gameObject());
                Bowfolk::Unit* shocked = target.Get();
                if (!shocked) return;
                if (mine) shocked->EndElectric();
                Bowfolk::DamageInfo hit;
                // Health is read when the timer fires, so the share is of what the unit has left
                // by then.
                hit.damage = std::max(shocked->Health() * share,
                                      std::min(damage, Bowfolk::Explosion::kMaxFreezeDamage));
                shocked->Damage(hit);
            },
            false);
    }
    if (useSlowMotion && level_) level_->SlowMotion(Bowfolk::ArrowExplosion::kSlowMotionTime);
    SpawnEffect(transform().position());
    Engine::Destroy(&gameObject());
}

}  // namespace Gameplay
