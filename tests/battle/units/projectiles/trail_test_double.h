/*
 * Keeps a trail's visibility as the active flag of its renderer's object, and its fade as a plain
 * alpha number that is never pushed to the renderer. PlainTrail does all the work; the two classes
 * derived from it add only the component names. Register has to run on a registry before templates
 * that name those components are built from it.
 */
#pragma once
// The battle's tests load the shipped projectiles without the skins' trail components above them:
// these plain trails stand under the same names, read the same fields and drive the first trail
// renderer under them the way the projectiles expect.
#include <algorithm>
#include <cmath>
#include <string>

#include "collection/contracts/i_projectile_trail.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"

namespace TrailTestDouble {

class PlainTrail : public Engine::Component, public Bowfolk::IProjectileTrail {
public:
    bool IsVisible() const override {
        Engine::TrailRenderer* r = Renderer();
        return r && r->gameObject().activeSelf();
    }
    void EnsureVisible() override { Show(true); }
    void UpdateFlightProgress(float elapsed, float flightTime) override {
        // A flight time of zero or less counts as finished, which avoids the division and gives
        // alpha 0.
        const float p = flightTime > 0.0f ? std::clamp(elapsed / flightTime, 0.0f, 1.0f) : 1.0f;
        // With the default power 0.5, three quarters of the flight gives 0.25 to the power 0.5, an
        // alpha of 0.5. The floor of 0.01 matters at the end: a power of 0 would give 1 there and
        // never fade.
        alpha = std::pow(1.0f - p, std::max(alphaFadePower, 0.01f));
    }
    void Hide() override {
        alpha = 0.0f;
        Show(false);
    }
    void ResetVisible() override { Reset(true); }
    void ResetHidden() override { Reset(false); }

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("trailRenderer", renderer_);
        v.Field("alphaPropertyName", alphaPropertyName);
        v.Field("alphaFadePower", alphaFadePower);
        v.Field("staticPreviewParticleSpeed", particleSpeed);
        v.Field("staticPreviewParticleCountMultiplier", particleCountMultiplier);
        v.Field("trailRoot", trailRoot_);
        v.Field("defaultTrail", defaultTrail_);
        v.Field("defaultTrailPrefab", defaultTrailPrefab);
    }

    float alpha = 1.0f;
    float alphaFadePower = 0.5f;
    std::string alphaPropertyName = "Alpha";
    float particleSpeed = 7.5f;
    float particleCountMultiplier = 3.0f;
    std::string defaultTrailPrefab;

private:
    Engine::TrailRenderer* Renderer() const {
        // The search includes inactive children, as Hide switches the renderer's object off. The
        // result is kept in a mutable ref, so the const IsVisible can fill it.
        if (!renderer_) renderer_ = gameObject().GetComponentInChildren<Engine::TrailRenderer>(true);
        return renderer_.Get();
    }
    void Show(bool visible) {
        if (Engine::TrailRenderer* r = Renderer()) r->gameObject().SetActive(visible);
    }
    // Clears the old points before showing, so a reused projectile does not draw a line from its
    // last place.
    void Reset(bool visible) {
        if (Engine::TrailRenderer* r = Renderer()) r->Clear();
        alpha = 1.0f;
        Show(visible);
    }

    mutable Engine::Ref<Engine::TrailRenderer> renderer_;
    Engine::Ref<Engine::Transform> trailRoot_;
    Engine::Ref<Engine::Component> defaultTrail_;
};

class ProjectileTrail final : public PlainTrail {
    BOWFOLK_COMPONENT(ProjectileTrail)
};

class SkinnableProjectileTrail final : public PlainTrail {
    BOWFOLK_COMPONENT(SkinnableProjectileTrail)
};

inline void Register(Engine::ComponentRegistry& registry) {
    registry.Register<ProjectileTrail>();
    registry.Register<SkinnableProjectileTrail>();
}

}  // namespace TrailTestDouble
