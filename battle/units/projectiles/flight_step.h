#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace Engine {
class MeshRenderer;
class Transform;
class World;
}  // namespace Engine

namespace Bowfolk {
class SoundData;
}

namespace Bowfolk {

class ArrowSettings;
class ProjectilePath;

// What thrown projectiles (arrows, axes, balls) share while they fly: the clamped move along their
// path each frame, the look-ahead ray that finds what they are about to hit, and small helpers.
class Flight {
public:
    Flight() = delete;

    static bool IsFinite(const Engine::Vector3& v);
    // The direction of `v`, or zero for a vector too short to have one.
    static Engine::Vector3 UnitOrZero(const Engine::Vector3& v);

    // One frame's move along a path.
    struct Step {
        Engine::Vector3 from;
        Engine::Vector3 to;
        Engine::Vector3 move;       // to − from
        Engine::Vector3 direction;  // unit move, zero when it did not move
        float distance = 0.0f;      // |move|

        // The look-ahead ray starts one projectile length behind the old position and reaches past the
        // new one by most of a length, so a thin target can not slip between two frames.
        Engine::Vector3 RayOrigin(float length) const { return from - direction * length; }
        float RayReach(float length) const { return distance + 0.7f * length; }
    };

    // Moves `pathTime` on by dt and returns the step from `from` to the path's new point, cut down to
    // maxSpeed·dt so a long frame cannot jump through a wall. None when either point is not finite:
    // a broken path must never reach the transform or a ray.
    static std::optional<Step> Advance(const ProjectilePath& path, float& pathTime,
                                       const Engine::Vector3& from, float dt, float maxSpeed);

    // Puts `t` at the step's end, turned to `facing(move)` when it moved at all.
    template <typename Facing>
    static void Place(Engine::Transform& t, const Step& step, Facing facing) {
        if (step.distance > 0.0f) t.SetRotation(facing(step.move));
        t.SetPosition(step.to);
    }

    // The look of a projectile along its move: its forward on the move.
    static Engine::Quaternion AlongMove(const Engine::Vector3& move) {
        return Engine::Quaternion::LookRotation(move);
    }

    // The endless turn of a flying model about its own x, `turnsPerSecond` full turns a second; an
    // empty tween for a speed that is not positive.
    static Engine::Tween EndlessSpin(Engine::Transform& model, float turnsPerSecond);

    // The player's or the enemy's look, as the settings give it (unchanged when they give none).
    static void ApplyTeamMaterial(Engine::MeshRenderer* mesh, const ArrowSettings& settings, int32_t team);

    static void PlaySoundAt(Engine::World& world, const std::shared_ptr<Bowfolk::SoundData>& sound,
                            const Engine::Vector3& position);
};

}  // namespace Bowfolk
