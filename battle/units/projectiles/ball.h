#pragma once
#include <array>
#include <memory>

#include "battle/units/projectiles/projectile.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween.h"

namespace Engine {
class MeshRenderer;
}

namespace Bowfolk {

class IProjectileTrail;
class Unit;

// A thrown ball: it spins along its path, looks ahead with a ray, hurts what it meets and then
// springs off the surface, lifted a little upwards, and hops on along a scripted arc of its own
// gravity and spin for a fixed time, passing through everything, before it comes to rest.
class Ball : public Projectile {
    BOWFOLK_COMPONENT(Ball)

public:
    static constexpr float kMaxStepSpeed = 55.0f;

    int32_t Team() const override { return team_; }
    // Team 0 wears the player's material and team 1 the enemy's, each when the settings have one.
    void SetTeam(int32_t team) override;
    bool OnReturnToPool() override;
    void OnGetFromPool(const Engine::Vector3& position, const Engine::Quaternion& rotation) override;
    void MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) override;

    float ArrowLenght() const;
    const Engine::Vector3& TargetPosition() const { return targetPosition_; }

    // Springs off the surface of `hit` after a step of `diff` and starts the hop; `unit` is what
    // the strike hurt, if anything (no ground sound then).
    void Bounce(const Engine::Vector3& diff, const Engine::RaycastHit& hit, Unit* unit);
    void StopFakeBounce();

    IProjectileTrail* trail() const;
    Engine::GameObject* projectileModel() const { return projectileModel_.Get(); }
    Engine::GameObject* preparingProjectile() const { return preparingProjectile_.Get(); }
    // The four models, for a ball made in code: in flight, in hand, and the two hidden stuck looks.
    void SetModels(Engine::GameObject* flying, Engine::GameObject* inHand, Engine::GameObject* stuck,
                   Engine::GameObject* inSurface);
    void SetRotationSpeed(float turnsPerSecond) { rotationSpeed_ = turnsPerSecond; }
    float pathTime() const { return pathTime_; }
    bool spinning() const { return rotationTween_.IsActive(); }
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

    // Data: the base's fields, then meshRenderer, projectileModel, rotationSpeed, preparingProjectile,
    // attachedProjectile, hitGroundProjectile (objects of the template) and the bounce numbers above.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindParts();
    void StartSpin();
    void StopSpin(bool complete);
    Engine::Routine Hop(Engine::Vector3 direction, Engine::Vector3 normal, Engine::Vector3 velocity);

    Engine::Ref<Engine::Component> trailComponent_;
    IProjectileTrail* trail_ = nullptr;
    Engine::Ref<Engine::MeshRenderer> meshRenderer_;
    Engine::Ref<Engine::GameObject> projectileModel_;
    float rotationSpeed_ = 2.0f;
    Engine::Ref<Engine::GameObject> preparingProjectile_;
    Engine::Ref<Engine::GameObject> attachedProjectile_;
    Engine::Ref<Engine::GameObject> hitGroundProjectile_;
    float pathTime_ = 0.0f;
    Engine::Vector3 targetPosition_;
    int32_t team_ = 0;
    Engine::Tween rotationTween_;
    Engine::Coroutine hop_;
    Engine::Vector3 hopVelocity_;
    Engine::Vector3 hopAxis_;
    std::array<Engine::RaycastHit, 3> targetsHits_{};
    Engine::Quaternion modelRest_ = Engine::Quaternion::identity();
    bool partsFound_ = false;
    bool readFromData_ = false;
};

}  // namespace Bowfolk
