/*
 * Turns an animated figure into a physics ragdoll and back. Awake gathers limb bodies and
 * colliders, filters their collisions and starts in the animated state. EnableRagdoll then
 * switches limbs, colliders and animator together, while EnableColliders can put the limbs up as
 * hit targets beforehand; Push is meant for limbs that are already dynamic. In the two-body
 * layout, bones are paired by object name, and ragdollPosePrepared_ tells EnableRagdoll whether
 * EnableColliders has already posed the ragdoll. The limb lists hold references that can go empty,
 * so both switches prune them before use.
 */
#include "battle/units/ragdoll_contoller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"

namespace Bowfolk {

namespace {

// One NaN or infinite component is enough to reject the whole vector.
bool IsFinite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Removes references whose object is gone, and also those stored empty from the start, such as the
// collider of a limb that has none.
template <typename T>
void EraseVanished(std::vector<Engine::Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Engine::Ref<T>& r) { return !r; }),
               list.end());
}

// The skin's colour that draws: data materials of the figures' shader carry "_MainColor"; plain
// engine materials draw their "_Color".
std::string_view MainColorProperty(const Engine::Material& material) {
    return material.HasProperty("_MainColor") ? std::string_view("_MainColor") : Engine::Material::kColor;
}

}  // namespace

// The quoted names are the keys handed to the visitor, so they must keep matching the authored
// data.
void RagdollContoller::Visit(Engine::FieldVisitor& v) {
    v.Field("switchToOtherGo", switchToOtherGo_);
    v.Field("originBody", originBody_);
    v.Field("ragdollBody", ragdollBody_);
    v.Field("originSkin", originSkin_);
    v.Field("ragdollSkin", ragdollSkin_);
}

// The order matters: the collision filters and EnableRagdoll work on the lists CollectComponents
// fills, and EnableRagdoll(false) needs animator_ found to switch it on.
void RagdollContoller::Awake() {
    CollectComponents();
    KeepOffLivingFigures();
    animator_ = gameObject().GetComponentInChildren<Engine::Animator>(true);
    EnableRagdoll(false);
    if (switchToOtherGo_) {
        // The hidden ragdoll takes over the origin's materials, so the figure keeps its look when
        // the bodies are swapped.
        if (Engine::MeshRenderer* ragdoll = ragdollSkin_.Get())
            if (Engine::MeshRenderer* origin = originSkin_.Get())
                ragdoll->SetSharedMaterials(origin->sharedMaterials());
        // Pairs the bones while both hierarchies are still as authored, before EnableRagdoll(true)
        // moves attachments from one to the other.
        EnsureBones();
    } else if (!originSkin_) {
        // Gives the fade and the material change a skin to work on when none was assigned.
        originSkin_ = gameObject().GetComponentInChildren<Engine::MeshRenderer>(true);
    }
}

// Limbs come from the ragdoll body in the two-body layout, else from this object. In the two-body
// layout, bodies found elsewhere under the figure are attachments: they lose their physics body
// until the ragdoll is switched on, but their colliders join the list at once. So rigidbodies_ and
// colliders_ are not parallel and must not be indexed together.
void RagdollContoller::CollectComponents() {
    rigidbodies_.clear();
    colliders_.clear();
    Engine::GameObject* root = switchToOtherGo_ ? ragdollBody_.Get() : &gameObject();
    if (root) {
        for (Engine::Rigidbody* body : root->GetComponentsInChildren<Engine::Rigidbody>(true)) {
            // The figure's own body is no limb; listing it would let EnableRagdoll change its
            // kinematic state.
            if (&body->gameObject() == &gameObject()) continue;
            rigidbodies_.emplace_back(body);
            colliders_.emplace_back(body->gameObject().GetComponent<Engine::Collider>());
        }
    }
    if (!switchToOtherGo_) return;
    for (Engine::Rigidbody* body : gameObject().GetComponentsInChildren<Engine::Rigidbody>(true)) {
        if (&body->gameObject() == &gameObject()) continue;
        // The ragdoll body may itself sit under this object, so its limbs can turn up again here
        // and must keep their bodies.
        const bool listed =
            std::any_of(rigidbodies_.begin(), rigidbodies_.end(),
                        [&](const Engine::Ref<Engine::Rigidbody>& r) { return r.Get() == body; });
        if (listed) continue;
        Engine::GameObject& attachment = body->gameObject();
        // The settings have to be read before the next line destroys the body they come from.
        attachmentsRbData_.emplace_back(&attachment, RigidbodyComponentData(*body));
        world().DestroyImmediate(body);
        colliders_.emplace_back(attachment.GetComponent<Engine::Collider>());
    }
}

