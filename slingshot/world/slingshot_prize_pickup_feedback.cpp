/*
 * Flies a copy of a prize's sprite to the collector's pick-up position and then removes its own
 * object. Play takes over the look, start point and sound, and LateUpdate advances the flight from
 * there, using PathPoint and ScaleFactor. Play must come before the first LateUpdate, which
 * destroys the object when no collector is set. The timer elapsed_ serves two phases, the flight
 * and the stay after arrival, and arrived_ tells which one is running.
 */
#include "slingshot/world/slingshot_prize_pickup_feedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_manager.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/world/slingshot_level_prize_collector.h"

namespace SlingshotGame {

void SlingshotPrizePickupFeedback::Play(const Engine::SpriteRenderer& source, SlingshotLevelPrizeCollector* target,
                                        Bowfolk::SoundManager* soundManager,
                                        std::shared_ptr<Bowfolk::SoundData> pickupSound) {
    collector_ = target;
    sounds_ = soundManager;
    collectSfx_ = std::move(pickupSound);
    viewCamera_ = Engine::Camera::main(world());
    origin_ = source.transform().position();
    transform().SetPosition(origin_);
    // The source's world scale becomes the view's local scale below, so the sizes match as long as
    // the view's parents are unscaled.
    initialScale_ = source.transform().lossyScale();
    if (Engine::SpriteRenderer* view = view_.Get()) {
        view->SetSpriteName(source.spriteName());
        view->SetSharedMaterial(source.sharedMaterial());
        view->SetColor(source.color());
        view->SetFlipX(source.flipX());
        view->SetFlipY(source.flipY());
        view->SetSize(source.size());
        // One step above the source, so the copy draws over it within the same sorting layer.
        view->SetSortingOrder(source.sortingOrder() + 1);
        view->transform().SetLocalScale(initialScale_);
    }
    if (Engine::TrailRenderer* trail = trail_.Get()) {
        // Cleared after the move to the start point, so no streak is left from where the object
        // stood before.
        trail->Clear();
        trail->SetEmitting(true);
    }
    elapsed_ = 0.0f;
    arrived_ = false;
}

// Cubing u makes the flight start slowly and end fast, while the sine lifts it most at the middle.
// At u = 0.5 the point has covered 0.125 of the way and stands the full arcHeight_ above the line.
Engine::Vector3 SlingshotPrizePickupFeedback::PathPoint(float u, const Engine::Vector3& target) const {
    const float arc = std::sin(u * std::numbers::pi_v<float>) * arcHeight_;
    return origin_ + (target - origin_) * (u * u * u) + Engine::Vector3{0.0f, 1.0f, 0.0f} * arc;
}

// Both branches give popScale_ at kPopShare, so the scale doesn't jump there. With a peak of 1.15,
// u = 0.11 gives 1.075, u = 0.61 gives 1.15 * (1 - 0.25) = 0.8625, and u = 1 gives 0.
float SlingshotPrizePickupFeedback::ScaleFactor(float u) const {
    if (u < kPopShare) return 1.0f + (popScale_ - 1.0f) * std::clamp(u / kPopShare, 0.0f, 1.0f);
    const float shrink = (u - kPopShare) / (1.0f - kPopShare);
    return popScale_ * (1.0f - std::min(shrink * shrink, 1.0f));
}

void SlingshotPrizePickupFeedback::LateUpdate() {
    SlingshotLevelPrizeCollector* collector = collector_.Get();
    SlingshotStuntman* stuntman = collector ? collector->Stuntman() : nullptr;
    // A new attempt (the character back in the sling) or a character gone ends the flight.
    if (!collector || !collector->isActiveAndEnabled() || !stuntman ||
        stuntman->State() == SlingshotStuntmanState::Ready || stuntman->State() == SlingshotStuntmanState::Aiming) {
        Engine::Destroy(&gameObject());
        return;
    }
    elapsed_ += world().time().deltaTime();
    if (arrived_) {
        transform().SetPosition(collector->PickupPosition());
        if (elapsed_ >= arrivalLifetime_) Engine::Destroy(&gameObject());
        return;
    }
    // The floor on the duration prevents a division by zero, and the clamp stops a long frame from
    // overshooting. With a duration of 0.38, 0.19 seconds give u = 0.5.
    const float u = std::clamp(elapsed_ / std::max(duration_, 0.05f), 0.0f, 1.0f);
    // The target position is read anew each frame, so the path bends after a moving character.
    transform().SetPosition(PathPoint(u, collector->PickupPosition()));
    if (Engine::SpriteRenderer* view = view_.Get()) {
        view->transform().SetLocalScale(initialScale_ * ScaleFactor(u));
        // Taking the camera's rotation keeps the flat picture facing the view.
        if (const Engine::Camera* camera = viewCamera_.Get()) view->transform().SetRotation(camera->transform().rotation());
    }
    if (u < 1.0f) return;
    // Restarted so that arrivalLifetime_ counts from the arrival, not from the start of the
    // flight.
    elapsed_ = 0.0f;
    arrived_ = true;
    if (Engine::SpriteRenderer* view = view_.Get()) view->gameObject().SetActive(false);
    if (Engine::TrailRenderer* trail = trail_.Get()) trail->SetEmitting(false);
    if (Engine::ParticleSystem* arrival = arrival_.Get()) arrival->Play(true);
    if (Bowfolk::SoundManager* sounds = sounds_.Get()) sounds->PlaySound(collectSfx_, transform().position());
}

void SlingshotPrizePickupFeedback::Visit(Engine::FieldVisitor& v) {
    v.Field("view", view_);
    v.Field("trail", trail_);
    v.Field("arrival", arrival_);
    v.Field("duration", duration_);
    v.Field("arcHeight", arcHeight_);
    v.Field("popScale", popScale_);
    v.Field("arrivalLifetime", arrivalLifetime_);
    // Limits are applied only to values being read: a peak below 1 would shrink the picture where
    // it should pop, and a negative height would turn the arc downward.
    if (v.IsReading()) {
        duration_ = std::max(duration_, 0.05f);
        arcHeight_ = std::max(arcHeight_, 0.0f);
        popScale_ = std::max(popScale_, 1.0f);
        arrivalLifetime_ = std::max(arrivalLifetime_, 0.05f);
    }
}

}  // namespace SlingshotGame
