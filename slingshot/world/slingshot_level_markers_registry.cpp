/*
 * Keeps a duplicate-free list of marker targets in registration order; references that have gone
 * empty are swept out whenever a target unregisters.
 */
#include "slingshot/world/slingshot_level_markers_registry.h"

#include <algorithm>

#include "slingshot/world/slingshot_marker_target.h"

namespace SlingshotGame {

void SlingshotLevelMarkersRegistry::Register(SlingshotMarkerTarget* target) {
    // A target that is inactive or disabled at this moment is dropped, not remembered, so it must
    // register again once enabled.
    if (!target || !target->isActiveAndEnabled()) return;
    if (std::any_of(targets_.begin(), targets_.end(), [&](const auto& t) { return t.Get() == target; })) return;
    targets_.emplace_back(target);
}

void SlingshotLevelMarkersRegistry::Unregister(SlingshotMarkerTarget* target) {
    std::erase_if(targets_, [&](const auto& t) { return t.Get() == target || !t.Get(); });
}

}  // namespace SlingshotGame
