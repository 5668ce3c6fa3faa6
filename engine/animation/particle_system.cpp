/*
 * Simulates particles without drawing them. Play resets the cycle, and each Simulate then ages and
 * moves the live particles, works out how many are due from rates, distance and bursts, and
 * creates them one by one through EmitOne. The flags playing_, emitting_ and paused_ steer this,
 * while finishPending_ makes the stop action run once per play. A system finishes when it no
 * longer emits and its last particle is gone, noticed either in Simulate or directly in StopSelf.
 */
#include "engine/animation/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

namespace {
// Metres per second squared, scaled by the gravity modifier.
constexpr float kGravity = 9.81f;
// A huge step would emit without end; the cap keeps one frame sane.
constexpr int kMaxEmitPerStep = 100000;
// Float frame steps rarely add up to a lifetime exactly; this little left counts as none.
constexpr float kLifetimeSlack = 1e-5f;
}  // namespace

void ParticleSystem::Awake() {
    // A seed set earlier, by hand or by Visit, is kept, which makes the effect repeatable.
    if (!seedSet_) SetRandomSeed(world().random().NextUInt());
    lastPosition_ = transform().position();
}

void ParticleSystem::OnEnable() {
    // Play on awake means every time the object comes back too.
    if (main_.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // A hidden effect does not carry on where it was.
    playing_ = false;
    paused_ = false;
    emitting_ = false;
    // Disabling drops the pending finish, so an effect hidden midway runs no stop action.
    finishPending_ = false;
    particles_.clear();
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
    seedSet_ = true;
    seed_ = seed;
    random_.InitState(static_cast<int32_t>(seed));
}

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    // Resuming keeps the time, delay, carries and emitting_ as they were, so a system paused after
    // its emission ended only plays out its remaining particles.
    if (paused_) {
        paused_ = false;
        playing_ = true;
        return;
    }
    // Play during emission changes nothing. Once emission has ended, it starts a new cycle even if
    // old particles are still alive, and those stay.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    finishPending_ = true;
    time_ = 0.0f;
    delayLeft_ = main_.startDelay;
    rateCarry_ = 0.0;
    distanceCarry_ = 0.0;
    lastPosition_ = transform().position();
    burstCyclesDone_.assign(emission_.bursts.size(), 0);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForSelfAndChildren(withChildren, [stopBehavior](ParticleSystem& p) { p.StopSelf(stopBehavior); });
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
    // With particles left, the finish waits for Simulate to see the last one go.
    if (particles_.empty()) Finish();
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // A stopped system can still be paused while particles remain, which freezes them in
        // place.
        if (!p.playing_ && p.particles_.empty()) return;
        p.paused_ = true;
        p.playing_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

// Bypasses the delay, rates and per-step cap, but not maxParticles. A count of zero or less emits
// nothing. Without a play before it, no stop action follows when these particles die.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne(nullptr);
}

void ParticleSystem::Emit(const ParticleEmitParams& params, int count) {
    for (int i = 0; i < count; ++i) EmitOne(&params);
}

