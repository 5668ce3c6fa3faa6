/*
 * Moves a ship along a path by distance, one step a frame, in a coroutine started by Setup. The
 * distance lives in a field, not in the coroutine, because the path-updated handler rewrites it
 * between frames.
 */
#include "meta/islands/ship.h"

#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/path/path_creator.h"
#include "engine/routines/coroutine.h"
#include "engine/serialization/field_visitor.h"
#include "meta/islands/trail_ship.h"

namespace Bowfolk {

void Ship::Visit(Engine::FieldVisitor& v) {
    v.Field("endOfPathInstruction", endOfPathInstruction_);
    v.Field("speed", speed_);
    v.Field("particles", particles_);
    v.Field("trailShip", trailShip_);
}

void Ship::OnDestroy() {
    // The handler captures this, so it must not be called once the ship is gone.
    pathChanged_.Disconnect();
}

void Ship::Setup(Engine::PathCreator* path, std::function<void()> onPathEnd) {
    path_ = path;
    if (!path) return;
    // An edited route keeps the ship where it is: it goes on from its nearest point.
    pathChanged_ = path->PathUpdated().Subscribe([this] {
        if (Engine::PathCreator* p = path_.Get())
            distanceTravelled_ = p->GetClosestDistanceAlongPath(transform().position());
    });
    Engine::StartCoroutine(*this, Sail(std::move(onPathEnd)));
}

Engine::Routine Ship::Sail(std::function<void()> onPathEnd) {
    float t = 0.0f;
    do {
        Engine::PathCreator* path = path_.Get();
        // Losing the route in mid-voyage counts as an arrival: the effects stop and the callback
        // still runs.
        if (!path) break;
        distanceTravelled_ += speed_ * world().time().deltaTime();
        const float length = path->length();
        // At speed 5 a route of length 20 takes 4 seconds. The length is read each frame so that
        // an edited route counts, and a zero length gives 1, which avoids the division and ends
        // the voyage after one frame.
        t = length > 0.0f ? distanceTravelled_ / length : 1.0f;
        transform().SetPositionAndRotation(
            path->GetPointAtDistance(distanceTravelled_, endOfPathInstruction_),
            path->GetRotationAtDistance(distanceTravelled_, endOfPathInstruction_));
        if (TrailShip* trail = trailShip_.Get()) trail->TrailMove(speed_);
        co_await Engine::WaitForEndOfFrame{};
    } while (t < 1.0f);
    for (const auto& effect : particles_)
        if (Engine::ParticleSystem* p = effect.Get()) p->Stop();
    if (TrailShip* trail = trailShip_.Get()) trail->Stop();
    if (onPathEnd) onPathEnd();
}

}  // namespace Bowfolk
