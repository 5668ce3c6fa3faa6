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

// One brick, plank or block of a breakable structure. It can be hit like any damageable thing;
// when its structure takes it out it becomes debris (a falling body that fades, a scripted arc
// or a quick shrink), and a reset puts it back where it was built.
class DestructionPiece final : public Engine::Component, public IDamagable {
    BOWFOLK_COMPONENT(DestructionPiece)

public:
    static constexpr float kFullHealth = 5.0f;

    // Stored with the structure: collider, graphIndex, isKinematic.
    void Visit(Engine::FieldVisitor& v) override;

    // IDamagable. A kinematic piece ignores damage; at 0 or less its structure takes it out.
    Engine::Event<const DamageReserved&>& OnDamageReserved() override { return onDamageReserved_; }
    float Health() const override { return health_; }
    void SetHealth(float value) { health_ = value; }
    void Damage(const DamageInfo& info) override;

    // Falls as a body of `mass` under the owner's debris parent and shrinks away after `fadeOut`
    // seconds. False (and nothing done) when already broken or kinematic.
    bool Break(float fadeOut);
    // Flies a scripted arc under `debrisParent` down to −FallDepth, without physics. Settings that
    // cannot make an arc (no height, a start at or below the fall depth, no speed) shrink the
    // piece away instead. False when already broken or kinematic.
    bool BreakFake(Engine::Transform* debrisParent, const Engine::Vector3& explosionPos, float force,
                   const ExplosionBricksSettings& settings);
    // Replaces a pending fade with a shrink to nothing over `duration` seconds.
    void HideQuick(float duration);
    // Back to the built pose, whole and unowned.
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
    // The fake arc's flight and spin; stopped with the fade on reset so a reset piece stays put.
    Engine::Tween arcTween_;
    Engine::Tween spinTween_;
    Engine::Event<const DamageReserved&> onDamageReserved_;
};

}  // namespace Bowfolk
