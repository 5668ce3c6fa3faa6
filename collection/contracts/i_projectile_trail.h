#pragma once

namespace Bowfolk {

// The trail of a projectile as the battle drives it: shown for the flight, faded as the flight
// goes on, hidden on a strike, reset when the projectile is issued or pooled again. Every
// operation does nothing when the trail has no renderer to drive. The skins' trails implement it;
// until then the battle's plain stand-in does.
class IProjectileTrail {
public:
    virtual ~IProjectileTrail() = default;
    // Its renderer exists and is active.
    virtual bool IsVisible() const = 0;
    virtual void EnsureVisible() = 0;
    // Alpha (1 - p) ^ fade power with p = clamp01(elapsed / flightTime), and p = 1 when the flight
    // time is not positive; a playing static preview stays fully visible.
    virtual void UpdateFlightProgress(float elapsed, float flightTime) = 0;
    // Stops a preview, alpha 0, hidden.
    virtual void Hide() = 0;
    // Stop a preview, clear the trail, alpha 1, shown or hidden.
    virtual void ResetVisible() = 0;
    virtual void ResetHidden() = 0;
};

}  // namespace Bowfolk
