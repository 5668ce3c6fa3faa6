#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/animation/particle_system_modules.h"
#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// The particle effect stand-in: it keeps real particle state (emission over time, distance and
// bursts, lifetimes counting down, positions moving with their velocities and gravity) so game
// code and tests can play, stop, clear and emit and then read what is alive; nothing is drawn.
// Positions are in world space. The system simulates in its Update, on scaled time unless the
// main module says otherwise; an inactive object's system holds still.
class ParticleSystem : public Component {
    BOWFOLK_COMPONENT(ParticleSystem)

public:
    ParticleMainModule& main() { return main_; }
    const ParticleMainModule& main() const { return main_; }
    ParticleEmissionModule& emission() { return emission_; }
    const ParticleEmissionModule& emission() const { return emission_; }
    ParticleShapeModule& shape() { return shape_; }
    const ParticleShapeModule& shape() const { return shape_; }

    // Starts (or resumes after Pause) emitting from the start of the cycle.
    void Play(bool withChildren = true);
    // Stops emitting; with StopEmittingAndClear the live particles go too.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes the system and its particles until Play.
    void Pause(bool withChildren = true);
    // Removes every live particle; playing goes on.
    void Clear(bool withChildren = true);
    // Emits at once with the main module's start values and the shape, playing or not.
    void Emit(int count);
    void Emit(const ParticleEmitParams& params, int count);

    // Emitting or still has particles from a play (false once stopped by hand).
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Playing, paused or with live particles.
    bool IsAlive() const { return playing_ || paused_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    // Particles emitted since the component was made, for tests.
    int64_t totalEmitted() const { return totalEmitted_; }

    // Seeds the shape and burst draws; by default a seed is drawn from the world's generator.
    uint32_t randomSeed() const { return seed_; }
    void SetRandomSeed(uint32_t seed);
    // Called when a system with the Callback stop action finishes.
    void SetStoppedCallback(std::function<void()> callback) { stoppedCallback_ = std::move(callback); }

    // Runs the simulation by hand (the Update does it every frame with the frame's delta).
    void Simulate(float seconds);

    void Visit(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <typename F>
    void ForSelfAndChildren(bool withChildren, F&& fn);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void EmitOne(const ParticleEmitParams* params);
    void EmitFromShape(Vector3& position, Vector3& direction);
    void Finish();

    ParticleMainModule main_;
    ParticleEmissionModule emission_;
    ParticleShapeModule shape_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool finishPending_ = false;  // played since the last finish: the stop action is due
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    double rateCarry_ = 0.0;
    double distanceCarry_ = 0.0;
    Vector3 lastPosition_;
    std::vector<int32_t> burstCyclesDone_;
    int64_t totalEmitted_ = 0;
    bool seedSet_ = false;
    uint32_t seed_ = 0;
    Random random_{0};
    std::function<void()> stoppedCallback_;
};

}  // namespace Engine