void RagdollContoller::KeepOffLivingFigures() {
    // Works pair by pair: four limb colliders against three of the figure's own give up to twelve
    // ignored pairs.
    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    std::vector<Engine::Collider*> own = gameObject().GetComponents<Engine::Collider>();
    if (Engine::GameObject* origin = originBody_.Get())
        for (Engine::Collider* c : origin->GetComponentsInChildren<Engine::Collider>(true)) own.push_back(c);
    for (const auto& limb : colliders_) {
        if (!limb) continue;
        // An attachment under the origin body appears in both lists, so a collider can meet itself
        // here and is skipped.
        for (Engine::Collider* body : own)
            if (body != limb.Get()) physics.IgnoreCollision(*limb, *body);
    }
    const int figureLayer = gameObject().layer();
    // A layer outside 0 to 31 has no bit in the mask, and shifting by it would be undefined.
    if (figureLayer < 0 || figureLayer > 31) return;
    // Adds one bit to what the limb already excludes: layer 8 adds 256. Limbs on the figure's own
    // layer are left alone, since excluding it would also stop them from touching each other.
    for (const auto& r : rigidbodies_)
        if (Engine::Rigidbody* limb = r.Get(); limb && limb->gameObject().layer() != figureLayer)
            limb->SetExcludeLayers(limb->excludeLayers() | static_cast<int>(1u << figureLayer));
}

// Afterwards the lists hold live references only, which is why the loops in EnableRagdoll and
// EnableColliders use them without a check.
void RagdollContoller::DropVanished() {
    EraseVanished(rigidbodies_);
    EraseVanished(colliders_);
}

// Builds a new list on each call and skips vanished bodies without pruning, so the raw pointers
// are good for immediate use, not for keeping.
std::vector<Engine::Rigidbody*> RagdollContoller::rigidbodies() const {
    std::vector<Engine::Rigidbody*> out;
    for (const auto& r : rigidbodies_)
        if (Engine::Rigidbody* body = r.Get()) out.push_back(body);
    return out;
}

std::vector<Engine::Collider*> RagdollContoller::colliders() const {
    std::vector<Engine::Collider*> out;
    for (const auto& r : colliders_)
        if (Engine::Collider* collider = r.Get()) out.push_back(collider);
    return out;
}

// Shows the right body, gives attachments their physics back, then flips limbs, colliders and
// animator together. Each call with true raises the event, even if the ragdoll was already on.
void RagdollContoller::EnableRagdoll(bool enabled) {
    DropVanished();
    if (switchToOtherGo_) {
        if (Engine::GameObject* origin = originBody_.Get()) origin->SetActive(!enabled);
        if (Engine::GameObject* ragdoll = ragdollBody_.Get()) ragdoll->SetActive(enabled);
        if (enabled) {
            if (Engine::MeshRenderer* skin = ragdollSkin_.Get()) skin->SetEnabled(true);
            // Attachments go under the ragdoll's skin if there is one, else under the ragdoll
            // body; with neither they keep their parent.
            Engine::Transform* skinRoot = ragdollSkin_
                                              ? &ragdollSkin_->transform()
                                              : (ragdollBody_ ? &ragdollBody_->transform() : nullptr);
            for (auto& [attachment, data] : attachmentsRbData_) {
                Engine::GameObject* object = attachment.Get();
                // An attachment that already has a body was restored by an earlier switch, so a
                // repeated call adds no second one.
                if (!object || object->GetComponent<Engine::Rigidbody>()) continue;
                // Leaves the origin, which was just deactivated and would keep the attachment
                // hidden with it.
                if (skinRoot) object->transform().SetParent(skinRoot, true);
                auto* body = object->AddComponent<Engine::Rigidbody>();
                data.Populate(*body);
                // Joining the list lets the loop below make the body dynamic, whatever kinematic
                // state Populate wrote back.
                rigidbodies_.emplace_back(body);
            }
            // If EnableColliders(true) posed the ragdoll earlier, it falls from that pose and the
            // origin is not copied again.
            if (!ragdollPosePrepared_) CopyOriginPose();
        }
    }
    ragdollOn_ = enabled;
    for (const auto& r : rigidbodies_) r->SetIsKinematic(!enabled);
    for (const auto& c : colliders_) c->SetEnabled(enabled);
    // A running animator would keep writing the bone transforms that physics now has to move.
    if (Engine::Animator* animator = animator_.Get()) animator->SetEnabled(!enabled);
    if (enabled) {
        // Stays set from the first switch-on, so EnableColliders(false) no longer hides a ragdoll
        // that has been used.
        ragdollDirty_ = true;
        ragdollPosePrepared_ = true;
        enabled_.Invoke();
    } else {
        ragdollPosePrepared_ = false;
    }
}

