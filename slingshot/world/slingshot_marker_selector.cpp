/*
 * Sorts the targets into those that get a marker, in one pass over the list. Uncounted ones go
 * straight into the result, while counted ones pass through Consider, which keeps nearest_ ordered
 * nearest first and no longer than the limit. The counted ones join the result only after the
 * pass, because one seen on screen late in the list must still cancel those found before it.
 */
#include "slingshot/world/slingshot_marker_selector.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "slingshot/world/slingshot_marker_target.h"

namespace SlingshotGame {

// The depth test matters because a point behind the camera can still project into the 0 to 1
// range.
bool SlingshotMarkerSelector::IsOnScreen(const Engine::Vector3& v) {
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f && v.z > 0.0f;
}

void SlingshotMarkerSelector::Select(const std::vector<Engine::Ref<SlingshotMarkerTarget>>& targets,
                                     const Engine::Camera& camera, const Engine::Vector3& origin, int limit,
                                     std::vector<SlingshotMarkerTarget*>& result) {
    result.clear();
    nearest_.clear();
    bool countedOnScreen = false;
    for (const Engine::Ref<SlingshotMarkerTarget>& ref : targets) {
        SlingshotMarkerTarget* target = ref.Get();
        if (!target || !target->isActiveAndEnabled()) continue;
        const Engine::Vector3 position = target->Position();
        // Tested before the icon, so an on-screen target without one still holds back the counted
        // markers.
        if (IsOnScreen(camera.WorldToViewportPoint(position))) {
            if (target->CountsTowardsLimit()) countedOnScreen = true;
            continue;
        }
        if (target->Icon().empty()) continue;
        if (target->HideWhenBehind() && position.x < origin.x) continue;
        if (!target->CountsTowardsLimit()) {
            result.push_back(target);
        } else if (!countedOnScreen && limit >= 1) {
            Consider(*target, (position - origin).sqrMagnitude(), limit);
        }
    }
    if (countedOnScreen) return;
    for (const Candidate& candidate : nearest_) result.push_back(candidate.Target);
}

// With limit 2 and squared distances 4 and 9 held, a 6 goes in at index 1 and pushes the 9 out.
void SlingshotMarkerSelector::Consider(SlingshotMarkerTarget& target, float distanceSquared, int limit) {
    const int64_t id = target.gameObject().GetInstanceID();
    size_t at = 0;
    while (at < nearest_.size()) {
        const Candidate& c = nearest_[at];
        if (c.DistanceSquared > distanceSquared || (c.DistanceSquared == distanceSquared && c.Id >= id)) break;
        ++at;
    }
    // A negative limit has to be caught before the cast, which would turn it into a huge size.
    if (limit < 0 || at >= static_cast<size_t>(limit)) return;
    if (nearest_.size() >= static_cast<size_t>(limit)) nearest_.pop_back();
    nearest_.insert(nearest_.begin() + static_cast<std::ptrdiff_t>(at), Candidate{&target, distanceSquared, id});
}

}  // namespace SlingshotGame
