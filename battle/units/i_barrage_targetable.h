#pragma once
#include <cstdint>

#include "engine/math/bounds.h"

namespace Bowfolk {

// Something a volley may pick as a target along its aim path: how tall and healthy it is, how
// likely a shot at it hits, its team and priority, and how many projectiles it may draw.
class IBarrageTargetable {
public:
    virtual ~IBarrageTargetable() = default;
    virtual float Height() const = 0;
    virtual float Health() const = 0;
    virtual float HitChance() const = 0;
    virtual int32_t Team() const = 0;
    virtual int32_t Priority() const = 0;
    virtual int32_t MaxProjectiles() const = 0;
    virtual int32_t DeathDoorProjectilesCount() const = 0;
    // Empty (zero centre and size) tells the volley to aim by Height instead.
    virtual Engine::Bounds TargetableBounds() const = 0;
};

}  // namespace Bowfolk