void ParticleSystem::EmitFromShape(Vector3& position, Vector3& direction) {
    position = Vector3::zero();
    direction = Vector3::forward();
    if (!shape_.enabled) return;
    switch (shape_.shapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            Vector3 p = random_.insideUnitSphere() * shape_.radius;
            // Folds the back half of the sphere forward, leaving the distance from the centre
            // unchanged.
            if (shape_.shapeType == ParticleSystemShapeType::Hemisphere) p.z = std::fabs(p.z);
            position = p;
            // A point almost at the centre has no usable direction to normalise, so a random one
            // is drawn.
            direction = p.sqrMagnitude() > 1e-10f ? p.normalized() : random_.onUnitSphere();
            break;
        }
        case ParticleSystemShapeType::Cone: {
            const Vector2 disc = random_.insideUnitCircle() * shape_.radius;
            position = Vector3(disc.x, disc.y, 0.0f);
            // Tilted out from forward by up to the cone's angle, towards where it started on the disc.
            const float tilt = random_.Range(0.0f, std::clamp(shape_.angle, 0.0f, 90.0f));
            Vector3 axis = Vector3::Cross(Vector3::forward(), Vector3(disc.x, disc.y, 0.0f));
            // At the disc's centre, or with a zero radius, the cross product has no length and
            // cannot serve as an axis.
            if (axis.sqrMagnitude() < 1e-10f) axis = Vector3::right();
            direction = Quaternion::AngleAxis(-tilt, axis.normalized()) * Vector3::forward();
            break;
        }
        case ParticleSystemShapeType::Box:
            // A unit box that the scale below stretches: a scale of 4 spreads x from -2 to 2. The
            // direction stays forward.
            position =
                Vector3(random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f));
            break;
        case ParticleSystemShapeType::Circle: {
            const Vector2 disc = random_.insideUnitCircle() * shape_.radius;
            position = Vector3(disc.x, disc.y, 0.0f);
            direction =
                disc.sqrMagnitude() > 1e-10f ? Vector3(disc.x, disc.y, 0.0f).normalized() : Vector3::up();
            break;
        }
        case ParticleSystemShapeType::Edge:
            position = Vector3(random_.Range(-shape_.radius, shape_.radius), 0.0f, 0.0f);
            direction = Vector3::up();
            break;
    }
    // Scale and offset change only the position, never the direction. A disabled shape has
    // returned before this and gets neither.
    position = Vector3::Scale(position, shape_.scale) + shape_.position;
}

void ParticleSystem::EmitOne(const ParticleEmitParams* params) {
    // Checked before any random draw, so a full system does not advance the generator. A negative
    // limit counts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(0, main_.maxParticles)) return;
    Vector3 offset, direction;
    const bool useShape = !params || !params->position || params->applyShapeToPosition;
    if (useShape) EmitFromShape(offset, direction);
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    Particle p;
    if (params && params->position)
        p.position = *params->position + (useShape ? rotation * offset : Vector3::zero());
    else
        p.position = t.position() + rotation * offset;
    p.velocity = params && params->velocity ? *params->velocity : rotation * direction * main_.startSpeed;
    p.startLifetime = params && params->startLifetime ? *params->startLifetime : main_.startLifetime;
    p.remainingLifetime = p.startLifetime;
    p.startSize = params && params->startSize ? *params->startSize : main_.startSize;
    p.startColor = params && params->startColor ? *params->startColor : main_.startColor;
    // Written as a negation so that NaN is dropped along with zero and negative lifetimes; dropped
    // particles do not count in totalEmitted_.
    if (!(p.remainingLifetime > 0.0f)) return;
    particles_.push_back(p);
    ++totalEmitted_;
}

void ParticleSystem::Update() {
    const Time& t = world().time();
    Simulate((main_.useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime()) * main_.simulationSpeed);
}

