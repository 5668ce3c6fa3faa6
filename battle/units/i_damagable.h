#pragma once
#include "battle/units/damage_info.h"
#include "engine/core/event.h"

namespace Bowfolk {

// Something a projectile, explosion, trap or blow can hurt.
class IDamagable {
public:
    virtual ~IDamagable() = default;
    // Raised with what each hit really took; subscribe to add a handler, drop the connection to remove it.
    virtual Engine::Event<const DamageReserved&>& OnDamageReserved() = 0;
    virtual float Health() const = 0;
    virtual void Damage(const DamageInfo& info) = 0;
};

}  // namespace Bowfolk
