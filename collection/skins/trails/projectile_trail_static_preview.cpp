/*
 * Draws a waving line behind an object that does not move and feeds particles along it. Play
 * stores the cleaned-up settings, draws the first line and fills it with particles; after that
 * Update calls Step each frame, which redraws the line and emits a small burst at intervals. The
 * wave and the opacity pulse are both computed from the time since Play, so each redraw starts
 * from nothing. StopPreview ends the cycle and clears the particles, but leaves the drawn line to
 * the caller.
 */
#include "collection/skins/trails/projectile_trail_static_preview.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"

namespace Bowfolk {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

void ProjectileTrailStaticPreview::Play(Engine::TrailRenderer* renderer, const std::string& alphaPropertyName,
                                        const Engine::Vector3& direction, float length, int pointCount,
                                        float particleSpeed, float particleCountMultiplier) {
    trailRenderer_ = renderer;
    particleSystems_.clear();
    for (Engine::ParticleSystem* system : gameObject().GetComponentsInChildren<Engine::ParticleSystem>(true))
        particleSystems_.emplace_back(system);
    // A direction shorter than about 0.01 is too small to normalize reliably, so the object's
    // forward is used instead.
    direction_ = direction.sqrMagnitude() > 0.0001f ? direction.normalized() : transform().forward();
    // At least two points are needed because DrawLine divides by the count minus one.
    pointCount_ = std::max(pointCount, 2);
    length_ = std::max(length, 0.0f);
    particleSpeed_ = std::max(particleSpeed, 0.0f);
    particleCountMultiplier_ = std::max(particleCountMultiplier, 0.0f);
    alphaPropertyId_ = alphaPropertyName.empty() ? std::string("Alpha") : alphaPropertyName;
    elapsed_ = 0.0f;
    particleEmitElapsed_ = 0.0f;
    // Must be set before Step, which returns at once when nothing is playing. The zero step draws
    // the line without waiting for a frame.
    isPlaying_ = true;
    Step(0.0f);
    EmitParticles(true);
}

void ProjectileTrailStaticPreview::Update() {
    if (isPlaying_) Step(world().time().deltaTime());
}

// Enabling the component again does not resume the preview; only another Play does.
void ProjectileTrailStaticPreview::OnDisable() {
    StopPreview();
}

void ProjectileTrailStaticPreview::Step(float deltaTime) {
    if (!isPlaying_) return;
    elapsed_ += deltaTime;
    particleEmitElapsed_ += deltaTime;
    DrawLine();
    // At 0.05 seconds a frame the fourth frame reaches 0.20 and emits. The timer then restarts
    // from zero, so a long frame still gives one burst, not several.
    if (particleEmitElapsed_ >= StaticPreviewParticleEmitInterval) {
        EmitParticles(false);
        particleEmitElapsed_ = 0.0f;
    }
}

void ProjectileTrailStaticPreview::StopPreview() {
    if (!isPlaying_) return;
    isPlaying_ = false;
    for (const auto& ref : particleSystems_)
        if (Engine::ParticleSystem* system = ref.Get())
            system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    particleSystems_.clear();
}

// Worked out from the current position on each call, so the line follows the object if it is
// moved.
Engine::Vector3 ProjectileTrailStaticPreview::Tail() const {
    return transform().position() - direction_ * length_;
}

void ProjectileTrailStaticPreview::DrawLine() {
    Engine::TrailRenderer* renderer = trailRenderer_.Get();
    if (!renderer) return;
    const Engine::Vector3 head = transform().position();
    const Engine::Vector3 tail = Tail();
    renderer->SetTime(std::max(renderer->time(), StaticPreviewTime));
    renderer->SetEmitting(true);
    // The whole line is added again below, so without this the points of earlier steps would pile
    // up.
    renderer->Clear();
    renderer->gameObject().SetActive(true);

    // Swings between 0.75 and 1; at 1 second PingPong(1.5, 1) is 0.5, which gives 0.875.
    const float alpha = 0.75f + 0.25f * Engine::Mathf::PingPong(elapsed_ * 1.5f, 1.0f);
    renderer->SetMaterialFloat(alphaPropertyId_, std::clamp(alpha, 0.0f, 1.0f));
    // The trail draws untextured; the scroll is kept for a textured trail to read.
    textureOffsetX_ = -StaticPreviewTextureScrollSpeed * elapsed_;

    Engine::Vector3 axis = Engine::Vector3::Cross(direction_, Engine::Vector3::up());
    // A vertical direction is parallel to up and gives no cross product, so the sideways axis is
    // taken from right instead.
    if (axis.sqrMagnitude() < 0.0001f) axis = Engine::Vector3::Cross(direction_, Engine::Vector3::right());
    axis = axis.magnitude() > 0.00001f ? axis.normalized() : Engine::Vector3::zero();
    // A line of length 2 sways by at most 0.05; from length 3.2 on, the cap of 0.08 applies.
    const float amplitude = std::min(length_ * 0.025f, 0.08f);

    // The wave is zero at both ends and runs from the tail to the head.
    for (int i = 0; i < pointCount_; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(pointCount_ - 1);
        // The line holds 2.5 waves, and a crest travels 3 / 2.5 = 1.2 line lengths per second.
        const float wave =
            std::sin(2.0f * kPi * (StaticPreviewWaveFrequency * u - StaticPreviewWaveSpeed * elapsed_));
        renderer->AddPosition(Engine::Vector3::LerpUnclamped(tail, head, u) +
                              axis * (wave * amplitude * std::sin(kPi * u)));
    }
}

void ProjectileTrailStaticPreview::EmitParticles(bool initialFill) {
    if (particleCountMultiplier_ <= 0.0f || particleSystems_.empty()) return;
    const Engine::Vector3 head = transform().position();
    const Engine::Vector3 tail = Tail();
    for (const auto& ref : particleSystems_) {
        Engine::ParticleSystem* system = ref.Get();
        if (!system) continue;
        const auto& rate = system->emission().rateOverDistance;
        // The rate may be a curve, so its highest value at the start, middle and end stands for
        // it.
        const float r = std::max({rate.Evaluate(0.0f), rate.Evaluate(0.5f), rate.Evaluate(1.0f)});
        if (r <= 0.0f) continue;
        int count = 0;
        if (initialFill) {
            // A rate of 5 on a line of length 2 with multiplier 3 gives 30 particles, raised to 40
            // if the line has 40 points.
            count = static_cast<int>(std::ceil(r * length_ * particleCountMultiplier_));
            // More points than the cap must not lift the fill above it.
            count = std::clamp(count, std::min(pointCount_, StaticPreviewMaxParticlesPerSystem),
                               StaticPreviewMaxParticlesPerSystem);
        } else {
            // The same rate of 5 gives 5 * 0.16 * 3 = 2.4, rounded up to 3 particles per burst.
            count =
                static_cast<int>(std::ceil(r * StaticPreviewParticleEmitInterval * particleCountMultiplier_));
            count = std::clamp(count, 1, StaticPreviewMaxParticlesPerStep);
        }
        system->gameObject().SetActive(true);
        if (initialFill) system->Clear(true);
        for (int j = 0; j < count; ++j) {
            Engine::ParticleEmitParams params;
            // The first fill is spread evenly from tail to head, while later bursts start at the
            // head. The test for more than one particle also avoids dividing by zero.
            params.position = initialFill && count > 1 ? Engine::Vector3::LerpUnclamped(
                                                             tail, head, static_cast<float>(j) / (count - 1))
                                                       : head;
            params.velocity = -direction_ * particleSpeed_;
            params.applyShapeToPosition = true;
            system->Emit(params, 1);
        }
        system->Play(true);
    }
}

}  // namespace Bowfolk
