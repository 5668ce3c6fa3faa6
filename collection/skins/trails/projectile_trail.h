#pragma once
#include <string>

#include "collection/contracts/i_projectile_trail.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

class ProjectileTrailStaticPreview;

// Drives one trail renderer for a projectile: shown for the flight, its material's opacity faded
// as the flight goes on, hidden on a strike, wiped when the projectile is issued again. It can
// also hold a still, waving preview line for the skins screen.
class ProjectileTrail : public Engine::Component, public IProjectileTrail {
    BOWFOLK_COMPONENT(ProjectileTrail)

public:
    static constexpr const char* DefaultAlphaPropertyName = "Alpha";
    static constexpr float DefaultStaticPreviewParticleSpeed = 7.5f;

    // The first trail under `root` (inactive ones included); else a new trail on the first bare
    // trail renderer there; else none.
    static ProjectileTrail* FindOrCreateInChildren(Engine::GameObject* root);

    bool IsVisible() const override;
    virtual void ResetVisible() override;
    virtual void ResetHidden() override;
    virtual void EnsureVisible() override;
    virtual void Hide() override;
    virtual void UpdateFlightProgress(float elapsedTime, float flightTime) override;
    virtual void Clear();
    virtual void ShowStaticPreview(const Engine::Vector3& movementDirection, float length, int pointCount);
    // Fixes what data got wrong: a blank property name, a missing renderer, too small a fade power.
    virtual void Validate();

    void StopStaticPreviewMode();
    void Initialize();
    bool TryInitialize();
    void CacheAlphaPropertyId();
    void SetAlpha(float alpha);
    void SetVisible(bool visible);

    Engine::TrailRenderer* trailRenderer() const { return trailRenderer_.Get(); }
    void SetTrailRenderer(Engine::TrailRenderer* renderer) { trailRenderer_ = renderer; }
    const std::string& alphaPropertyName() const { return alphaPropertyName_; }
    float alphaFadePower() const { return alphaFadePower_; }
    void SetAlphaFadePower(float power) { alphaFadePower_ = power; }
    // The renderer's current opacity; 0 without a renderer.
    float Alpha() const;
    ProjectileTrailStaticPreview* staticPreview() const { return staticPreview_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::TrailRenderer> trailRenderer_;
    std::string alphaPropertyName_ = DefaultAlphaPropertyName;
    float alphaFadePower_ = 0.5f;
    float staticPreviewParticleSpeed_ = DefaultStaticPreviewParticleSpeed;
    float staticPreviewParticleCountMultiplier_ = 3.0f;
    std::string alphaPropertyId_;
    Engine::Ref<ProjectileTrailStaticPreview> staticPreview_;
};

}  // namespace Bowfolk
