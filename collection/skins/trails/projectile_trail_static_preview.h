#pragma once
#include <string>
#include <vector>

#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// A trail without a flight: a still line behind the object that waves gently from tail to head,
// with particles streaming back along it, for showing a trail skin on a frozen arrow.
class ProjectileTrailStaticPreview final : public Engine::Component {
    BOWFOLK_COMPONENT(ProjectileTrailStaticPreview)

public:
    static constexpr float StaticPreviewTime = 3600.0f;
    static constexpr int StaticPreviewMaxParticlesPerSystem = 256;
    static constexpr int StaticPreviewMaxParticlesPerStep = 24;
    static constexpr float StaticPreviewParticleEmitInterval = 0.16f;
    static constexpr float StaticPreviewTextureScrollSpeed = 0.7f;
    static constexpr float StaticPreviewWaveSpeed = 3.0f;
    static constexpr float StaticPreviewWaveFrequency = 2.5f;
    static constexpr const char* MainTexPropertyName = "_MainTex";

    void Play(Engine::TrailRenderer* renderer, const std::string& alphaPropertyName,
              const Engine::Vector3& direction, float length, int pointCount, float particleSpeed,
              float particleCountMultiplier);
    void StopPreview();
    // One step of `deltaTime` seconds; the component runs it every frame while playing.
    void Step(float deltaTime);

    bool IsPlaying() const { return isPlaying_; }
    const Engine::Vector3& direction() const { return direction_; }
    float length() const { return length_; }
    int pointCount() const { return pointCount_; }
    // The main texture's scroll as last drawn.
    float textureOffsetX() const { return textureOffsetX_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void DrawLine();
    void EmitParticles(bool initialFill);
    Engine::Vector3 Tail() const;

    Engine::Ref<Engine::TrailRenderer> trailRenderer_;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems_;
    Engine::Vector3 direction_ = Engine::Vector3::forward();
    float length_ = 0.0f;
    int pointCount_ = 2;
    std::string alphaPropertyId_;
    float elapsed_ = 0.0f;
    float particleEmitElapsed_ = 0.0f;
    float particleSpeed_ = 0.0f;
    float particleCountMultiplier_ = 0.0f;
    float textureOffsetX_ = 0.0f;
    bool isPlaying_ = false;
};

}  // namespace Bowfolk
