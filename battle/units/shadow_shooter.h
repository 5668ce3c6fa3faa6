#pragma once
#include <cstdint>
#include <memory>

#include "battle/units/i_barrage_shooter.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace Engine {
class DiContainer;
}
namespace Bowfolk {
class Archer;
}

namespace Thornvale::Bowfolk::Unit {

// The second bow of an archer whose arrows are doubled: not a unit, it looses one more arrow in
// every volley from a point near the archer's bow, at the archer's own moment (the volley gives it
// its origin's delay). The archer makes it when doubling starts and drops it when doubling ends;
// a volley that was handed it keeps it until the volley is dropped.
class ShadowShooter final : public ::Bowfolk::IBarrageShooter,
                            public std::enable_shared_from_this<ShadowShooter> {
public:
    // Arrows start this far from the bow, in a random direction.
    static constexpr float kLaunchSpread = 0.6f;

    // The container that makes the arrows (may be null: they are made without injection).
    Engine::DiContainer* Instantiator = nullptr;
    // The archer it doubles; the shooter counts as gone once the archer is.
    Engine::Ref<::Bowfolk::Archer> Origin;
    // The arrow template (a live template object, as archers name theirs).
    Engine::Ref<::Bowfolk::Projectile> ArrowPrefab;
    float ArrowDamage = 0.0f;
    Engine::Ref<Engine::Transform> Bow;
    int32_t Team = 0;

    // --- IBarrageShooter
    int32_t ShootOrder() const override { return shootOrder_; }
    void SetShootOrder(int32_t order) { shootOrder_ = order; }
    Engine::Vector2 DelayRange() const override { return delayRange_; }
    int32_t FreezeMoves() const override { return freezeMoves_; }
    void SetFreezeMoves(int32_t moves) override { freezeMoves_ = moves; }
    // It has no transform of its own: this is its origin's, and asking for it once the origin is
    // gone is a fault of the caller (the volley and the player's side skip such a shooter).
    Engine::Transform& Transform() const override;
    // Nothing is held while the player aims.
    ::Bowfolk::Projectile* PrepareProjectile() override { return nullptr; }
    // A new arrow 0.6 from the bow with the shooter's damage and team; null (after one error line)
    // without a template, a bow or an origin.
    ::Bowfolk::Projectile* Shoot() override;
    void SetAim(float /*angle*/, float /*power*/, bool /*sound*/) override {}

private:
    int32_t shootOrder_ = 0;
    Engine::Vector2 delayRange_{0.0f, 0.0f};
    int32_t freezeMoves_ = 0;
};

}  // namespace Thornvale::Bowfolk::Unit
