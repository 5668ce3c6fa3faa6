#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/damage_info.h"
#include "battle/units/i_barrage_targetable.h"
#include "battle/units/i_damagable.h"
#include "battle/units/unit_type.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class Animator;
class AnimatorController;
class CapsuleCollider;
class Collider;
class Material;
class MeshRenderer;
class Renderer;
class Rigidbody;
}  // namespace Engine
namespace Thornvale::Coreward::UI::Health {
class HealthBar;
}
namespace Bowfolk {
class SoundData;
}

namespace Bowfolk {

class DestructionBody;
class RagdollContoller;
class Skeleton;
class UnitSettings;

// The base of every fighting figure: its team, kind, health and projectile cap; it takes hits,
// offers itself as a volley target, dies into a ragdoll (or vanishes when frozen or cut apart),
// grows its health with the gear level and reports its fighting power. Nothing runs per frame:
// status counters move once per turn through FreezeTick.
class Unit : public Engine::Component, public IDamagable, public IBarrageTargetable {
    BOWFOLK_COMPONENT(Unit)

public:
    Unit();
    ~Unit() override;

    // --- IDamagable
    Engine::Event<const DamageReserved&>& OnDamageReserved() override { return onDamageReserved_; }
    float Health() const override { return health_; }
    // A dead unit ignores the hit; a NaN or negative damage counts as 0. A killing hit raises
    // OnDead before OnDamageReserved.
    void Damage(const DamageInfo& info) override;

    // --- IBarrageTargetable
    float Height() const override;
    float HitChance() const override;
    int32_t Team() const override { return team_; }
    int32_t Priority() const override { return 1; }
    int32_t MaxProjectiles() const override { return maxProjectiles_; }
    int32_t DeathDoorProjectilesCount() const override;
    Engine::Bounds TargetableBounds() const override { return {}; }

    // --- own
    virtual int32_t FreezeMoves() const { return freezeMoves_; }
    virtual void SetFreezeMoves(int32_t moves) { freezeMoves_ = moves; }
    // Called once by the owner that creates the unit.
    virtual void Setup(int32_t team, UnitType type);
    virtual void EnableCollider(bool enable);
    virtual void PlaySpawnAnimation();
    // Health = MaxHealth = health x (1 + healthPerLevel x level) x (1 + HpBoostPercent / 100).
    virtual void ScaleByLevel(int level);
    // Current health x powerModifier: a hurt unit is weaker.
    virtual float GetPower() const;
    virtual void SetupForTurn(bool isOurTurn);

    // --- status effects (the caller owns the duration: FreezeMoves for a freeze, its own timer
    // for a shock; each effect records how to undo itself in OnUnfreeze / OnEndElectric)
    // Stops the unit and dresses it in ice: the body turns kinematic, the animator stops, the skin
    // and every slot of the extra meshes show `freezeMaterial`. Thawing puts each slot's material
    // back and shows `unfreezeParticle` (a template asset name; none when empty). Set FreezeMoves first.
    virtual void SetFreeze(const std::shared_ptr<Engine::Material>& freezeMaterial,
                           const std::string& unfreezeParticle);
    // Shows the unit's skeleton through a shocked body: the skeleton (settings.skeletonMesh) is
    // made as the unit's child and returned, or null when the settings name none that loads. Every
    // shocked material carries `stencilGroup` in "_StencilRef". The caller destroys the skeleton's
    // object when the shock ends, then calls EndElectric.
    virtual Skeleton* SetElectric(std::shared_ptr<const Engine::AnimatorController> controller,
                                  const std::shared_ptr<Engine::Material>& electricMaterial,
                                  int32_t stencilGroup);
    // Splits the unit into its top and back bodies (settings.separateTop / separateBack), pushed
    // within `maxForce`, shows `particle` (a template asset name; none when empty) 2.5 above it,
    // and kills it. Nothing on an electric unit.
    void Dismemberment(const Engine::Vector3& maxForce, const std::string& particle);
    // The unit's render queue: 2000 minus its world z truncated toward zero, so a larger z draws
    // earlier.
    int32_t Queue() const;
    // The clip name of the state layer 0 plays (the last of the controller's clips that matches);
    // empty when none does or the animator has no controller.
    static std::string CurrentAnimationName(const Engine::Animator& animator);
    bool IsDismembered() const { return dismemberment_; }
    static constexpr float kDismembermentDamage = 100000000.0f;
    static constexpr float kDismembermentParticleHeight = 2.5f;
    static constexpr float kElectricEndYaw = -90.0f;

    // One turn passes: a frozen unit counts down and thaws when the last turn ends.
    void FreezeTick();
    void Unfreeze();
    void EndElectric();
    // For subclasses that replace Damage.
    void OnDeadInvoke() { onDead_.Invoke(); }
    void OnDamageInvoke(const DamageReserved& reserved) { onDamageReserved_.Invoke(reserved); }
    // Actions run (in order, then forgotten) when the unit thaws or the shock ends.
    void AddOnUnfreeze(std::function<void()> action) { onUnfreeze_.push_back(std::move(action)); }
    void AddOnEndElectric(std::function<void()> action) { onEndElectric_.push_back(std::move(action)); }

