/*
 * Moves two groups of clouds between covering the map and being out of sight, by scaling and
 * shifting them with tweens. Initialize must run first, since the positions it records bound the
 * loops of ResetClouds and CloseClouds and are where the clouds return to. CloseClouds and
 * OpenClouds each kill their own earlier sequence, put both groups in a known start state, then
 * animate just the group asked for.
 */
#include "meta/islands/islands_clouds.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Bowfolk {

namespace {
constexpr float kSideways = 15.0f;
}

void IslandsClouds::Visit(Engine::FieldVisitor& v) {
    v.Field("cloudsTransform", cloudsTransform_);
    v.Field("openClouds", openClouds_);
    v.Field("closeClouds", closeClouds_);
}

void IslandsClouds::Initialize() {
    cloudsPositions_.clear();
    for (const auto& cloud : openClouds_) {
        Engine::GameObject* c = cloud.Get();
        // A missing cloud still takes a slot, so index i keeps meaning the same cloud in the group
        // and in the positions.
        cloudsPositions_.push_back(c ? c->transform().localPosition() : Engine::Vector3::zero());
    }
}

void IslandsClouds::ResetClouds(CloudsType type, float scale) {
    const auto& group = Group(type);
    // Clouds beyond the recorded positions are left alone: with 4 open and 6 closed clouds, the
    // last 2 closed ones keep their scale and place.
    for (size_t i = 0; i < group.size() && i < cloudsPositions_.size(); ++i)
        if (Engine::GameObject* c = group[i].Get()) {
            c->transform().SetLocalScale({scale, scale, scale});
            c->transform().SetLocalPosition(cloudsPositions_[i]);
        }
}

void IslandsClouds::CloseClouds(CloudsType type, std::function<void()> callback) {
    closeCloudsSequence_.Kill();
    ResetClouds(CloudsType::Open, 0.0f);
    ResetClouds(CloudsType::Closed, 0.0f);
    Engine::Random& random = world().random();
    closeCloudsSequence_ = Engine::Tweens::CreateSequence(world());
    const auto& group = Group(type);
    for (size_t i = 0; i < group.size() && i < cloudsPositions_.size(); ++i) {
        Engine::GameObject* c = group[i].Get();
        if (!c) continue;
        // Everything starts at time 0, but each tween draws its own length, so the clouds do not
        // move in lockstep.
        closeCloudsSequence_.Insert(
            0.0f, Engine::Tweens::Scale(c->transform(), kClosedScale, random.Range(0.5f, 1.2f)));
        closeCloudsSequence_.Insert(
            0.0f, Engine::Tweens::LocalMove(c->transform(), cloudsPositions_[i], random.Range(0.5f, 1.2f)));
    }
    closeCloudsSequence_.SetLink(gameObject());
    if (callback) callback();
}

void IslandsClouds::OpenClouds(CloudsType type, float delay, std::function<void()> callback) {
    openCloudsSequence_.Kill();
    // Both groups cover the map at full scale during the delay too.
    ResetClouds(CloudsType::Open, kClosedScale);
    ResetClouds(CloudsType::Closed, kClosedScale);
    Engine::Random& random = world().random();
    // With a delay of 3 seconds the shrinking takes 1.0 to 2.4 seconds instead of 0.5 to 1.2, and
    // the shift 0.6 to 1.6 instead of 0.3 to 0.8.
    const float factor = delay > 0.0f ? 2.0f : 1.0f;
    const float centerX =
        cloudsTransform_.Get() ? cloudsTransform_.Get()->transform().position().x : transform().position().x;
    openCloudsSequence_ = Engine::Tweens::CreateSequence(world());
    openCloudsSequence_.AppendInterval(delay);
    for (const auto& cloud : Group(type)) {
        Engine::GameObject* c = cloud.Get();
        if (!c) continue;
        Engine::Transform& t = c->transform();
        // Sides are chosen by world x; a cloud exactly on the centre goes left.
        const Engine::Vector3 side =
            t.position().x <= centerX ? Engine::Vector3::left() : Engine::Vector3::right();
        openCloudsSequence_.Insert(delay, Engine::Tweens::Scale(t, 0.0f, random.Range(0.5f, 1.2f) * factor));
        openCloudsSequence_.Insert(delay, Engine::Tweens::LocalMove(t, t.localPosition() + side * kSideways,
                                                                    random.Range(0.3f, 0.8f) * factor));
    }
    // Hangs on the sequence and not on a cloud, so it is scheduled even for an empty group.
    openCloudsSequence_.InsertCallback(delay, [callback = std::move(callback)] {
        if (callback) callback();
    });
    openCloudsSequence_.SetLink(gameObject());
}

}  // namespace Bowfolk