void RagdollContoller::EnableColliders(bool enable) {
    // Dynamic limbs without their colliders would fall through the ground (a volley's end switches
    // its targets' colliders off, the dead among them): a switched-on ragdoll keeps them.
    if (!enable && ragdollOn_) return;
    DropVanished();
    for (const auto& c : colliders_) c->SetEnabled(enable);
    if (!switchToOtherGo_) return;
    if (enable) {
        // The ragdoll is shown and posed now; the flag keeps a later EnableRagdoll(true) from
        // posing it again.
        if (Engine::GameObject* ragdoll = ragdollBody_.Get()) ragdoll->SetActive(true);
        CopyOriginPose();
        ragdollPosePrepared_ = true;
    } else if (!ragdollDirty_) {
        // Only a ragdoll that was never switched on is put away; clearing the flag makes the next
        // use take a fresh pose.
        if (Engine::GameObject* ragdoll = ragdollBody_.Get()) ragdoll->SetActive(false);
        ragdollPosePrepared_ = false;
    }
    // The posed ragdoll stands in, unseen, as the collision shape while the origin still animates.
    if (Engine::MeshRenderer* skin = ragdollSkin_.Get()) skin->SetEnabled(!enable);
}

// Expects dynamic limbs, as kinematic bodies do not answer to an impulse.
void RagdollContoller::Push(Engine::Transform* /*part*/, const DamageInfo& hit) {
    const Engine::Vector3 force = IsFinite(hit.force) ? hit.force : Engine::Vector3::zero();
    const Engine::Vector3 point = IsFinite(hit.point) ? hit.point : Engine::Vector3::zero();
    const Engine::Vector3 f = force.normalized();
    const float strength = force.magnitude();
    // Each limb gets the whole impulse, not a share: a force of magnitude 5 on ten limbs adds up
    // to 50.
    for (const auto& r : rigidbodies_) {
        Engine::Rigidbody* body = r.Get();
        if (!body) continue;
        const Engine::Vector3 toPoint = (point - body->centerOfMass()).normalized();
        // Replaces the limb's spin instead of adding to it. The cross product is zero when the
        // force runs straight through the centre of mass and largest when the hit lies square to
        // it.
        body->SetAngularVelocity(Engine::Vector3::Cross(f, toPoint) * strength);
        body->AddForce(force, Engine::ForceMode::Impulse);
    }
}

// The two-body layout hides both bodies and leaves this object active; the single-body layout
// deactivates the whole object. removed_ is not reset afterwards.
void RagdollContoller::Remove() {
    removed_ = true;
    if (switchToOtherGo_) {
        if (Engine::GameObject* origin = originBody_.Get()) origin->SetActive(false);
        if (Engine::GameObject* ragdoll = ragdollBody_.Get()) ragdoll->SetActive(false);
        return;
    }
    gameObject().SetActive(false);
}

