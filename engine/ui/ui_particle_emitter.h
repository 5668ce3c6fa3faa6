#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_fwd.h"

namespace Engine {

// A burst of image particles that fly from the emitter to an attractor (reward icons flying to a
// counter). Particle i leaves at startDelay + burstTime + i * interval and arrives `duration`
// seconds later along an arc, following the attractor if it moves; arrivals therefore come in
// index order. Each particle is a child object with an Image, so it draws like any UI image.
class UIParticleEmitter : public Component {
    BOWFOLK_COMPONENT(UIParticleEmitter)

public:
    // One particle's flight.
    struct Particle {
        Ref<GameObject> image;
        Vector3 start;
        Vector3 position;
        float launchTime = 0.0f;
        // 0 before launch, 1 on arrival.
        float progress = 0.0f;
        bool launched = false;
        bool arrived = false;
    };

    void SetAttractor(Transform* target) { attractor_ = target; }
    Transform* attractor() const { return attractor_.Get(); }
    void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
    const std::string& spriteName() const { return spriteName_; }
    void SetBurst(float time, int count);
    int burstCount() const { return burstCount_; }
    float startDelay() const { return startDelay_; }
    void SetStartDelay(float seconds) { startDelay_ = seconds; }
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.001f ? seconds : 0.001f; }
    float interval() const { return interval_; }
    void SetInterval(float seconds) { interval_ = seconds < 0.0f ? 0.0f : seconds; }
    // Sideways bend of the flight at its middle, in canvas units; particles alternate sides.
    float arcHeight() const { return arcHeight_; }
    void SetArcHeight(float v) { arcHeight_ = v; }
    const Vector2& particleSize() const { return particleSize_; }
    void SetParticleSize(const Vector2& v) { particleSize_ = v; }
    bool useUnscaledTime() const { return useUnscaledTime_; }
    void SetUseUnscaledTime(bool v) { useUnscaledTime_ = v; }

    // Starts the burst from the emitter's position now; a running burst is dropped.
    void Play();
    // Drops every particle without callbacks.
    void Stop();
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int arrivedCount() const { return arrivedCount_; }

    // Raised with the particle's index as it arrives.
    Event<int>& onParticleArrived() { return onParticleArrived_; }
    // Raised once per burst, after the last particle's arrival.
    Event<>& onLastParticleArrived() { return onLastParticleArrived_; }

    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    Vector3 Target() const;

    Ref<Transform> attractor_;
    std::string spriteName_;
    Color color_ = Color::white();
    float burstTime_ = 0.0f;
    int burstCount_ = 10;
    float startDelay_ = 0.0f;
    float duration_ = 1.0f;
    float interval_ = 0.05f;
    float arcHeight_ = 100.0f;
    Vector2 particleSize_{64.0f, 64.0f};
    bool useUnscaledTime_ = false;

    bool playing_ = false;
    float elapsed_ = 0.0f;
    int arrivedCount_ = 0;
    std::vector<Particle> particles_;
    Event<int> onParticleArrived_;
    Event<> onLastParticleArrived_;
};

}  // namespace Engine
