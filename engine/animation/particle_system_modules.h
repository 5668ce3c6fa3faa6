#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Engine {

class FieldVisitor;

// A number that is a constant, or a curve over the system's cycle (0..1) times a multiplier.
struct MinMaxCurve {
    float constant = 0.0f;
    std::optional<AnimationCurve> curve;
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}  // NOLINT(google-explicit-constructor)
    MinMaxCurve(float multiplier, AnimationCurve c) : curve(std::move(c)), curveMultiplier(multiplier) {}

    float Evaluate(float normalizedTime) const {
        return curve ? curve->Evaluate(normalizedTime) * curveMultiplier : constant;
    }
};

// What Stop does with the particles alive.
enum class ParticleSystemStopBehavior : int32_t { StopEmittingAndClear = 0, StopEmitting = 1 };

// What happens to the object once a system has finished (stopped with no particles left).
enum class ParticleSystemStopAction : int32_t { None = 0, Disable = 1, Destroy = 2, Callback = 3 };

// Where new particles start and which way they fly.
enum class ParticleSystemShapeType : int32_t {
    Sphere = 0,
    Hemisphere = 1,
    Cone = 4,
    Box = 5,
    Circle = 10,
    Edge = 12
};

// The system's overall settings: its cycle, the start values of new particles, gravity and clock.
struct ParticleMainModule {
    float duration = 5.0f;  // one emission cycle, in seconds
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  // times 9.81 m/s² downwards
    int32_t maxParticles = 1000;
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

    void Visit(FieldVisitor& v);
};

// A number of particles emitted at a time of the cycle, `cycles` times `repeatInterval` apart.
struct ParticleBurst {
    float time = 0.0f;
    int32_t count = 30;
    int32_t cycles = 1;
    float repeatInterval = 0.01f;

    void Visit(FieldVisitor& v);
};

// How many particles a playing system emits: per second, per unit moved, and in bursts.
struct ParticleEmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;
    MinMaxCurve rateOverDistance = 0.0f;
    std::vector<ParticleBurst> bursts;

    void Visit(FieldVisitor& v);
};

// The volume new particles start in, in the system's own space.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;  // the cone's half angle, degrees
    Vector3 position;     // offset of the shape
    Vector3 scale = Vector3::one();

    void Visit(FieldVisitor& v);
};

// One live particle, in world space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 0.0f;
    float remainingLifetime = 0.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
};

// Overrides for particles emitted by hand; what is left empty comes from the main module and
// the shape. A given position is where the particle starts, moved by the shape only when asked.
struct ParticleEmitParams {
    std::optional<Vector3> position;
    bool applyShapeToPosition = false;
    std::optional<Vector3> velocity;
    std::optional<float> startLifetime;
    std::optional<float> startSize;
    std::optional<Color> startColor;
};

}  // namespace Engine
