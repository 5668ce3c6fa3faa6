#pragma once
#include <array>

#include "battle/units/projectiles/spinning_projectile.h"
#include "battle/units/projectiles/stuck_attachment.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace Bowfolk {

class RagdollContoller;

// A thrown axe: it spins through the air on its path, looks ahead with a ray, hurts what it meets
// and then, by the surface's material, sinks in, sinks in and follows what it hit, tumbles off as a
// body of its own, or vanishes. A stuck axe rides along with its wall, shield or ragdoll bone (moving
// over to the physics bone when the body goes limp) and goes when that thing goes.
class Axe : public SpinningProjectile {
    BOWFOLK_COMPONENT(Axe)

public:
    Axe() : SpinningProjectile({"axeModel", "preparingAxe", "attachedAxe", "hitGroundAxe"}) {}

    bool OnReturnToPool() override;
    void MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) override;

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

    Engine::GameObject* axeModel() const { return flyingModel(); }
    Engine::GameObject* preparingAxe() const { return inHandModel(); }
    Engine::GameObject* attachedAxe() const { return stuckModel(); }
    Engine::GameObject* hitGroundAxe() const { return inSurfaceModel(); }
    float randomAngleRange() const { return randomAngleRange_; }
    Engine::Transform* attachedTransform() const { return stuck_.holder(); }
    bool attachedToRagdoll() const { return stuck_.toRagdoll(); }
    RagdollContoller* attachedRagdoll() const { return stuck_.ragdoll(); }
    // Still hearing its ragdoll's switch to physics.
    bool listensToRagdoll() const { return stuck_.listensToRagdoll(); }

    // Data: the spinning projectile's fields (axeModel, rotationSpeed, preparingAxe, attachedAxe,
    // hitGroundAxe), then randomAngleRange.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FindParts() override;

private:
    void OnStrike(const Engine::RaycastHit& hit, const Engine::Vector3& prev, const Engine::Vector3& step);
    // Tilts a stuck model about its own z by a random angle within the range.
    void Tilt(Engine::GameObject* model, const Engine::Quaternion& rest);
    void Follow();

    float randomAngleRange_ = 20.0f;
    std::array<Engine::RaycastHit, 3> ragdollHits_{};
    std::array<Engine::RaycastHit, 3> defenceHits_{};
    Engine::Quaternion attachedAxeRest_ = Engine::Quaternion::identity();
    Engine::Quaternion hitGroundAxeRest_ = Engine::Quaternion::identity();
    StuckAttachment stuck_;
};

}  // namespace Bowfolk
