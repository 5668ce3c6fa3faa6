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
    // Fades the trail as the flight goes on: with p the clamped share of flight done (1 when there
    // is no flight time), alpha is (1 - p) raised to the fade power. A running preview stays opaque.
    virtual void UpdateFlightProgress(float elapsed, float flightTime) = 0;
    // Stops a preview, alpha 0, hidden.
    virtual void Hide() = 0;
    // Both end any preview and wipe the trail at full alpha; one leaves it visible, one hidden.
    virtual void ResetVisible() = 0;
    virtual void ResetHidden() = 0;
};

}  // namespace Bowfolk
