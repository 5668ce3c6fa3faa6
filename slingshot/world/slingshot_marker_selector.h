#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Engine {
class Camera;
}

namespace SlingshotGame {

class SlingshotMarkerTarget;

// Chooses, each frame, the marker targets that get a marker: every off-screen target that does
// not count towards the limit, then the nearest few counted ones, unless a counted one is on
// screen. Its lists keep their room from frame to frame.
class SlingshotMarkerSelector {
public:
    struct Candidate {
        SlingshotMarkerTarget* Target = nullptr;
        float DistanceSquared = 0.0f;
        int64_t Id = 0;
    };

    SlingshotMarkerSelector() { nearest_.reserve(2); }

    void Select(const std::vector<Engine::Ref<SlingshotMarkerTarget>>& targets, const Engine::Camera& camera,
                const Engine::Vector3& origin, int limit, std::vector<SlingshotMarkerTarget*>& result);
    // Keeps the target among the nearest `limit` ones, ties broken by the lower instance id.
    void Consider(SlingshotMarkerTarget& target, float distanceSquared, int limit);
    static bool IsOnScreen(const Engine::Vector3& viewportPoint);

    const std::vector<Candidate>& Nearest() const { return nearest_; }

private:
    std::vector<Candidate> nearest_;
};

}  // namespace SlingshotGame
