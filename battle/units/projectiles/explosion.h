#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Collider;
}
namespace Bowfolk {
class SoundData;
class TapticSettings;
}  // namespace Bowfolk

namespace Bowfolk {

// The common base of the blasts a projectile carries: radius, damage and push, the victims'
// layers, the effect, sounds and vibration, and the modifiers heroes' levels and gods' perks apply
// to a freshly made projectile. The kinds listen to their projectile's hit and act at impact.
class Explosion : public Engine::Component {
    BOWFOLK_COMPONENT(Explosion)

public:
    // At most this many colliders are found by one blast.
    static constexpr int kMaxVictims = 100;
    // The damage of a freezing blast never exceeds this unless a unit's health share does.
    static constexpr float kMaxFreezeDamage = 9999.0f;

    void MultiplieRadius(float multiplier) { radius_ *= multiplier; }
    // Only a positive multiplier changes the damage.
    void MultiplieDamage(float multiplier) {
        if (multiplier > 0.0f) damage_ *= multiplier;
    }
    void PlusRadius(float r) { radius_ += r; }
    // Activates the lingering killing volume when there is one.
    void OnDeathTrigger();
    float GetRadius() const { return radius_; }
    float GetDamage() const { return damage_; }
    float Radius() const { return radius_; }
    float Damage() const { return damage_; }

    float force() const { return force_; }
    void SetForce(float value) { force_ = value; }
    void SetDamage(float value) { damage_ = value; }
    void SetRadius(float value) { radius_ = value; }
    float healthDamagePercent() const { return healthDamagePercent_; }
    void SetHealthDamagePercent(float value) { healthDamagePercent_ = value; }
    // Layer masks (bit n = layer n).
    int32_t unitsMask() const { return unitsMask_; }
    void SetUnitsMask(int32_t mask) { unitsMask_ = mask; }
    int32_t destroyMask() const { return destroyMask_; }
    void SetDestroyMask(int32_t mask) { destroyMask_ = mask; }
    const std::string& explosionPrefab() const { return explosionPrefab_; }
    void SetExplosionPrefab(std::string name) { explosionPrefab_ = std::move(name); }
    bool scaleExplosionByRadius() const { return scaleExplosionByRadius_; }
    void SetScaleExplosionByRadius(bool value) { scaleExplosionByRadius_ = value; }
    Engine::GameObject* deathTrigger() const { return deathTrigger_.Get(); }
    void SetDeathTrigger(Engine::GameObject* trigger) { deathTrigger_ = trigger; }
    const std::shared_ptr<Bowfolk::SoundData>& explosionSFX() const { return explosionSFX_; }
    const std::shared_ptr<Bowfolk::SoundData>& explosionFarSFX() const { return explosionFarSFX_; }
    const std::shared_ptr<const Bowfolk::TapticSettings>& tapticSettings() const { return tapticSettings_; }
    // The effect this blast spawned, or none.
    Engine::GameObject* explosion() const { return explosion_.Get(); }

    // Data: force, damage, radius, healthDamagePercent, explosionPrefab (template asset),
    // unitsMask, destroyMask, explosionSFX, explosionFarSFX (sound assets), tapticSettings
    // (vibration asset), scaleExplosionByRadius, deathTrigger (an object of the template).
    void Visit(Engine::FieldVisitor& v) override;

protected:
    // Both blast sounds at `position` and the vibration.
    void PlayBlastFeedback(const Engine::Vector3& position);
    // The colliders on unitsMask touching the sphere of `radius` around `center`, at most kMaxVictims.
    std::span<Engine::Collider* const> FindVictims(const Engine::Vector3& center);
    // Spawns the effect once at `position` with no rotation, scaled to the radius when asked.
    void SpawnEffect(const Engine::Vector3& position);

private:
    float force_ = 100.0f;
    float damage_ = 10.0f;
    float radius_ = 5.0f;
    float healthDamagePercent_ = 0.66f;
    std::string explosionPrefab_;
    int32_t unitsMask_ = 0;
    int32_t destroyMask_ = 0;
    std::string explosionSFXName_;
    std::string explosionFarSFXName_;
    std::string tapticSettingsName_;
    std::shared_ptr<Bowfolk::SoundData> explosionSFX_;
    std::shared_ptr<Bowfolk::SoundData> explosionFarSFX_;
    std::shared_ptr<const Bowfolk::TapticSettings> tapticSettings_;
    bool scaleExplosionByRadius_ = false;
    Engine::Ref<Engine::GameObject> deathTrigger_;
    Engine::Ref<Engine::GameObject> explosion_;
    std::array<Engine::Collider*, kMaxVictims> unitColliders_{};
};

}  // namespace Bowfolk
