#pragma once
#include <array>
#include <map>
#include <memory>

#include "battle/units/projectiles/arrow_interactions.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/projectiles/stuck_attachment.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
#include "engine/routines/routine.h"

namespace Engine {
class MeshRenderer;
class PhysicsMaterial;
}  // namespace Engine

namespace Bowfolk {

class IProjectileTrail;
class RagdollContoller;
class Unit;

// The projectile of archer units, shadow shooters and several abilities. Each volley step it
// moves along its path and looks ahead with a ray; on a strike it hurts every damageable part of
// what it hit, reports the hit, and then by the surface's material sinks in, bounces off, sinks in
// and sticks, or vanishes. A stuck arrow follows what it sticks in, also across the switch from an
// animated body to its ragdoll, and wiggles briefly after the impact.
class Arrow : public Projectile {
    BOWFOLK_COMPONENT(Arrow)

public:
    // The flight step clamp: an arrow never moves faster than this many units per path second.
    static constexpr float kMaxStepSpeed = 55.0f;

    int32_t Team() const override { return team_; }
    // Team 0 shows the player's material and team 1 the enemy's, each when the settings have one.
    void SetTeam(int32_t team) override;
    void SetDoubledMaterial();
    bool OnReturnToPool() override;
    void OnGetFromPool(const Engine::Vector3& position, const Engine::Quaternion& rotation) override;
    void MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) override;

    float ArrowLenght() const;
    const Engine::Vector3& TargetPosition() const { return targetPosition_; }
    Unit* GuaranteedTarget() const;
    void SetGuaranteedTarget(Unit* unit);

    IProjectileTrail* trail() const;
    Engine::MeshRenderer* meshRenderer() const { return meshRenderer_.Get(); }
    float pathTime() const { return pathTime_; }
    Engine::Transform* attachedTransform() const { return stuck_.holder(); }
    bool attachedToRagdoll() const { return stuck_.toRagdoll(); }
    RagdollContoller* attachedRagdoll() const;
    const Engine::Quaternion& wiggleRotation() const { return wiggleRotation_; }
    // What a strike on a collider with this material does (Pierce for none or no rule).
    ArrowInteractions InteractionFor(const Engine::PhysicsMaterial* material) const;
    // Still listening for the death of the damageable it stuck in.
    bool listensForDeath() const { return static_cast<bool>(damageReserved_); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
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

    void FindParts();
    // The surface rules of the current settings (rebuilt when the settings change).
    void EnsureInteractions() const;
    void OnStrike(const Engine::RaycastHit& hit, const Engine::Vector3& prev, const Engine::Vector3& step);
    void Pierce(const Strike& strike, float cone, bool stick);
    Engine::Routine PierceRoutine(Strike strike, bool stick);
    Engine::Routine WiggleRoutine(float cone);
    bool TryStick(const Strike& strike);
    void DropAttachment();
    void Follow();

    Engine::Ref<Engine::Component> trailComponent_;
    IProjectileTrail* trail_ = nullptr;
    Engine::Ref<Engine::MeshRenderer> meshRenderer_;
    float pathTime_ = 0.0f;
    std::array<Engine::RaycastHit, 3> ragdollHits_{};
    std::array<Engine::RaycastHit, 3> defenceHits_{};
    Engine::Vector3 targetPosition_;
    int32_t team_ = 0;
    std::array<Engine::RaycastHit, 3> targetsHits_{};
    Engine::Vector3 childOriginalLocalPosition_;
    Engine::Ref<Unit> guaranteedTarget_;
    Engine::Quaternion wiggleRotation_ = Engine::Quaternion::identity();
    mutable std::map<const Engine::PhysicsMaterial*, ArrowInteractions> interactionsDict_;
    // Keeps the materials of the rules alive, so their addresses stay unique.
    mutable std::vector<std::shared_ptr<Engine::PhysicsMaterial>> interactionMaterials_;
    mutable const ArrowSettings* interactionsFor_ = nullptr;
    StuckAttachment stuck_;
    Engine::Connection damageReserved_;
    bool partsFound_ = false;
};

}  // namespace Bowfolk
