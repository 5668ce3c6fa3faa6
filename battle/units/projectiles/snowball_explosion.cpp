/*
 * Turns the hit event of the projectile on the same object into one freezing blast. OnEnable
 * subscribes to that event and OnDisable drops it, so a disabled component ignores hits. A hit
 * runs OnProjectileHit, which gathers the units in reach, passes them to FreezeUnit and then
 * destroys the object. The level, needed only for slow motion, comes from Inject or Use, or from a
 * search the first time FindLevel needs it.
 */
#include "battle/units/projectiles/snowball_explosion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/units/damage_info.h"
#include "battle/units/i_battle_level.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/render/render_assets.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

SnowballExplosion::SnowballExplosion() = default;
SnowballExplosion::~SnowballExplosion() = default;

void SnowballExplosion::Use(IBattleLevel* level) {
    level_ = level;
}

void SnowballExplosion::Inject(Engine::Injector& injector) {
    // A container without a level leaves level_ as it was, so one given through Use survives.
    if (auto level = injector.TryGet<IBattleLevel>()) level_ = level.get();
}

void SnowballExplosion::Visit(Engine::FieldVisitor& v) {
    Explosion::Visit(v);
    v.Field("useSlowMotion", useSlowMotion_);
    v.Field("unfreezeParticle", unfreezeParticle_);
    v.Field("freezeMoves", freezeMoves_);
    v.Field("freezeMaterial", freezeMaterialName_);
    if (v.IsReading()) {
        freezeMaterial_ =
            freezeMaterialName_.empty()
                ? nullptr
                : world().GetOrCreateSystem<Engine::RenderAssets>().LoadMaterial(freezeMaterialName_);
        if (freezeMoves_ < 1) {
            // Logged before the value is replaced, so the message shows what the data held.
            Engine::Log::Error("[SnowballExplosion] '{}' freezes for {} turns; 1 stands in",
                               gameObject().name(), freezeMoves_);
            freezeMoves_ = 1;
        }
    }
}

void SnowballExplosion::OnEnable() {
    // Dropping the old subscription first keeps a repeated enable from running the blast twice per
    // hit.
    hitConnection_.Disconnect();
    if (Projectile* projectile = gameObject().GetComponent<Projectile>())
        hitConnection_ =
            projectile->OnHit().Subscribe([this](const ProjectileHitInfo& info) { OnProjectileHit(info); });
}

void SnowballExplosion::OnDisable() {
    hitConnection_.Disconnect();
}

// With healthDamagePercent 0.25 and Damage() 50, a unit at 400 health takes 100 and one at 100
// health takes 50. Negative health counts as zero, so the share never goes below zero for it.
float SnowballExplosion::FreezeDamageFor(float health) const {
    const float share = std::max(health, 0.0f) * healthDamagePercent();
    // The lower bound wins when it is above the cap.
    return std::max(std::min(Damage(), kMaxFreezeDamage), share);
}

void SnowballExplosion::FreezeUnit(Unit& unit) {
    const int32_t moves = unit.FreezeMoves();
    // With freezeMoves_ 2, a count of 0 becomes 3 and brings the ice and the damage; 1 or 2
    // becomes 2 with no new damage; 3 or more stays.
    if (moves < 1) {
        // One more than asked: the frozen side's next turn counts one off at its start, so the unit
        // still misses freezeMoves whole turns.
        unit.SetFreezeMoves(freezeMoves_ + 1);
        // Frozen before it is hurt, so whatever reacts to the damage already finds the unit
        // frozen.
        unit.SetFreeze(freezeMaterial_, unfreezeParticle_);
        DamageInfo hit;
        hit.damage = FreezeDamageFor(unit.Health());
        hit.team = 0;
        unit.Damage(hit);
    } else if (moves <= freezeMoves_) {
        unit.SetFreezeMoves(freezeMoves_);
    }
}

void SnowballExplosion::OnProjectileHit(const ProjectileHitInfo& /*info*/) {
    const Engine::Vector3 position = transform().position();
    PlayBlastFeedback(position);
    // The units are listed as weak references before the first is hurt, because damage to one may
    // take another away; those gone by their turn are skipped.
    std::vector<Engine::Ref<Unit>> units;
    for (Engine::Collider* collider : FindVictims(position))
        if (Unit* unit = collider->gameObject().GetComponent<Unit>()) units.emplace_back(unit);
    for (const Engine::Ref<Unit>& ref : units)
        if (Unit* unit = ref.Get()) FreezeUnit(*unit);
    if (useSlowMotion_)
        if (IBattleLevel* level = FindLevel()) level->SlowMotion(kSlowMotionTime);
    SpawnEffect(position);
    Engine::Destroy(&gameObject());
}

void SnowballExplosion::OnCollisionEnter(const Engine::Collision& /*collision*/) {
    Engine::Destroy(&gameObject());
}

IBattleLevel* SnowballExplosion::FindLevel() {
    // Searches again whenever the reference is empty, and may still return null, so callers check
    // the result.
    if (!level_) level_ = world().FindObjectOfType<IBattleLevel>();
    return level_.Get();
}

}  // namespace Bowfolk