void ParticleSystem::Simulate(float seconds) {
    // Rejects negative steps and NaN. A step of 0 goes through: it emits nothing but can still
    // finish the system.
    if (paused_ || !(seconds >= 0.0f)) return;
    const float dt = seconds;

    // Age and move what is alive.
    const Vector3 gravity = Vector3::down() * (kGravity * main_.gravityModifier);
    // Runs whether or not the system plays, so a stopped one plays out. Velocity changes before
    // position: from rest, with modifier 1 and a 0.1 s step, it reaches 0.981 down and moves
    // 0.0981. Particles emitted below first move in the next step.
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= kLifetimeSlack; });

    const Vector3 position = transform().position();
    if (playing_ && emitting_) {
        float step = dt;
        if (delayLeft_ > 0.0f) {
            delayLeft_ -= step;
            // Only the time past the delay counts: with 0.05 s left and a step of 0.08, emission
            // gets 0.03.
            step = delayLeft_ < 0.0f ? -delayLeft_ : 0.0f;
            if (delayLeft_ < 0.0f) delayLeft_ = 0.0f;
        }
        // A positive duration is required because it divides the phase below and is the divisor of
        // fmod.
        if (step > 0.0f && emission_.enabled && main_.duration > 0.0f) {
            const float before = time_;
            const float after = before + step;
            const float phase = std::clamp(before / main_.duration, 0.0f, 1.0f);
            // The fraction carries over, so low rates still emit: at 10 per second and 0.016 s
            // steps the carry grows by 0.16, passes 1 on the seventh step, emits one particle and
            // keeps about 0.12.
            rateCarry_ += static_cast<double>(emission_.rateOverTime.Evaluate(phase)) * step;
            distanceCarry_ += static_cast<double>(emission_.rateOverDistance.Evaluate(phase)) *
                              Vector3::Distance(position, lastPosition_);
            int due = static_cast<int>(std::floor(rateCarry_)) + static_cast<int>(std::floor(distanceCarry_));
            rateCarry_ -= std::floor(rateCarry_);
            distanceCarry_ -= std::floor(distanceCarry_);
            for (size_t b = 0; b < emission_.bursts.size(); ++b) {
                const ParticleBurst& burst = emission_.bursts[b];
                // Covers bursts added to the module after Play sized the counters.
                if (b >= burstCyclesDone_.size()) burstCyclesDone_.resize(b + 1, 0);
                while (burstCyclesDone_[b] < std::max(1, burst.cycles)) {
                    const float at =
                        burst.time + burst.repeatInterval * static_cast<float>(burstCyclesDone_[b]);
                    // The counter marks what has fired, so no lower bound is needed. With time
                    // 0.5, interval 0.25, 3 cycles and duration 1, a step ending at 0.8 fires the
                    // bursts at 0.5 and 0.75; the one at 1.0 never fires.
                    if (at >= after || at >= main_.duration) break;
                    due += burst.count;
                    ++burstCyclesDone_[b];
                }
            }
            // Whatever exceeds the cap is lost, as the carries and burst counters have already
            // moved on.
            for (int i = 0; i < std::min(due, kMaxEmitPerStep); ++i) EmitOne(nullptr);
            time_ = after;
            if (time_ >= main_.duration) {
                if (main_.loop) {
                    // Keeps the overshoot: 0.95 plus 0.1 in a cycle of 1 goes on at 0.05. A burst
                    // at 0 then fires in the next step.
                    time_ = std::fmod(time_, main_.duration);
                    burstCyclesDone_.assign(emission_.bursts.size(), 0);
                } else {
                    time_ = main_.duration;
                    emitting_ = false;
                }
            }
        }
    }
    // Updated even during the start delay, so distance covered then does not emit later.
    lastPosition_ = position;

    // A system that emits no more finishes when its last particle is gone.
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
        Finish();
    }
}

void ParticleSystem::Finish() {
    if (!finishPending_) return;
    // Cleared before the action runs, so a callback that calls Play can arm the next finish
    // without it being wiped here.
    finishPending_ = false;
    switch (main_.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            world().Destroy(&gameObject());
            break;
        case ParticleSystemStopAction::Callback:
            if (stoppedCallback_) {
                // Runs a copy, since the callback may replace stoppedCallback_ while it is
                // executing.
                auto callback = stoppedCallback_;
                callback();
            }
            break;
    }
}

void ParticleSystem::Visit(FieldVisitor& v) {
    v.Field("main", main_);
    v.Field("emission", emission_);
    v.Field("shape", shape_);
    if (v.IsReading()) {
        bool autoSeed = !seedSet_;
        v.Field("useAutoRandomSeed", autoSeed);
        uint32_t seed = seed_;
        v.Field("randomSeed", seed);
        // The stored seed counts only when the automatic one is off; otherwise Awake draws a seed
        // if none was set.
        if (!autoSeed) SetRandomSeed(seed);
    } else {
        bool autoSeed = !seedSet_;
        v.Field("useAutoRandomSeed", autoSeed);
        v.Field("randomSeed", seed_);
    }
}

}  // namespace Engine
