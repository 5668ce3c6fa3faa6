/*
 * Drives a trail renderer through a projectile's flight: a reset clears old points and restores
 * full alpha, progress updates fade it, and hiding switches it off. The methods reach the renderer
 * through Renderer(), which finds it on demand, and they leave the renderer alone when there is
 * none.
 */
#include "battle/units/projectiles/projectile_trail_stand_in.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

IProjectileTrail* ProjectileTrailStandIn::FindOrCreateInChildren(Engine::GameObject& root) {
    if (auto* trail = root.GetComponentInChildren<IProjectileTrail>(true)) return trail;
    auto* renderer = root.GetComponentInChildren<Engine::TrailRenderer>(true);
    if (!renderer) return nullptr;
    auto* standIn = renderer->gameObject().AddComponent<ProjectileTrailStandIn>();
    standIn->renderer_ = renderer;
    return standIn;
}

void ProjectileTrailStandIn::Visit(Engine::FieldVisitor& v) {
    v.Field("trailRenderer", renderer_);
    v.Field("alphaFadePower", alphaFadePower_);
}

Engine::TrailRenderer* ProjectileTrailStandIn::Renderer() const {
    // Searches again whenever the handle is empty, so a renderer added later is still found; the
    // field is mutable to allow this in const methods.
    if (!renderer_) renderer_ = gameObject().GetComponentInChildren<Engine::TrailRenderer>(true);
    return renderer_.Get();
}

Engine::TrailRenderer* ProjectileTrailStandIn::trailRenderer() const {
    return Renderer();
}

bool ProjectileTrailStandIn::IsVisible() const {
    Engine::TrailRenderer* renderer = Renderer();
    // Alpha plays no part, so a trail faded to nothing still counts as visible while its renderer
    // is on.
    return renderer && renderer->enabled() && renderer->gameObject().activeSelf();
}

void ProjectileTrailStandIn::Show(bool visible) {
    Engine::TrailRenderer* renderer = Renderer();
    if (!renderer) return;
    // The renderer may sit on the projectile's own object: switch the component, not the object.
    renderer->SetEnabled(visible);
    renderer->SetEmitting(visible);
}

void ProjectileTrailStandIn::SetAlpha(float alpha) {
    alpha_ = alpha;
    if (Engine::TrailRenderer* renderer = Renderer()) {
        renderer->startColor.a = alpha;
        renderer->endColor.a = alpha;
    }
}

void ProjectileTrailStandIn::EnsureVisible() {
    // Does not touch alpha: after Hide it stays 0 until a reset or a progress update changes it.
    if (Renderer()) Show(true);
}

void ProjectileTrailStandIn::UpdateFlightProgress(float elapsed, float flightTime) {
    if (!Renderer()) return;
    // A flight time of zero or less counts as finished, which avoids the division and gives alpha
    // 0.
    const float p = flightTime > 0.0f ? Engine::Mathf::Clamp01(elapsed / flightTime) : 1.0f;
    // At three quarters of the flight with power 0.5, alpha is the root of 0.25, which is 0.5. The
    // floor on the power matters at the end, where a power of 0 would give 1 and leave the trail
    // opaque.
    SetAlpha(std::pow(1.0f - p, std::max(alphaFadePower_, 0.01f)));
}

void ProjectileTrailStandIn::Hide() {
    if (!Renderer()) return;
    SetAlpha(0.0f);
    Show(false);
}

void ProjectileTrailStandIn::ResetVisible() {
    Engine::TrailRenderer* renderer = Renderer();
    if (!renderer) return;
    // Old points go before the trail is shown, so no streak remains from the previous flight.
    renderer->Clear();
    SetAlpha(1.0f);
    Show(true);
}

void ProjectileTrailStandIn::ResetHidden() {
    Engine::TrailRenderer* renderer = Renderer();
    if (!renderer) return;
    renderer->Clear();
    // Full alpha while hidden means a later EnsureVisible shows the trail at full strength.
    SetAlpha(1.0f);
    Show(false);
}

}  // namespace Bowfolk
