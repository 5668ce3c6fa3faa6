/*
 * Supplies the shared steps of a blast for the kinds derived from it: finding the colliders in its
 * sphere, spawning the effect, and playing sounds and vibration. Visit fills the tuning and, on
 * reading, turns asset names into the loaded sounds and vibration settings that PlayBlastFeedback
 * uses later. The radius is shared state that modifiers may change after loading, so the search
 * and the effect's scale both take its value at the moment of the call.
 */
#include "battle/units/projectiles/explosion.h"

#include <cmath>

#include "battle/units/settings_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"

namespace Bowfolk {

void Explosion::Visit(Engine::FieldVisitor& v) {
    v.Field("force", force_);
    v.Field("damage", damage_);
    v.Field("radius", radius_);
    v.Field("healthDamagePercent", healthDamagePercent_);
    v.Field("explosionPrefab", explosionPrefab_);
    v.Field("unitsMask", unitsMask_);
    v.Field("destroyMask", destroyMask_);
    v.Field("explosionSFX", explosionSFXName_);
    v.Field("explosionFarSFX", explosionFarSFXName_);
    v.Field("tapticSettings", tapticSettingsName_);
    v.Field("scaleExplosionByRadius", scaleExplosionByRadius_);
    v.Field("deathTrigger", deathTrigger_);
    // Writing stores just the names; the loaded assets are rebuilt from them on the next read.
    if (v.IsReading()) {
        explosionSFX_ = LoadSettingsSound(world(), explosionSFXName_);
        explosionFarSFX_ = LoadSettingsSound(world(), explosionFarSFXName_);
        tapticSettings_ = LoadSettingsTaptic(world(), tapticSettingsName_, "Explosion");
        // NaN passes the `< 0` comparison unnoticed, hence the separate finite test; a radius of 0
        // is kept.
        if (!std::isfinite(radius_) || radius_ < 0.0f) {
            Engine::Log::Error("[Explosion] '{}' has an unusable radius; 5 stands in", gameObject().name());
            radius_ = 5.0f;
        }
    }
}

void Explosion::OnDeathTrigger() {
    if (Engine::GameObject* trigger = deathTrigger_.Get()) trigger->SetActive(true);
}

void Explosion::PlayBlastFeedback(const Engine::Vector3& position) {
    if (auto* sounds = Bowfolk::SoundManager::Instance(world())) {
        if (explosionSFX_) sounds->PlaySound(explosionSFX_, position);
        if (explosionFarSFX_) sounds->PlaySound(explosionFarSFX_, position);
    }
    if (tapticSettings_)
        if (auto* taptic = Bowfolk::TapticManager::Instance(world())) taptic->Play(tapticSettings_);
}

std::span<Engine::Collider* const> Explosion::FindVictims(const Engine::Vector3& center) {
    // A modifier may have made the radius unusable; such a blast reaches nothing.
    if (!std::isfinite(radius_) || radius_ < 0.0f) return {};
    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    // Hits land in the member array, so the returned span is a view that the next search by this
    // blast overwrites.
    const int found = physics.OverlapSphereNonAlloc(center, radius_, unitColliders_, unitsMask_);
    return {unitColliders_.data(), static_cast<size_t>(found)};
}

void Explosion::SpawnEffect(const Engine::Vector3& position) {
    // A held effect blocks another spawn, so repeated calls do not stack effects.
    if (explosionPrefab_.empty() || explosion_) return;
    Engine::InstantiateOptions options;
    options.position = position;
    options.rotation = Engine::Quaternion::identity();
    Engine::GameObject* effect =
        world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(explosionPrefab_, options);
    if (!effect) return;
    // Replaces the template's own scale: a radius of 5 gives (5, 5, 5).
    if (scaleExplosionByRadius_) effect->transform().SetLocalScale(Engine::Vector3::one() * radius_);
    explosion_ = effect;
}

}  // namespace Bowfolk
