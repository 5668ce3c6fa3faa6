#pragma once
#include <vector>

#include "battle/units/i_damagable.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Bowfolk {

class DestructionBody;
class ExplosionBricksSettings;

// A single block of a castle. Arrows and blasts wear it down; once its castle lets go of it, it
// ends as rubble in one of three ways (a real physics body, a canned throw, or a shrink), and
// rebuilding the castle puts the block back untouched.
class DestructionPiece final : public Engine::Component, public IDamagable {
    BOWFOLK_COMPONENT(DestructionPiece)

public:
    static constexpr float kFullHealth = 5.0f;

    // Saved in the castle template: collider, node number and the foundation flag.
    void Visit(Engine::FieldVisitor& v) override;

    // Foundations take no damage; any other block that runs out of health is handed back to its
    // castle, which decides how it falls.
    Engine::Event<const DamageReserved&>& OnDamageReserved() override { return onDamageReserved_; }
    float Health() const override { return health_; }
    void SetHealth(float value) { health_ = value; }
    void Damage(const DamageInfo& info) override;

    // Gives the block a rigid body of its mass under the castle's rubble node and shrinks it
    // away after `fadeOut` s. False (nothing done) for a foundation or a block already rubble.
    bool Break(float fadeOut);
    // Break in two halves, for a structure that lets go of many blocks at once: `Claim` makes the
    // block rubble at once (it leaves its owner and refuses any other break; false in the same
    // cases as Break), `BecomeDebris` later gives it its body, parent and fade as Break does.
    bool Claim();
    void BecomeDebris(float fadeOut);
    // Claimed, its body still to come.
    bool awaitingBody() const { return awaitingBody_; }
    // A blast's push for a block awaiting its body: it takes it, as an impulse, once it has one.
    void HoldPush(float impulse, const Engine::Vector3& position, float radius);
    void ApplyHeldPushes();
    // Throws the block along a computed hump, without physics, under `debrisParent`, ending below
    // the field by the settings' depth; when the settings make no usable hump it shrinks instead.
    // False in the same cases as Break.
    bool BreakFake(Engine::Transform* debrisParent, const Engine::Vector3& explosionPos, float force,
                   const ExplosionBricksSettings& settings);
    // Replaces any pending vanish with a shrink lasting `duration` s.
    void HideQuick(float duration);
    // Back to the pose, layer and health it was built with, ready for its castle to claim again.
    void ResetPiece();

    int ClusterIndex() const { return clusterIndex_; }
    void SetClusterIndex(int value) { clusterIndex_ = value; }
    int graphIndex() const { return graphIndex_; }
    void SetGraphIndex(int value) { graphIndex_ = value; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value) { isKinematic_ = value; }
    bool broken() const { return broken_; }
    float mass() const { return mass_; }
    void SetMass(float value) { mass_ = value; }
    Engine::Collider* collider() const { return collider_.Get(); }
    void SetCollider(Engine::Collider* collider) { collider_ = collider; }
    Engine::Rigidbody* rigidBody() const { return rigidBody_.Get(); }
    DestructionBody* body() const;
    void SetBody(DestructionBody* body);

protected:
    void Awake() override;

private:
    void CaptureBuiltPose();
    void KillAnimations();
    // Scale to zero, then deactivate.
    Engine::Tween Shrink(float duration, float delay);

    Engine::Ref<Engine::Rigidbody> rigidBody_;
    Engine::Ref<DestructionBody> body_;
    float mass_ = 0.0f;
    Engine::Ref<Engine::Collider> collider_;
    int graphIndex_ = -1;
    bool isKinematic_ = false;
    float health_ = kFullHealth;
    int clusterIndex_ = -1;
    bool broken_ = false;
    bool poseCaptured_ = false;
    bool awaitingBody_ = false;
    Engine::Ref<Engine::Transform> debrisParent_;
    struct HeldPush {
        float impulse;
        Engine::Vector3 position;
        float radius;
    };
    std::vector<HeldPush> heldPushes_;
    Engine::Ref<Engine::Transform> originalParent_;
    Engine::Vector3 originalLocalPosition_;
    Engine::Quaternion originalLocalRotation_;
    Engine::Vector3 originalLocalScale_{1.0f, 1.0f, 1.0f};
    int originalLayer_ = 0;
    Engine::Tween fadeTween_;
    // Running throw and tumble; a reset kills them so the rebuilt block stays where it belongs.
    Engine::Tween arcTween_;
    Engine::Tween spinTween_;
    Engine::Event<const DamageReserved&> onDamageReserved_;
};

}  // namespace Bowfolk
