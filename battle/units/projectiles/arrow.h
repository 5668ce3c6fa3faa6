#pragma once
#include <array>

#include "battle/units/projectiles/stuck_attachment.h"
#include "battle/units/projectiles/thrown_projectile.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
#include "engine/routines/routine.h"

namespace Bowfolk {

class RagdollContoller;
class Unit;

// The projectile of archer units, shadow shooters and several abilities. Each volley step it
// moves along its path and looks ahead with a ray; on a strike it hurts every damageable part of
// what it hit, reports the hit, and then by the surface's material sinks in, bounces off, sinks in
// and sticks, or vanishes. A stuck arrow follows what it sticks in, also across the switch from an
// animated body to its ragdoll, and wiggles briefly after the impact.
class Arrow : public ThrownProjectile {
    BOWFOLK_COMPONENT(Arrow)

public:
    void SetDoubledMaterial();
    bool OnReturnToPool() override;
    void MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) override;

    Unit* GuaranteedTarget() const;
    void SetGuaranteedTarget(Unit* unit);

    Engine::Transform* attachedTransform() const { return stuck_.holder(); }
    bool attachedToRagdoll() const { return stuck_.toRagdoll(); }
    RagdollContoller* attachedRagdoll() const;
    const Engine::Quaternion& wiggleRotation() const { return wiggleRotation_; }
    // Still listening for the death of the damageable it stuck in.
    bool listensForDeath() const { return static_cast<bool>(damageReserved_); }

protected:
    void Awake() override;
    void OnReissued() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // What the pierce routine and the re-stick need of one strike.
    struct Strike {
        Engine::Vector3 prev;
        Engine::Vector3 step;
        Engine::Vector3 point;
        float sink = 0.0f;
        Engine::Ref<Engine::Transform> transform;
    };

    void OnStrike(const Engine::RaycastHit& hit, const Engine::Vector3& prev, const Engine::Vector3& step);
    void Pierce(const Strike& strike, float cone, bool stick);
    Engine::Routine PierceRoutine(Strike strike, bool stick);
    Engine::Routine WiggleRoutine(float cone);
    bool TryStick(const Strike& strike);
    void DropAttachment();
    void Follow();

    std::array<Engine::RaycastHit, 3> ragdollHits_{};
    std::array<Engine::RaycastHit, 3> defenceHits_{};
    Engine::Vector3 childOriginalLocalPosition_;
    Engine::Ref<Unit> guaranteedTarget_;
    Engine::Quaternion wiggleRotation_ = Engine::Quaternion::identity();
    StuckAttachment stuck_;
    Engine::Connection damageReserved_;
};

}  // namespace Bowfolk
