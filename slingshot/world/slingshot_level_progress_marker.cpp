/*
 * Turns the last and best distances into flag positions on the ground. UpdateMarkers runs once at
 * start and again on each distance event, handing both flags to Place. Place asks GroundPosition
 * for a downward raycast at that distance from the level's start, then hides the flag, leaves it,
 * or moves it and replays its pop-in. Awake must have stored the full scales first, because the
 * pop-in shrinks the flags and grows them back to those values.
 */
#include "slingshot/world/slingshot_level_progress_marker.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/physics/physics_world.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/easing.h"
#include "engine/tween/transform_tweens.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/i_slingshot_level_progress_service.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_start.h"

namespace SlingshotGame {

void SlingshotLevelProgressMarker::Inject(Engine::Injector& injector) {
    levelParentProvider_ = injector.TryGet<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>>();
    levelProgress_ = injector.TryGet<ISlingshotLevelProgressService>();
}

void SlingshotLevelProgressMarker::Use(
    std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> levelParentProvider,
    std::shared_ptr<ISlingshotLevelProgressService> levelProgress) {
    levelParentProvider_ = std::move(levelParentProvider);
    levelProgress_ = std::move(levelProgress);
}

void SlingshotLevelProgressMarker::Awake() {
    // Read before Start places anything: a scale taken during a pop-in would be zero or partial,
    // and the flag would never regain its full size.
    if (Engine::GameObject* m = marker_.Get()) markerScale_ = m->transform().localScale();
    if (Engine::GameObject* m = bestMarker_.Get()) bestMarkerScale_ = m->transform().localScale();
}

void SlingshotLevelProgressMarker::Start() {
    if (levelProgress_)
        distanceUpdated_ = levelProgress_->DistanceUpdatedEvent().Subscribe([this] { UpdateMarkers(); });
    // The event only tells of later updates, so the distances already known are placed here.
    UpdateMarkers();
}

void SlingshotLevelProgressMarker::OnDestroy() {
    // Disconnected before the tweens are stopped, so no later distance event can start a new one.
    distanceUpdated_ = {};
    Stop(markerAppearanceTween_);
    Stop(bestMarkerAppearanceTween_);
}

void SlingshotLevelProgressMarker::UpdateMarkers() {
    const float last = levelProgress_ ? levelProgress_->LastDistance() : 0.0f;
    const float best = levelProgress_ ? levelProgress_->BestDistance() : 0.0f;
    Place(marker_.Get(), last, markerScale_, markerOffset_, markerAppearanceTween_);
    Place(bestMarker_.Get(), best, bestMarkerScale_, bestMarkerOffset_, bestMarkerAppearanceTween_);
}

void SlingshotLevelProgressMarker::Stop(Engine::Tween& animation) {
    if (animation.IsActive()) animation.Kill();
    animation = {};
}

bool SlingshotLevelProgressMarker::GroundPosition(float distance, Engine::Vector3 offset,
                                                  Engine::Vector3& position) const {
    // The level is looked up on every call, so the flags follow a change of level; a missing link
    // in the chain means no position, and Place hides the flag.
    ISlingshotLevelAreaParent* parent = levelParentProvider_ ? levelParentProvider_->instance() : nullptr;
    SlingshotLevelArea* level = parent ? parent->Level() : nullptr;
    SlingshotStart* start = level ? level->Start() : nullptr;
    if (!start) return false;
    const Engine::Vector3 from = start->transform().position();
    // With the default settings, a start at x 10, y 2 and a distance of 35 cast from x 45, y 102
    // down to y -98. Ground hit at y 5 puts the flag at y 5.1 before its own offset.
    const Engine::Vector3 origin{from.x + distance, from.y + raycastStartHeight_, from.z};
    Engine::RaycastHit hit;
    if (!world().GetOrCreateSystem<Engine::PhysicsWorld>().Raycast(origin, {0.0f, -1.0f, 0.0f}, hit,
                                                                   raycastDistance_, groundMask_,
                                                                   Engine::QueryTriggerInteraction::Ignore))
        return false;
    position = hit.point + Engine::Vector3{0.0f, 1.0f, 0.0f} * surfaceOffset_ + offset;
    return true;
}

void SlingshotLevelProgressMarker::Place(Engine::GameObject* target, float distance,
                                         Engine::Vector3 baseScale, Engine::Vector3 offset,
                                         Engine::Tween& animation) {
    if (!target) return;
    Engine::Vector3 position;
    // Written as a negated comparison so that a NaN distance hides the flag too, as zero and
    // negative ones do.
    if (!(distance > 0.0f) || !GroundPosition(distance, offset, position)) {
        Stop(animation);
        // The full scale is put back because the stopped tween may have left the flag partly
        // grown.
        target->transform().SetLocalScale(baseScale);
        target->SetActive(false);
        return;
    }
    Engine::Transform& t = target->transform();
    if (target->activeSelf()) {
        // Measured before the move. The limit is on the squared length, so a shift of up to 0.001
        // units updates the position but does not replay the pop-in, and a tween still running
        // carries on.
        const Engine::Vector3 moved = t.position() - position;
        t.SetPosition(position);
        if (moved.sqrMagnitude() <= 0.000001f) return;
    } else {
        t.SetPosition(position);
    }
    // The old tween has to end before the scale is reset, or it would go on writing its own values
    // over the new pop-in.
    Stop(animation);
    t.SetLocalScale(appearanceDuration_ > 0.0f ? Engine::Vector3{} : baseScale);
    // Activated before the tween is made, since the tween is linked to the object and is killed
    // when that object is disabled.
    target->SetActive(true);
    // OutBack grows the flag past its full scale and then settles on it; with a duration of zero
    // the flag is already at full scale and no tween is made.
    if (appearanceDuration_ > 0.0f)
        animation = Engine::Tweens::Scale(t, baseScale, appearanceDuration_)
                        .SetEase(Engine::Ease::OutBack, appearanceOvershoot_)
                        .SetLink(*target, Engine::LinkBehaviour::KillOnDisable);
}

void SlingshotLevelProgressMarker::Visit(Engine::FieldVisitor& v) {
    v.Field("marker", marker_);
    v.Field("markerOffset", markerOffset_);
    v.Field("bestMarker", bestMarker_);
    v.Field("bestMarkerOffset", bestMarkerOffset_);
    v.Field("appearanceDuration", appearanceDuration_);
    v.Field("appearanceOvershoot", appearanceOvershoot_);
    v.Field("groundMask", groundMask_);
    v.Field("raycastStartHeight", raycastStartHeight_);
    v.Field("raycastDistance", raycastDistance_);
    v.Field("surfaceOffset", surfaceOffset_);
    // Negative values are raised to zero on reading; the offsets keep their sign, so a flag can be
    // sunk below the surface.
    if (v.IsReading()) {
        appearanceDuration_ = std::max(0.0f, appearanceDuration_);
        appearanceOvershoot_ = std::max(0.0f, appearanceOvershoot_);
        raycastStartHeight_ = std::max(0.0f, raycastStartHeight_);
        raycastDistance_ = std::max(0.0f, raycastDistance_);
    }
}

}  // namespace SlingshotGame
