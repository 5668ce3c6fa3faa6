#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/vibration_path.h"

namespace Engine {

// A tween through waypoints given as offsets from the start value (punches and shakes). The
// ease applies within each segment, so every swing eases on its own.
class WaypointTweenCore final : public TweenCore {
public:
    WaypointTweenCore(TweenManager& m, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                      VibrationPath path);

    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    Vector3 start;
    VibrationPath path;
    bool snapping = false;

    void SetSnapping(bool value) override { snapping = value; }

protected:
    bool Startup() override;
    void ApplyMove(const TweenLoopPoint& from, const TweenLoopPoint& dest, bool backwards,
                   TweenMove move) override;

private:
    Vector3 OffsetAt(double time) const;
};

}  // namespace Engine
