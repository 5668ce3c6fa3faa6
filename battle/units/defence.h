#pragma once
#include <memory>
#include <string>

#include "battle/units/damage_info.h"
#include "battle/units/i_damagable.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Collider;
}
namespace Bowfolk {
class SoundData;
}

namespace Bowfolk {

// A warrior's shield: it takes the hits that strike it, counts its health down and breaks off
// once (OnBroke) when the health is gone; a broken shield still takes hits and sounds them.
class Defence : public Engine::Component, public IDamagable {
    BOWFOLK_COMPONENT(Defence)

public:
    // --- IDamagable
    Engine::Event<const DamageReserved&>& OnDamageReserved() override { return onDamageReserved_; }
    float Health() const override { return currentHealth_; }
    // Health goes down unclamped; the first hit that takes it to 0 or below breaks the shield.
    void Damage(const DamageInfo& info) override;

    void EnableCollider(bool enable);
    Engine::Collider* collider();
    bool Destroy() const { return destroy_; }
    const Engine::Vector2& rotationRange() const { return rotationRange_; }
    Engine::Event<const DamageInfo&>& OnBroke() { return onBroke_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    // Every shield hangs at its own slight tilt.
    void Start() override;

private:
    void PlaySound(const std::shared_ptr<Bowfolk::SoundData>& sound);

    float currentHealth_ = 1.0f;
    Engine::Vector2 rotationRange_{-20.0f, 20.0f};
    std::string hitSFXName_;
    std::string brokeSFXName_;
    std::shared_ptr<Bowfolk::SoundData> hitSFX_;
    std::shared_ptr<Bowfolk::SoundData> brokeSFX_;
    bool destroy_ = false;
    Engine::Ref<Engine::Collider> collider_;
    Engine::Event<const DamageInfo&> onBroke_;
    Engine::Event<const DamageReserved&> onDamageReserved_;
};

}  // namespace Bowfolk
