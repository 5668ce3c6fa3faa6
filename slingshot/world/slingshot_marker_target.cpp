/*
 * Gives a marker target its position and keeps it listed with a registry between OnEnable and
 * OnDisable. The registry found on enabling is remembered in registry_, and disabling goes back to
 * that one.
 */
#include "slingshot/world/slingshot_marker_target.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/serialization/field_visitor.h"
#include "slingshot/world/slingshot_level_markers_registry.h"

namespace SlingshotGame {

// The anchor, when set, stands in for the target's own transform.
Engine::Vector3 SlingshotMarkerTarget::Position() const {
    if (const Engine::Transform* anchor = anchor_.Get()) return anchor->position();
    return transform().position();
}

void SlingshotMarkerTarget::OnEnable() {
    RegisterWithRegistry();
}

void SlingshotMarkerTarget::OnDisable() {
    UnregisterFromRegistry();
}

// The lookup runs only on enabling; with no registry found, the target stays unlisted until it is
// enabled again.
void SlingshotMarkerTarget::RegisterWithRegistry() {
    SlingshotLevelMarkersRegistry* registry = gameObject().GetComponentInParent<SlingshotLevelMarkersRegistry>(true);
    registry_ = registry;
    if (registry) registry->Register(this);
}

// Uses the remembered registry instead of searching again, so a target moved to another parent
// meanwhile still leaves the list it joined.
void SlingshotMarkerTarget::UnregisterFromRegistry() {
    if (SlingshotLevelMarkersRegistry* registry = registry_.Get()) registry->Unregister(this);
    registry_ = nullptr;
}

void SlingshotMarkerTarget::Visit(Engine::FieldVisitor& v) {
    v.Field("anchor", anchor_);
    v.Field("icon", icon_);
    v.Field("hideWhenBehind", hideWhenBehind_);
    v.Field("countsTowardsLimit", countsTowardsLimit_);
}

}  // namespace SlingshotGame
