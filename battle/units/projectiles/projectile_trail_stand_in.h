#pragma once
#include "collection/contracts/i_projectile_trail.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class TrailRenderer;
}

namespace Bowfolk {

// A plain projectile trail until skinned trails exist: it switches its trail renderer on and off
// and fades the renderer's colours over the flight.
class ProjectileTrailStandIn final : public Engine::Component, public IProjectileTrail {
    BOWFOLK_COMPONENT(ProjectileTrailStandIn)

public:
    // The trail among the root's children (the root included, inactive ones too), else a new
    // stand-in on the first trail renderer there, else none.
    static IProjectileTrail* FindOrCreateInChildren(Engine::GameObject& root);

    bool IsVisible() const override;
    void EnsureVisible() override;
    void UpdateFlightProgress(float elapsed, float flightTime) override;
    void Hide() override;
    void ResetVisible() override;
    void ResetHidden() override;

    float alpha() const { return alpha_; }
    float alphaFadePower() const { return alphaFadePower_; }
    Engine::TrailRenderer* trailRenderer() const;

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::TrailRenderer* Renderer() const;
    void SetAlpha(float alpha);
    void Show(bool visible);

    mutable Engine::Ref<Engine::TrailRenderer> renderer_;
    float alphaFadePower_ = 0.5f;
    float alpha_ = 1.0f;
};

}  // namespace Bowfolk