    // The skin material: through the ragdoll controller when there is one, else on the body mesh.
    void SetMaterial(const std::shared_ptr<Engine::Material>& material);
    static void SetMaterials(Engine::Renderer* renderer,
                             std::vector<std::shared_ptr<Engine::Material>>& target,
                             const std::vector<std::shared_ptr<Engine::Material>>& saved);
    // Every plain mesh on the unit's descendants, depth first (not the unit's own object).
    void FindMeshRenders();
    void SetUpMaxProjectiles(int32_t count) { maxProjectiles_ = count; }
    Engine::Vector3 GetPosition() const;
    // Faces along (direction.x, 0, direction.z); a flat or non-finite direction changes nothing.
    void LookDirection(const Engine::Vector3& direction);

    Engine::Event<>& OnDead() { return onDead_; }
    bool IsDead() const { return dead_; }
    bool IsElectric() const { return electric_; }
    bool IsFrozen() const { return freezeMoves_ >= 1; }
    const std::shared_ptr<const UnitSettings>& Settings() const { return settings_; }
    void SetSettings(std::shared_ptr<const UnitSettings> settings) { settings_ = std::move(settings); }
    UnitType Type() const { return type_; }
    float MaxHealth() const { return maxHealth_; }
    void SetHealth(float health) { health_ = health; }
    void SetMaxHealth(float maxHealth) { maxHealth_ = maxHealth; }
    int32_t HpBoostPercent = 0;
    int32_t DamageBoostPercent = 0;
    bool IsAttacked = false;
    Engine::GameObject* SpawnVFX() const { return spawnVFX_.Get(); }
    Engine::CapsuleCollider* capsule() const { return capsuleCollider_.Get(); }
    Engine::Rigidbody* body() const { return body_.Get(); }
    Engine::Animator* animator() const { return animator_.Get(); }
    Engine::MeshRenderer* meshRenderer() const { return meshRenderer_.Get(); }
    RagdollContoller* ragdollController() const { return ragdollController_.Get(); }
    Thornvale::Coreward::UI::Health::HealthBar* healthBar() const { return healthBar_.Get(); }
    Engine::Transform* currentHand() const { return currentHand_.Get(); }
    Engine::Transform* rightHand() const { return rightHand_.Get(); }
    Engine::Transform* leftHand() const { return leftHand_.Get(); }
    const std::vector<Engine::Ref<Engine::MeshRenderer>>& meshRenderers() const { return meshRenderers_; }
    // Set by the dismemberment just before it kills the unit.
    void SetDismemberment(bool value) { dismemberment_ = value; }

    void Visit(Engine::FieldVisitor& v) override;

    // --- breakable footing
    // Remembers the breakable structure the unit stands on and wakes the unit's body whenever one
    // of its pieces breaks, so the unit can fall. The subscription ends with the unit's death or
    // destruction; a later call replaces it.
    void SubscribeToDestructionBody(DestructionBody* body);
    DestructionBody* destructionBody() const;

protected:
    void OnDestroy() override;
    // Plays a sound through the scene's sound manager; nothing without one.
    void PlaySound(const std::shared_ptr<::Bowfolk::SoundData>& sound, const Engine::Vector3& position);
    void SetAnimatorTrigger(const char* name);
    // For subclasses with their own death: the unit counts as dead from here on.
    void MarkDead() { dead_ = true; }

    Engine::Ref<Engine::Transform> currentHand_;
    Engine::Ref<Engine::Rigidbody> body_;
    Engine::Ref<Engine::CapsuleCollider> capsuleCollider_;
    Engine::Ref<Engine::Collider> collider_;
    Engine::Ref<Engine::Animator> animator_;
    int32_t team_ = 0;

private:
    void Die(const DamageInfo& hit);
    Engine::Routine RagdollBlend(DamageInfo hit);

    std::shared_ptr<const UnitSettings> settings_;
    Engine::Ref<Engine::MeshRenderer> meshRenderer_;
    std::vector<Engine::Ref<Engine::MeshRenderer>> meshRenderers_;
    Engine::Ref<Engine::Transform> rightHand_;
    Engine::Ref<Engine::Transform> leftHand_;
    Engine::Ref<Engine::GameObject> spawnVFX_;
    Engine::Ref<RagdollContoller> ragdollController_;
    Engine::Ref<Thornvale::Coreward::UI::Health::HealthBar> healthBar_;
    int32_t maxProjectiles_ = 100;
    bool dead_ = false;
    UnitType type_ = UnitType::Default;
    float health_ = 10.0f;
    float maxHealth_ = 10.0f;
    int32_t freezeMoves_ = 0;
    std::vector<std::function<void()>> onUnfreeze_;
    std::vector<std::function<void()>> onEndElectric_;
    bool electric_ = false;
    bool bodyKinematicBeforeElectric_ = false;
    bool dismemberment_ = false;
    Engine::Tween appearanceTween_;
    Engine::Event<> onDead_;
    Engine::Event<const DamageReserved&> onDamageReserved_;
    // Breakable footing.
    Engine::Ref<DestructionBody> destructionBody_;
    Engine::Connection destructionBodyConnection_;
};

}  // namespace Bowfolk
