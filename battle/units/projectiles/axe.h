#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "battle/units/projectiles/arrow_interactions.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/projectiles/stuck_attachment.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"
#include "engine/tween/tween.h"

namespace Engine {
class MeshRenderer;
class PhysicsMaterial;
}  // namespace Engine

namespace Bowfolk {

class IProjectileTrail;
class RagdollContoller;

// A thrown axe: it spins through the air on its path, looks ahead with a ray, hurts what it meets
// and then, by the surface's material, sinks in, sinks in and follows what it hit, tumbles off as a
// body of its own, or vanishes. A stuck axe rides along with its wall, shield or ragdoll bone (moving
// over to the physics bone when the body goes limp) and goes when that thing goes.
class Axe : public Projectile {
    BOWFOLK_COMPONENT(Axe)

public:
    // The flight step never covers more than this many units per path second.
    static constexpr float kMaxStepSpeed = 55.0f;

    int32_t Team() const override { return team_; }
    // Team 0 wears the player's material and team 1 the enemy's, each when the settings have one.
    void SetTeam(int32_t team) override;
    bool OnReturnToPool() override;
    void OnGetFromPool(const Engine::Vector3& position, const Engine::Quaternion& rotation) override;
    void MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) override;

    float ArrowLenght() const;
    const Engine::Vector3& TargetPosition() const { return targetPosition_; }

    // Sticks the axe after a strike on `hit`, found stepping `diff` from `lastPosition`: into a
    // defence in the way, else a ragdoll bone in the way, else the struck thing itself.
    void Pierce(const Engine::Vector3& lastPosition, const Engine::Vector3& diff,
                const Engine::RaycastHit& hit, float randomSink, bool attach);
    // Stops the spin, shows the stuck model and starts following `target`.
    void Attach(Engine::Transform& target);
    // The same on an animated bone of `ragdoll`, moving to its physics twin once the ragdoll is on.
    void Attach(Engine::Transform& target, RagdollContoller& ragdoll);
    // Stops the spin and swaps the flying model for the stuck one, at a random tilt.
    void PrepareToStick();

    IProjectileTrail* trail() const;
    Engine::MeshRenderer* meshRenderer() const { return meshRenderer_.Get(); }
    Engine::GameObject* axeModel() const { return axeModel_.Get(); }
    Engine::GameObject* preparingAxe() const { return preparingAxe_.Get(); }
    Engine::GameObject* attachedAxe() const { return attachedAxe_.Get(); }
    Engine::GameObject* hitGroundAxe() const { return hitGroundAxe_.Get(); }
    // The four models, for an axe made in code: spinning, in hand, stuck in an object, in a surface.
    void SetModels(Engine::GameObject* spinning, Engine::GameObject* inHand, Engine::GameObject* stuck,
                   Engine::GameObject* inSurface);
    float rotationSpeed() const { return rotationSpeed_; }
    void SetRotationSpeed(float turnsPerSecond) { rotationSpeed_ = turnsPerSecond; }
    float randomAngleRange() const { return randomAngleRange_; }
    float pathTime() const { return pathTime_; }
    bool spinning() const { return rotationTween_.IsActive(); }
    Engine::Transform* attachedTransform() const { return stuck_.holder(); }
    bool attachedToRagdoll() const { return stuck_.toRagdoll(); }
    RagdollContoller* attachedRagdoll() const { return stuck_.ragdoll(); }
    // Still hearing its ragdoll's switch to physics.
    bool listensToRagdoll() const { return stuck_.listensToRagdoll(); }
    // What a strike on a collider with this material does (Pierce for none or no rule).
    ArrowInteractions InteractionFor(const Engine::PhysicsMaterial* material) const;

    // Data: the base's fields, then meshRenderer, axeModel, rotationSpeed, preparingAxe, attachedAxe,
    // hitGroundAxe (objects of the template), randomAngleRange.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindParts();
    void EnsureInteractions() const;
    void StartSpin();
    void StopSpin(bool complete);
    void OnStrike(const Engine::RaycastHit& hit, const Engine::Vector3& prev, const Engine::Vector3& step);
    // Tilts a stuck model about its own z by a random angle within the range.
    void Tilt(Engine::GameObject* model, const Engine::Quaternion& rest);
    void Follow();

    Engine::Ref<Engine::Component> trailComponent_;
    IProjectileTrail* trail_ = nullptr;
    Engine::Ref<Engine::MeshRenderer> meshRenderer_;
    Engine::Ref<Engine::GameObject> axeModel_;
    float rotationSpeed_ = 2.0f;
    Engine::Ref<Engine::GameObject> preparingAxe_;
    Engine::Ref<Engine::GameObject> attachedAxe_;
    Engine::Ref<Engine::GameObject> hitGroundAxe_;
    float randomAngleRange_ = 20.0f;
    float pathTime_ = 0.0f;
    std::array<Engine::RaycastHit, 3> ragdollHits_{};
    std::array<Engine::RaycastHit, 3> defenceHits_{};
    std::array<Engine::RaycastHit, 3> targetsHits_{};
    Engine::Vector3 targetPosition_;
    int32_t team_ = 0;
    Engine::Tween rotationTween_;
    Engine::Quaternion axeModelRest_ = Engine::Quaternion::identity();
    Engine::Quaternion attachedAxeRest_ = Engine::Quaternion::identity();
    Engine::Quaternion hitGroundAxeRest_ = Engine::Quaternion::identity();
    mutable std::map<const Engine::PhysicsMaterial*, ArrowInteractions> interactionsDict_;
    // Keeps the rules' materials alive, so their addresses stay unique.
    mutable std::vector<std::shared_ptr<Engine::PhysicsMaterial>> interactionMaterials_;
    mutable const ArrowSettings* interactionsFor_ = nullptr;
    StuckAttachment stuck_;
    bool partsFound_ = false;
    bool readFromData_ = false;
};

}  // namespace Bowfolk
