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

// One brick of a castle wall. It can be shot like anything damageable; when its wall gives it up
// it becomes rubble (tumbling under physics, tossed on a scripted curve, or simply shrunk away),
// and a castle reset rebuilds it exactly where the level put it.
class DestructionPiece final : public Engine::Component, public IDamagable {
    BOWFOLK_COMPONENT(DestructionPiece)

public:
    static constexpr float kFullHealth = 5.0f;

    // Stored with the castle: the brick's collider, its node number and whether it holds the wall up.
    void Visit(Engine::FieldVisitor& v) override;

    // Foundation bricks ignore hits; another brick at zero health or below asks its wall to let it go.
    Engine::Event<const DamageReserved&>& OnDamageReserved() override { return onDamageReserved_; }
    float Health() const override { return health_; }
    void SetHealth(float value) { health_ = value; }
    void Damage(const DamageInfo& info) override;

    // Turns the brick into a physics body weighing `mass`, parked under the wall's rubble node, and
    // shrinks it out of sight once `fadeOut` seconds have passed. Refused (false) for foundation
    // bricks and bricks that are already rubble.
    bool Break(float fadeOut);
    // Tosses the brick on a scripted curve (no physics) under `debrisParent`; it comes down under
    // the ground at the settings' depth. Settings that allow no such curve make it shrink away
    // instead. Refused (false) like Break.
    bool BreakFake(Engine::Transform* debrisParent, const Engine::Vector3& explosionPos, float force,
                   const ExplosionBricksSettings& settings);
    // Drops whatever disappearance was scheduled and shrinks the brick away within `duration` s.
    void HideQuick(float duration);
    // Rebuilds the brick where the level placed it, unhurt, until a wall claims it again.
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
    // Scales the brick to nothing, then switches its object off.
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
    // The toss and its tumble; a reset stops them with the fade so the rebuilt brick stays put.
    Engine::Tween arcTween_;
    Engine::Tween spinTween_;
    Engine::Event<const DamageReserved&> onDamageReserved_;
};

}  // namespace Bowfolk
