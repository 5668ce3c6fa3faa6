#pragma once
#include <memory>
#include <string_view>

#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// The trail of a projectile as the battle drives it: shown for the flight, faded as the flight
// goes on, hidden on a strike, reset when the projectile is issued or pooled again. Every
// operation does nothing when the trail has no renderer to drive. The skins' trail components
// implement it.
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

// How a projectile finds its trail without knowing the trail components: the first trail under
// the root (the root and inactive objects included); else a "ProjectileTrail", made by the world's
// component registry, on the first bare trail renderer there; else none.
class ProjectileTrails {
public:
    static constexpr std::string_view kPlainTrailType = "ProjectileTrail";

    static IProjectileTrail* FindOrCreateInChildren(Engine::GameObject& root) {
        if (auto* trail = root.GetComponentInChildren<IProjectileTrail>(true)) return trail;
        auto* renderer = root.GetComponentInChildren<Engine::TrailRenderer>(true);
        if (!renderer) return nullptr;
        std::unique_ptr<Engine::Component> made =
            Engine::ComponentRegistry::Of(root.world()).Create(kPlainTrailType);
        // The trail wakes on the renderer's object and takes that renderer as its own.
        if (!dynamic_cast<IProjectileTrail*>(made.get())) return nullptr;
        return dynamic_cast<IProjectileTrail*>(renderer->gameObject().Attach(std::move(made)));
    }
};

}  // namespace Bowfolk
