#pragma once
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

// A single block of a castle wall. Arrows and blasts can hurt it; once its structure lets it go it
// leaves as debris (a falling body, a thrown arc or a quick shrink) and comes back to where it
// was built when the castle is reset.
class DestructionPiece final : public Engine::Component, public IDamagable {
    BOWFOLK_COMPONENT(DestructionPiece)

public:
    static constexpr float kFullHealth = 5.0f;

    // The authored fields: its collider, its node in the structure's graph, whether it anchors.
    void Visit(Engine::FieldVisitor& v) override;

    // Anchors shrug damage off; any other piece whose health runs out asks its structure to drop it.
    Engine::Event<const DamageReserved&>& OnDamageReserved() override { return onDamageReserved_; }
    float Health() const override { return health_; }
    void SetHealth(float value) { health_ = value; }
    void Damage(const DamageInfo& info) override;

    // Drops as a rigid body of `mass` under the structure's debris parent, shrinking away after
    // `fadeOut` seconds. False, doing nothing, for an anchor or a piece already gone.
    bool Break(float fadeOut);
    // Thrown along a tweened parabola (no physics) under `debrisParent`, landing below the ground
    // at the settings' fall depth. When the settings give no usable flight the piece shrinks
    // away instead. False for an anchor or a piece already gone.
    bool BreakFake(Engine::Transform* debrisParent, const Engine::Vector3& explosionPos, float force,
                   const ExplosionBricksSettings& settings);
    // Cancels any pending fade and shrinks the piece to nothing over `duration` seconds.
    void HideQuick(float duration);
    // Puts the piece back where it was built, at full health and owned by no structure.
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
    // A tween ending that switches the piece object off.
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
    Engine::Ref<Engine::Transform> originalParent_;
    Engine::Vector3 originalLocalPosition_;
    Engine::Quaternion originalLocalRotation_;
    Engine::Vector3 originalLocalScale_{1.0f, 1.0f, 1.0f};
    int originalLayer_ = 0;
    Engine::Tween fadeTween_;
    // The thrown flight and its spin; a reset stops them with the fade so the piece stays put.
    Engine::Tween arcTween_;
    Engine::Tween spinTween_;
    Engine::Event<const DamageReserved&> onDamageReserved_;
};

}  // namespace Bowfolk
