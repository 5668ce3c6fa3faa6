#pragma once
#include <cstdint>

#include "engine/core/fwd.h"
#include "engine/math/vector2.h"

namespace Bowfolk {

class Projectile;

// One shooter of a volley: when it looses (order and delay range), whether it is frozen, and
// the three calls the volley makes while aiming and shooting.
class IBarrageShooter {
public:
    virtual ~IBarrageShooter() = default;
    // Shooters loose in rising order; each higher value adds one order delay.
    virtual int32_t ShootOrder() const = 0;
    // Seconds (x to y) the shooter's random delay is drawn from.
    virtual Engine::Vector2 DelayRange() const = 0;
    // A shooter frozen for 1 or more turns neither prepares nor shoots.
    virtual int32_t FreezeMoves() const = 0;
    virtual void SetFreezeMoves(int32_t moves) = 0;
    virtual Engine::Transform& Transform() const = 0;
    // Puts a projectile (from the pool) in the shooter's hand while the player aims; null for none.
    virtual Projectile* PrepareProjectile() = 0;
    // Looses one projectile, active, at the bow, with its damage and team set.
    virtual Projectile* Shoot() = 0;
    virtual void SetAim(float angle, float power, bool sound) = 0;
};

}  // namespace Bowfolk
