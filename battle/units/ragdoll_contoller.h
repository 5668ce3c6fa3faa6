#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/units/damage_info.h"
#include "battle/units/rigidbody_component_data.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"

namespace Engine {
class Animator;
class Collider;
class Material;
class MeshRenderer;
class Rigidbody;
}  // namespace Engine

namespace Bowfolk {

// Swaps a figure's animated body for a physics ragdoll when it dies, pushes the ragdoll with the
// killing hit, fades its skin to grey and hides it later; also lets projectiles hit a dying
// figure's limbs and maps animated bones to ragdoll bones. In the single-body layout the figure's
// own limbs carry the bodies; with switchToOtherGo a separate ragdoll body takes the origin's pose
// and is shown instead.
class RagdollContoller final : public Engine::Component {
    BOWFOLK_COMPONENT(RagdollContoller)

public:
    // Limbs dynamic, animator off and `Enabled` raised; or back to kinematic, animated limbs.
    void EnableRagdoll(bool enabled);
    // Limb colliders on or off, so projectiles can stick into a dying figure; a switched-on
    // ragdoll keeps its colliders.
    void EnableColliders(bool enable);
    // Spins and pushes every limb with the hit; a non-finite force or point counts as zero.
    void Push(Engine::Transform* part, const DamageInfo& hit);
    // Hides the ragdoll for good.
    void Remove();
    // Colour tweens of the skin's main and shadow colours, run together over `duration`.
    Engine::Sequence FadeSkinMaterial(const Engine::Color& main, const Engine::Color& shadow, float duration);
    void SetSkinMaterial(const std::shared_ptr<Engine::Material>& material);
    // The bone of the same name in the origin or ragdoll body; the bone itself in the single-body
    // layout or when no bone has its name.
    Engine::Transform* GetOriginBone(Engine::Transform* bone);
    Engine::Transform* GetRagdollBone(Engine::Transform* bone);

    Engine::Event<>& Enabled() { return enabled_; }
    bool Removed() const { return removed_; }
    // The limbs are dynamic: EnableRagdoll(true) was the last switch.
    bool ragdollOn() const { return ragdollOn_; }
    bool switchToOtherGo() const { return switchToOtherGo_; }
    bool ragdollDirty() const { return ragdollDirty_; }
    bool ragdollPosePrepared() const { return ragdollPosePrepared_; }
    // The limb bodies and colliders still alive (vanished ones are dropped at the next switch).
    std::vector<Engine::Rigidbody*> rigidbodies() const;
    std::vector<Engine::Collider*> colliders() const;
    Engine::MeshRenderer* originSkin() const { return originSkin_.Get(); }
    Engine::MeshRenderer* ragdollSkin() const { return ragdollSkin_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

    // The colours a dead unit fades to.
    static constexpr Engine::Color kDeadMain{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr Engine::Color kDeadShadow{0.5f, 0.5f, 0.7f, 1.0f};

protected:
    void Awake() override;

private:
    void CollectComponents();
    // The limbs never touch the figure's own colliders: switched on while it still stands (a volley
    // lets arrows stick in its targets' limbs) they would shove its body off its slot. Nor do they
    // touch the living figures of its layer: a corpse would push a neighbour off the castle.
    void KeepOffLivingFigures();
    void DropVanished();
    void CopyOriginPose();
    void EnsureBones();
    static void BuildBones(Engine::Transform& root,
                           std::map<std::string, Engine::Ref<Engine::Transform>>& bones);
    void JoinSkinFade(Engine::Sequence& sequence, Engine::MeshRenderer* skin, const Engine::Color& main,
                      const Engine::Color& shadow, float duration);

    bool switchToOtherGo_ = false;
    Engine::Ref<Engine::GameObject> originBody_;
    Engine::Ref<Engine::GameObject> ragdollBody_;
    Engine::Ref<Engine::MeshRenderer> originSkin_;
    Engine::Ref<Engine::MeshRenderer> ragdollSkin_;
    Engine::Event<> enabled_;
    bool removed_ = false;
    std::vector<Engine::Ref<Engine::Rigidbody>> rigidbodies_;
    std::vector<Engine::Ref<Engine::Collider>> colliders_;
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, RigidbodyComponentData>> attachmentsRbData_;
    Engine::Ref<Engine::Animator> animator_;
    std::map<std::string, Engine::Ref<Engine::Transform>> originBones_;
    std::map<std::string, Engine::Ref<Engine::Transform>> ragdollBones_;
    bool bonesBuilt_ = false;
    bool ragdollOn_ = false;
    bool ragdollDirty_ = false;
    bool ragdollPosePrepared_ = false;
};

}  // namespace Bowfolk
