/*
 * Counts a shield's health down and answers the hits on it. A call to Damage lowers the health,
 * plays the hit sound and raises the damage event; the first one to leave no health also plays the
 * break sound and raises the break event. The shield does not remove itself, so its listeners act
 * on the break.
 */
#include "battle/units/defence.h"

#include "battle/units/settings_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/random/random.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_manager.h"

namespace Bowfolk {

void Defence::Visit(Engine::FieldVisitor& v) {
    v.Field("currentHealth", currentHealth_);
    v.Field("rotationRange", rotationRange_);
    v.Field("hitSFX", hitSFXName_);
    v.Field("brokeSFX", brokeSFXName_);
    if (v.IsReading()) {
        hitSFX_ = LoadSettingsSound(world(), hitSFXName_);
        brokeSFX_ = LoadSettingsSound(world(), brokeSFXName_);
    }
}

void Defence::Start() {
    Engine::Random& random = world().random();
    Engine::Vector3 euler = transform().localEulerAngles();
    euler.x += random.Range(rotationRange_.x, rotationRange_.y);
    euler.y += random.Range(rotationRange_.x, rotationRange_.y);
    euler.z += random.Range(rotationRange_.x, rotationRange_.y);
    transform().SetLocalEulerAngles(euler);
}

void Defence::Damage(const DamageInfo& info) {
    currentHealth_ -= info.damage;
    PlaySound(hitSFX_);
    onDamageReserved_.Invoke(DamageReserved{});
    // From the default health of 1, a hit of 0.4 leaves 0.6 and a second of 0.7 leaves -0.1, which
    // breaks it.
    if (destroy_ || !(currentHealth_ <= 0.0f)) return;
    PlaySound(brokeSFX_);
    // Set before the event, so a listener that strikes the shield again cannot break it twice.
    destroy_ = true;
    onBroke_.Invoke(info);
}

Engine::Collider* Defence::collider() {
    if (!collider_) collider_ = gameObject().GetComponent<Engine::Collider>();
    return collider_.Get();
}

void Defence::EnableCollider(bool enable) {
    if (Engine::Collider* c = collider()) c->SetEnabled(enable);
}

void Defence::PlaySound(const std::shared_ptr<Bowfolk::SoundData>& sound) {
    if (!sound) return;
    if (auto* manager = Bowfolk::SoundManager::Instance(world()))
        manager->PlaySound(sound, transform().position());
}

}  // namespace Bowfolk
