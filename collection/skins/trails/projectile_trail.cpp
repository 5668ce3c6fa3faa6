/*
 * Controls how one trail renderer looks during a projectile's life, through a float on its
 * material and the active flag of its game object. The reset calls put the trail in a known state,
 * UpdateFlightProgress then lowers the opacity as the flight goes on, and Hide ends it. A static
 * preview component on the same object can take over the renderer, so the resets and Hide stop it
 * before they touch the trail. Most calls do nothing while no renderer is set.
 */
#include "collection/skins/trails/projectile_trail.h"

#include <algorithm>
#include <cmath>

#include "collection/skins/trails/projectile_trail_static_preview.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

namespace {
// A power of 0 would make the pow in UpdateFlightProgress give 1 for every t, and the trail would
// never fade.
constexpr float kMinFadePower = 0.01f;

// An empty string counts as blank too. The characters are taken as unsigned because isspace is
// undefined for negative values.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

ProjectileTrail* ProjectileTrail::FindOrCreateInChildren(Engine::GameObject* root) {
    if (!root) return nullptr;
    if (auto* trail = root->GetComponentInChildren<ProjectileTrail>(true)) return trail;
    auto* renderer = root->GetComponentInChildren<Engine::TrailRenderer>(true);
    if (!renderer) return nullptr;
    auto* trail = renderer->gameObject().GetComponent<ProjectileTrail>();
    if (!trail) trail = renderer->gameObject().AddComponent<ProjectileTrail>();
    // Set before Initialize, which searches for a renderer only when there is none yet.
    trail->trailRenderer_ = renderer;
    trail->Initialize();
    return trail;
}

void ProjectileTrail::Awake() {
    Initialize();
}

void ProjectileTrail::Validate() {
    if (Blank(alphaPropertyName_)) alphaPropertyName_ = DefaultAlphaPropertyName;
    if (!trailRenderer_) trailRenderer_ = gameObject().GetComponentInChildren<Engine::TrailRenderer>(true);
    alphaFadePower_ = std::max(alphaFadePower_, kMinFadePower);
    CacheAlphaPropertyId();
}

// Can be run again at any time: a renderer already set is kept, and the property id is worked out
// afresh from the name.
void ProjectileTrail::Initialize() {
    if (!trailRenderer_) trailRenderer_ = gameObject().GetComponentInChildren<Engine::TrailRenderer>(true);
    CacheAlphaPropertyId();
}

bool ProjectileTrail::TryInitialize() {
    if (trailRenderer_) return true;
    Initialize();
    return static_cast<bool>(trailRenderer_);
}

void ProjectileTrail::CacheAlphaPropertyId() {
    alphaPropertyId_ = Blank(alphaPropertyName_) ? std::string(DefaultAlphaPropertyName) : alphaPropertyName_;
}

void ProjectileTrail::SetAlpha(float alpha) {
    Engine::TrailRenderer* renderer = trailRenderer_.Get();
    if (!renderer) return;
    if (alphaPropertyId_.empty()) CacheAlphaPropertyId();
    renderer->SetMaterialFloat(alphaPropertyId_, std::clamp(alpha, 0.0f, 1.0f));
}

float ProjectileTrail::Alpha() const {
    Engine::TrailRenderer* renderer = trailRenderer_.Get();
    if (!renderer) return 0.0f;
    const std::string& property = alphaPropertyId_.empty() ? alphaPropertyName_ : alphaPropertyId_;
    return renderer->HasMaterialFloat(property) ? renderer->GetMaterialFloat(property) : 1.0f;
}

void ProjectileTrail::SetVisible(bool visible) {
    if (Engine::TrailRenderer* renderer = trailRenderer_.Get()) renderer->gameObject().SetActive(visible);
}

// Opacity plays no part here: a trail faded to 0 still counts as visible while its object is
// active.
bool ProjectileTrail::IsVisible() const {
    Engine::TrailRenderer* renderer = trailRenderer_.Get();
    return renderer && renderer->gameObject().activeSelf();
}

void ProjectileTrail::ResetVisible() {
    // A preview left playing would redraw its line and set its own opacity on its next step,
    // undoing the calls below.
    StopStaticPreviewMode();
    Clear();
    SetAlpha(1.0f);
    SetVisible(true);
}

void ProjectileTrail::ResetHidden() {
    StopStaticPreviewMode();
    Clear();
    // Full opacity is restored even though the trail is hidden, because EnsureVisible later
    // changes only the active flag.
    SetAlpha(1.0f);
    SetVisible(false);
}

void ProjectileTrail::EnsureVisible() {
    SetVisible(true);
}

void ProjectileTrail::Hide() {
    StopStaticPreviewMode();
    SetAlpha(0.0f);
    SetVisible(false);
}

void ProjectileTrail::UpdateFlightProgress(float elapsedTime, float flightTime) {
    // A flight time of zero or less counts as a finished flight, which gives opacity 0.
    const float t = flightTime > 0.0f ? std::clamp(elapsedTime / flightTime, 0.0f, 1.0f) : 1.0f;
    if (ProjectileTrailStaticPreview* preview = staticPreview_.Get(); preview && preview->IsPlaying()) {
        SetAlpha(1.0f);
        SetVisible(true);
        return;
    }
    // With a power of 0.5, 1.5 seconds into a 2 second flight gives t = 0.75 and an opacity of
    // 0.25 to the power 0.5, which is 0.5.
    SetAlpha(std::pow(1.0f - t, std::max(alphaFadePower_, kMinFadePower)));
}

void ProjectileTrail::Clear() {
    if (Engine::TrailRenderer* renderer = trailRenderer_.Get()) renderer->Clear();
}

void ProjectileTrail::ShowStaticPreview(const Engine::Vector3& movementDirection, float length,
                                        int pointCount) {
    Initialize();
    ProjectileTrailStaticPreview* preview = staticPreview_.Get();
    if (!preview) preview = gameObject().GetComponent<ProjectileTrailStaticPreview>();
    if (!preview) preview = gameObject().AddComponent<ProjectileTrailStaticPreview>();
    // Remembered so that a later call reuses this component and StopStaticPreviewMode can reach
    // it.
    staticPreview_ = preview;
    preview->Play(trailRenderer_.Get(), alphaPropertyName_, movementDirection, length, pointCount,
                  staticPreviewParticleSpeed_, staticPreviewParticleCountMultiplier_);
}

void ProjectileTrail::StopStaticPreviewMode() {
    if (ProjectileTrailStaticPreview* preview = staticPreview_.Get()) preview->StopPreview();
}

void ProjectileTrail::Visit(Engine::FieldVisitor& v) {
    v.Field("trailRenderer", trailRenderer_);
    v.Field("alphaPropertyName", alphaPropertyName_);
    v.Field("alphaFadePower", alphaFadePower_);
    v.Field("staticPreviewParticleSpeed", staticPreviewParticleSpeed_);
    v.Field("staticPreviewParticleCountMultiplier", staticPreviewParticleCountMultiplier_);
    // Values are repaired only when read; writing leaves the fields as they are.
    if (v.IsReading()) {
        if (Blank(alphaPropertyName_)) alphaPropertyName_ = DefaultAlphaPropertyName;
        alphaFadePower_ = std::max(alphaFadePower_, kMinFadePower);
    }
}

}  // namespace Bowfolk