void RagdollContoller::JoinSkinFade(Engine::Sequence& sequence, Engine::MeshRenderer* skin,
                                    const Engine::Color& main, const Engine::Color& shadow, float duration) {
    if (!skin) return;
    // The tween callbacks hold this reference, not the raw pointer, so a skin destroyed during the
    // fade is skipped.
    Engine::Ref<Engine::MeshRenderer> ref(skin);
    // The property name is copied into both callbacks, because they run long after this call has
    // returned.
    auto tweenColor = [&](std::string property, const Engine::Color& end) {
        Engine::Tween t = Engine::Tweens::ToColor(
            world(),
            [ref, property]() -> Engine::Color {
                Engine::MeshRenderer* r = ref.Get();
                return r ? r->material().GetColor(property) : Engine::Color();
            },
            [ref, property](const Engine::Color& c) {
                if (Engine::MeshRenderer* r = ref.Get()) r->material().SetColor(property, c);
            },
            end, duration);
        sequence.Join(t);
    };
    Engine::Material& material = skin->material();
    tweenColor(std::string(MainColorProperty(material)), main);
    tweenColor("_ShadowColor", shadow);
    // Only some materials have the gradient colours; where present, both fade to the main colour
    // so the gradient flattens out.
    if (material.HasProperty("_BottomColor")) tweenColor("_BottomColor", main);
    if (material.HasProperty("_TopColor")) tweenColor("_TopColor", main);
}

// Fades both skins in the two-body layout, so the figure looks the same whichever body is showing.
// Missing skins are passed over, and with none the sequence comes back empty.
Engine::Sequence RagdollContoller::FadeSkinMaterial(const Engine::Color& main, const Engine::Color& shadow,
                                                    float duration) {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    JoinSkinFade(sequence, originSkin_.Get(), main, shadow, duration);
    if (switchToOtherGo_) JoinSkinFade(sequence, ragdollSkin_.Get(), main, shadow, duration);
    sequence.SetLink(gameObject());
    return sequence;
}

void RagdollContoller::SetSkinMaterial(const std::shared_ptr<Engine::Material>& material) {
    if (!material) return;
    if (Engine::MeshRenderer* origin = originSkin_.Get()) origin->SetSharedMaterial(material);
    if (switchToOtherGo_)
        if (Engine::MeshRenderer* ragdoll = ragdollSkin_.Get()) ragdoll->SetSharedMaterial(material);
}

// Names must be unique within a body: a later bone overwrites an earlier one, so of two children
// both called "Tip" the second is kept.
void RagdollContoller::BuildBones(Engine::Transform& root,
                                  std::map<std::string, Engine::Ref<Engine::Transform>>& bones) {
    bones[root.gameObject().name()] = &root;
    for (Engine::Transform* child : root.children()) BuildBones(*child, bones);
}

// Runs once; bones added or renamed later are not picked up.
void RagdollContoller::EnsureBones() {
    if (bonesBuilt_) return;
    bonesBuilt_ = true;
    if (Engine::GameObject* origin = originBody_.Get()) BuildBones(origin->transform(), originBones_);
    if (Engine::GameObject* ragdoll = ragdollBody_.Get()) BuildBones(ragdoll->transform(), ragdollBones_);
}

// Copies world positions and rotations between bones of the same name. Nodes without a partner in
// the origin are not set themselves.
void RagdollContoller::CopyOriginPose() {
    EnsureBones();
    Engine::GameObject* ragdoll = ragdollBody_.Get();
    if (!ragdoll) return;
    ragdoll->VisitHierarchy(true, [&](const Engine::GameObject& node) {
        auto it = originBones_.find(node.name());
        if (it != originBones_.end())
            if (Engine::Transform* bone = it->second.Get())
                node.transform().SetPositionAndRotation(bone->position(), bone->rotation());
        return true;
    });
}

// A partner that has since been destroyed counts as not found, so a bone passed in never yields
// null.
Engine::Transform* RagdollContoller::GetOriginBone(Engine::Transform* bone) {
    if (!switchToOtherGo_ || !bone) return bone;
    EnsureBones();
    auto it = originBones_.find(bone->gameObject().name());
    Engine::Transform* found = it != originBones_.end() ? it->second.Get() : nullptr;
    return found ? found : bone;
}

// Mirror of GetOriginBone, with the same fallbacks.
Engine::Transform* RagdollContoller::GetRagdollBone(Engine::Transform* bone) {
    if (!switchToOtherGo_ || !bone) return bone;
    EnsureBones();
    auto it = ragdollBones_.find(bone->gameObject().name());
    Engine::Transform* found = it != ragdollBones_.end() ? it->second.Get() : nullptr;
    return found ? found : bone;
}

}  // namespace Bowfolk
