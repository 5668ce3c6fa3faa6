/*
 * Runs one burst of UI image particles from setup to its final event. Play builds a child object
 * and a Particle record for each image, all inactive, and resets the clock. Update then advances
 * elapsed_, switches on particles whose launch time has passed, moves them along a bent path and
 * raises the arrival events. Stop destroys the children and empties the list, and Play calls it
 * first, so bursts never overlap.
 */
#include "engine/ui/ui_particle_emitter.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/routines/owner.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"

namespace Engine {

void UIParticleEmitter::Awake() {
    EnsureRectTransform(gameObject());
}

void UIParticleEmitter::SetBurst(float time, int count) {
    burstTime_ = time < 0.0f ? 0.0f : time;
    burstCount_ = count < 0 ? 0 : count;
}

// Without a live attractor the particles aim at the emitter's own current position.
Vector3 UIParticleEmitter::Target() const {
    if (Transform* t = attractor_.Get()) return t->position();
    return transform().position();
}

void UIParticleEmitter::Play() {
    Stop();
    const Vector3 start = transform().position();
    for (int i = 0; i < burstCount_; ++i) {
        GameObjectOptions options;
        options.parent = &transform();
        options.transform = std::make_unique<RectTransform>();
        // Children wait inactive until Update reaches their launch time.
        options.active = false;
        GameObject* go = world().CreateGameObject("Particle " + std::to_string(i), std::move(options));
        auto& rect = static_cast<RectTransform&>(go->transform());
        rect.SetSizeDelta(particleSize_);
        auto* image = go->AddComponent<Image>();
        image->SetSpriteName(spriteName_);
        image->SetColor(color_);
        image->SetRaycastTarget(false);
        Particle p;
        p.image = go;
        p.start = start;
        p.position = start;
        // With no delays and the default interval of 0.05, particle 3 leaves at 0.15 s and, with a
        // duration of 1, arrives at 1.15 s.
        p.launchTime = startDelay_ + burstTime_ + static_cast<float>(i) * interval_;
        go->transform().SetPosition(start);
        particles_.push_back(p);
    }
    elapsed_ = 0.0f;
    arrivedCount_ = 0;
    playing_ = true;
    // An empty burst finishes inside Play itself, so its listener has to be connected before the
    // call.
    if (burstCount_ == 0) {
        playing_ = false;
        onLastParticleArrived_.Invoke();
    }
}

// elapsed_ and arrivedCount_ keep their last values until the next Play resets them.
void UIParticleEmitter::Stop() {
    for (Particle& p : particles_)
        if (GameObject* go = p.image.Get()) world().Destroy(go);
    particles_.clear();
    playing_ = false;
}

void UIParticleEmitter::Update() {
    if (!playing_) return;
    const Time& time = world().time();
    elapsed_ += useUnscaledTime_ ? time.unscaledDeltaTime() : time.deltaTime();
    const Vector3 target = Target();
    // An arrival handler may take the emitter down with it.
    const Owner owner(*this);
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (p.arrived || elapsed_ < p.launchTime) continue;
        GameObject* go = p.image.Get();
        if (!p.launched) {
            p.launched = true;
            if (go) go->SetActive(true);
        }
        // The clamp lets one long frame launch a particle and land it in the same Update.
        p.progress = Mathf::Clamp01((elapsed_ - p.launchTime) / duration_);
        // Ease out, and bend sideways at the middle of the flight.
        const float t = 1.0f - (1.0f - p.progress) * (1.0f - p.progress);
        // Halfway through, t is already 0.75 while the sine below is 1, so the bend is then at its
        // full arcHeight_. For a target straight to the right, side points up: even indices bend
        // upwards and odd ones downwards.
        Vector3 pos = p.start + (target - p.start) * t;
        const Vector3 along = target - p.start;
        const Vector3 side = Vector3(-along.y, along.x, 0.0f).normalized();
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        pos += side * (arcHeight_ * sign * std::sin(p.progress * Mathf::PI));
        p.position = pos;
        if (go) go->transform().SetPosition(pos);
        if (p.progress >= 1.0f) {
            p.arrived = true;
            ++arrivedCount_;
            if (go) go->SetActive(false);
            onParticleArrived_.Invoke(static_cast<int>(i));
            // A handler that calls Stop empties particles_, which leaves p dangling, so nothing
            // may be read from the list after this.
            if (!owner.IsAlive() || !playing_) return;
        }
    }
    if (arrivedCount_ == static_cast<int>(particles_.size())) {
        playing_ = false;
        onLastParticleArrived_.Invoke();
    }
}

// Only the settings are visited; the running burst and its listeners are not.
void UIParticleEmitter::Visit(FieldVisitor& v) {
    v.Field("attractor", attractor_);
    v.Field("sprite", spriteName_);
    v.Field("color", color_);
    v.Field("burstTime", burstTime_);
    v.Field("burstCount", burstCount_);
    v.Field("startDelay", startDelay_);
    v.Field("duration", duration_);
    v.Field("interval", interval_);
    v.Field("arcHeight", arcHeight_);
    v.Field("particleSize", particleSize_);
    v.Field("useUnscaledTime", useUnscaledTime_);
}

}  // namespace Engine
