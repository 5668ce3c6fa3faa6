#pragma once
#include <cstdint>
#include <string>

#include "battle/units/damage_info.h"
#include "battle/units/i_barrage_targetable.h"
#include "battle/units/i_damagable.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// The balloon a hanging castle module floats from: the player's volleys aim at it like at an
// enemy unit, and once its health is gone it pops, shows its effect and goes away.
class Balloon final : public Engine::Component, public IDamagable, public IBarrageTargetable {
    BOWFOLK_COMPONENT(Balloon)

public:
    static constexpr int32_t kTeam = 1;
    static constexpr int32_t kDeathDoorProjectiles = 1000;

    // --- IDamagable (Health serves both interfaces)
    // Kept for the contract; a balloon never reports what a hit took.
    Engine::Event<const DamageReserved&>& OnDamageReserved() override { return onDamageReserved_; }
    float Health() const override { return currentHealth_; }
    // Takes the damage; at 0 or below it pops once: the pop event, the effect where it floats,
    // and its object destroyed.
    void Damage(const DamageInfo& info) override;

    // --- IBarrageTargetable
    float Height() const override { return targetHeight_; }
    float HitChance() const override { return 1.0f; }
    int32_t Team() const override { return kTeam; }
    int32_t Priority() const override { return 0; }
    int32_t MaxProjectiles() const override { return maxProjectiles_; }
    int32_t DeathDoorProjectilesCount() const override { return kDeathDoorProjectiles; }
    Engine::Bounds TargetableBounds() const override { return Engine::Bounds(); }

    bool popped() const { return popped_; }
    const std::string& popVfx() const { return popVfx_; }

    Engine::Event<> OnBalloonPop;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override { KeepLayer(); }
    void FixedUpdate() override { KeepLayer(); }

private:
    // Its castle moves whole modules to the ignore-raycast layer for its own side's turn and back
    // to the default layer after it; the balloon follows the first but returns to its own layer
    // after the second, so the other side's volleys keep finding it.
    void KeepLayer();

    Engine::Event<const DamageReserved&> onDamageReserved_;
    float targetHeight_ = 3.0f;
    std::string popVfx_;
    int32_t maxProjectiles_ = 100;
    float currentHealth_ = 1.0f;
    bool popped_ = false;
    int ownLayer_ = 0;
};

}  // namespace Bowfolk
