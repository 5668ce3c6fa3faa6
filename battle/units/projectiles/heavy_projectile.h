#pragma once
#include <array>
#include <string>
#include <vector>

#include "battle/units/projectiles/projectile.h"
#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace Engine {
class DiContainer;
class Rigidbody;
}  // namespace Engine

namespace Bowfolk {

class IProjectileTrail;

// A load with a physics body that heroes throw. While the volley moves it the body is kinematic
// and follows its path; a sphere cast ahead hands the body to physics with the flight's velocity,
// so the impact and what the load knocks over are simulated, and the hit is reported on the first
// physical contact. A load may split in flight into copies that fan out around its target; a copy
// holds its parent weakly and falls freely once the parent has hit or is gone. Every load destroys
// itself 10 s after it was first moved.
class HeavyProjectile final : public Projectile {
    BOWFOLK_COMPONENT(HeavyProjectile)

public:
    static constexpr float kMaxStepSpeed = 55.0f;
    static constexpr int32_t kLayer = 9;
    static constexpr float kCastDistance = 5.0f;

    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): what makes the split copies; null uses the world's templates.
    void Use(Engine::DiContainer* instantiator) { instantiator_ = instantiator; }

    // Setting the life turns also moves the load to its own physics layer.
    void SetLifeTurns(int32_t turns) override;
    void MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) override;
    // Starts the count to the load's end, timeOutDelay seconds of game time.
    void PlayTimeOutRoutine();

    // Moved at least once; trap explosions ignore contacts before that.
    bool Dropped() const { return dropped_; }
    bool hitted() const { return hitted_; }
    bool separate() const { return separate_; }
    float pathTime() const { return pathTime_; }
    const ProjectilePath& path() const { return path_; }
    const Engine::Vector3& lastPos() const { return lastPos_; }
    Engine::Rigidbody* body() const { return body_.Get(); }
    // The split copies this load still moves.
    std::vector<HeavyProjectile*> ControlledProjectiles() const;
    HeavyProjectile* Parent() const { return parent_.Get(); }

    int32_t count = 1;
    float range = 0.05f;
    float angle = 0.05f;
    float separationTime = 0.4f;
    float sphereCastRadius = 0.5f;
    // Mesh spin, degrees per path second.
    float rotationSpeed = 0.0f;
    bool randomRot = false;
    bool offKinematicOnHit = true;
    float timeOutDelay = 10.0f;
    // The template asset the split copies are made from; empty: the pool's template of this load.
    std::string copyTemplate;

    // Data: the fields above (body, mesh and trail are found on the object).
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void SeparateProjectile();
    HeavyProjectile* MakeCopy();
    // Hands the body to physics at `velocity`, spinning, with continuous dynamic detection.
    void Release(const Engine::Vector3& velocity);
    void Contact(const Engine::Vector3& point, Engine::GameObject& other);

    Engine::DiContainer* instantiator_ = nullptr;
    Engine::Ref<Engine::Rigidbody> body_;
    Engine::Ref<Engine::Transform> meshTransform_;
    Engine::Ref<Engine::Component> trailComponent_;
    IProjectileTrail* trail_ = nullptr;
    std::vector<Engine::Ref<HeavyProjectile>> controlledProjectiles_;
    // A copy's parent, held weakly: a copy whose parent is gone falls on its own.
    Engine::Ref<HeavyProjectile> parent_;
    bool hasParent_ = false;
    // The copies' hand-over on this load's hit.
    Engine::ConnectionSet copyHits_;
    bool separate_ = false;
    bool dropped_ = false;
    bool timeoutStarted_ = false;
    float timeoutLeft_ = 0.0f;
    bool hitted_ = false;
    Engine::Vector3 lastPos_;
    Engine::Vector3 lastVelocity_;
    ProjectilePath path_;
    std::array<Engine::RaycastHit, 3> targetsHits_{};
    float pathTime_ = 0.0f;
};

}  // namespace Bowfolk
