#pragma once
#include <array>
#include <memory>

#include "battle/units/projectiles/spinning_projectile.h"
#include "engine/physics/physics_types.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"

namespace Bowfolk {

class Unit;

// A thrown ball: it spins along its path, looks ahead with a ray, hurts what it meets and then
// springs off the surface, lifted a little upwards, and hops on along a scripted arc of its own
// gravity and spin for a fixed time, passing through everything, before it comes to rest.
class Ball : public SpinningProjectile {
    BOWFOLK_COMPONENT(Ball)

public:
    Ball()
        : SpinningProjectile(
              {"projectileModel", "preparingProjectile", "attachedProjectile", "hitGroundProjectile"}) {}

    bool OnReturnToPool() override;
    void MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) override;

    // Springs off the surface of `hit` after a step of `diff` and starts the hop; `unit` is what
    // the strike hurt, if anything (no ground sound then).
    void Bounce(const Engine::Vector3& diff, const Engine::RaycastHit& hit, Unit* unit);
    void StopFakeBounce();

    Engine::GameObject* projectileModel() const { return flyingModel(); }
    Engine::GameObject* preparingProjectile() const { return inHandModel(); }
    bool hopping() const { return hop_.IsRunning(); }
    // The hop's current velocity (meaningful while it hops).
    const Engine::Vector3& hopVelocity() const { return hopVelocity_; }
    // The world axis the hop spins the model about.
    const Engine::Vector3& hopAxis() const { return hopAxis_; }

    float bounceSpeed = 12.0f;
    float bounceUpwardBoost = 1.5f;
    float bounceSurfaceOffset = 0.05f;
    float fakeBounceDuration = 1.5f;
    float fakeBounceGravity = 24.0f;
    float fakeBounceSpinSpeed = 720.0f;

    // Data: the spinning projectile's fields (projectileModel, rotationSpeed, preparingProjectile,
    // attachedProjectile, hitGroundProjectile), then the bounce numbers above.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    Engine::Routine Hop(Engine::Vector3 direction, Engine::Vector3 normal, Engine::Vector3 velocity);

    Engine::Coroutine hop_;
    Engine::Vector3 hopVelocity_;
    Engine::Vector3 hopAxis_;
};

}  // namespace Bowfolk
