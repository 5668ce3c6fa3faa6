/*
 * Finds the world point a pickup's picture flies to, trying the anchor, then the stuntman, then
 * this object itself.
 */
#include "slingshot/world/slingshot_level_prize_collector.h"

#include "engine/core/transform.h"
#include "engine/serialization/field_visitor.h"
#include "slingshot/gameplay/slingshot_stuntman.h"

namespace SlingshotGame {

Engine::Vector3 SlingshotLevelPrizeCollector::PickupPosition() const {
    // The references are read on each call, so one that goes empty simply falls through to the
    // next choice.
    if (const Engine::Transform* anchor = pickupAnchor_.Get()) return anchor->position();
    if (const SlingshotStuntman* stuntman = Stuntman()) return stuntman->FollowPosition();
    return transform().position();
}

void SlingshotLevelPrizeCollector::Visit(Engine::FieldVisitor& v) {
    v.Field("Stuntman", Stuntman_);
    v.Field("pickupAnchor", pickupAnchor_);
}

}  // namespace SlingshotGame
