// The status effects of a unit: freeze, electric shock and dismemberment. Each records how to
// undo itself in the unit's OnUnfreeze / OnEndElectric lists, which Unfreeze and EndElectric run.
#include <cmath>
#include <string>
#include <vector>

#include "battle/units/material_int_property.h"
#include "battle/units/skeleton.h"
#include "battle/units/unit.h"
#include "battle/units/unit_settings.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template_instantiator.h"

namespace Bowfolk {

namespace {

using MaterialList = std::vector<std::shared_ptr<Engine::Material>>;

// A copy of a template asset at a world position with no rotation; null for an empty name (and
// after the instantiator's error line for one that does not load).
Engine::GameObject* SpawnAt(Engine::World& world, const std::string& name, const Engine::Vector3& position) {
    if (name.empty()) return nullptr;
    Engine::InstantiateOptions options;
    options.position = position;
    options.rotation = Engine::Quaternion::identity();
    return world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name, options);
}

// Callers pass the old list's size, so a renderer keeps its slot count: three saved materials
// become three references to one effect material, and an empty list stays empty.
MaterialList Filled(size_t count, const std::shared_ptr<Engine::Material>& material) {
    return MaterialList(count, material);
}

}  // namespace

// A larger z gives a smaller queue number: z 12.7 gives kGeometryQueue - 12, z -3.9 gives
// kGeometryQueue + 3. The fraction is dropped, so units close in z can share a number.
int32_t Unit::Queue() const {
    return Engine::Material::kGeometryQueue - static_cast<int32_t>(std::trunc(transform().position().z));
}

// Compares the playing state with the controller's clip names, so it finds a name only where a
// state is called like a clip; of several matches the last wins. Empty means no controller, no
// layer or no match, and SetElectric then skips Play.
std::string Unit::CurrentAnimationName(const Engine::Animator& animator) {
    const std::shared_ptr<const Engine::AnimatorController>& controller =
        animator.runtimeAnimatorController();
    if (!controller || controller->layers().empty()) return {};
    const Engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    std::string name;
    for (const Engine::AnimationClip& clip : controller->animationClips())
        if (info.IsName(clip.name)) name = clip.name;
    return name;
}

// Each undo entry added here puts back materials only; the kinematic flag and the animator speed
// of zero are not part of them.
void Unit::SetFreeze(const std::shared_ptr<Engine::Material>& freezeMaterial,
                     const std::string& unfreezeParticle) {
    if (Engine::Rigidbody* body = body_.Get()) body->SetIsKinematic(true);
    if (Engine::Animator* animator = animator_.Get()) animator->SetSpeed(0.0f);

    if (Engine::MeshRenderer* skin = meshRenderer_.Get()) {
        // Must be read before the swap below, or the entry would put the freeze material back.
        std::shared_ptr<Engine::Material> remembered = skin->sharedMaterial();
        skin->SetSharedMaterial(freezeMaterial);
        AddOnUnfreeze([this, skinRef = meshRenderer_, remembered, unfreezeParticle] {
            // The renderer may be gone when the entry runs, so it is looked up again. Without it
            // there is no material to restore and no bounds to place the particle at.
            Engine::MeshRenderer* renderer = skinRef.Get();
            if (!renderer) return;
            renderer->SetSharedMaterial(remembered);
            SpawnAt(world(), unfreezeParticle, renderer->bounds().center());
        });
    }

    for (const Engine::Ref<Engine::MeshRenderer>& mesh : meshRenderers_) {
        Engine::MeshRenderer* renderer = mesh.Get();
        if (!renderer) continue;
        MaterialList saved = renderer->sharedMaterials();
        renderer->SetSharedMaterials(Filled(saved.size(), freezeMaterial));
        AddOnUnfreeze([mesh, saved]() mutable {
            MaterialList target = mesh ? mesh->sharedMaterials() : MaterialList{};
            SetMaterials(mesh.Get(), target, saved);
        });
    }
}

// The shock goes on without a skeleton: the result is null when no name is set, the template does
// not load or it carries no Skeleton. The undo entries do not remove the skeleton, which is handed
// to the caller.
Skeleton* Unit::SetElectric(std::shared_ptr<const Engine::AnimatorController> controller,
                            const std::shared_ptr<Engine::Material>& electricMaterial, int32_t stencilGroup) {
    const int32_t queue = Queue();
    electric_ = true;
    Engine::Rigidbody* body = body_.Get();
    // Read before the body is forced kinematic; afterwards it would read true, and ending the
    // shock would leave the body kinematic.
    bodyKinematicBeforeElectric_ = body ? body->isKinematic() : false;
    if (body) body->SetIsKinematic(true);

    Engine::MeshRenderer* skin = meshRenderer_.Get();
    std::shared_ptr<Engine::Material> remembered = skin ? skin->sharedMaterial() : nullptr;

    Skeleton* skeleton = nullptr;
    const std::string& skeletonName = settings_ ? settings_->skeletonMesh : std::string();
    if (!skeletonName.empty()) {
        Engine::InstantiateOptions options;
        options.parent = &transform();
        if (Engine::GameObject* made = world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
                skeletonName, options)) {
            skeleton = made->GetComponentInChildren<Skeleton>(true);
            if (!skeleton)
                Engine::Log::Error("[Unit] Skeleton template '{}' of '{}' carries no Skeleton", skeletonName,
                                   gameObject().name());
        }
    } else {
        Engine::Log::Warning("[Unit] '{}' is shocked but its settings name no skeletonMesh",
                             gameObject().name());
    }

    // Body and skeleton start the same clip at the same moment, so they move in step.
    float t = 0.0f;
    // Without a skeleton or its animator t stays 0 and the body starts its clip from there; no
    // random number is drawn then either.
    if (skeleton) {
        if (Engine::MeshRenderer* bones = skeleton->meshRenderer())
            bones->material().SetRenderQueue(queue + 1);
        if (Engine::Animator* bonesAnimator = skeleton->animator()) {
            const std::vector<Engine::AnimatorClipInfo> clips = bonesAnimator->GetCurrentAnimatorClipInfo(0);
            const float length = !clips.empty() && clips.front().clip ? clips.front().clip->length : 0.0f;
            t = world().random().Range(0.0f, length);
            const std::string state = CurrentAnimationName(*bonesAnimator);
            if (!state.empty()) bonesAnimator->Play(state, 0, t);
        }
    }

    // Pitch, roll and the old heading are overwritten and not kept; the undo entry turns the unit
    // to kElectricEndYaw instead of back.
    const float yaw = settings_ ? settings_->electricUnitAngles : UnitSettings().electricUnitAngles;
    transform().SetRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));

    if (skin) {
        skin->SetSharedMaterial(electricMaterial);
        // Each shocked unit carries its own stencil reference, so it draws from its own copy.
        if (electricMaterial) {
            Engine::Material& own = skin->material();
            own.SetRenderQueue(queue);
            SetMaterialInt(own, kStencilRefProperty, stencilGroup);
        }
    }

    for (const Engine::Ref<Engine::MeshRenderer>& mesh : meshRenderers_) {
        Engine::MeshRenderer* renderer = mesh.Get();
        if (!renderer) continue;
        MaterialList saved = renderer->sharedMaterials();
        AddOnEndElectric([mesh, saved]() mutable {
            MaterialList target = mesh ? mesh->sharedMaterials() : MaterialList{};
            SetMaterials(mesh.Get(), target, saved);
        });
        renderer->SetSharedMaterials(Filled(saved.size(), electricMaterial));
        // A renderer with no slots has no material to adjust. The queue and stencil go only to the
        // material that material() returns, not through the whole list.
        if (electricMaterial && !saved.empty()) {
            Engine::Material& first = renderer->material();
            first.SetRenderQueue(queue);
            SetMaterialInt(first, kStencilRefProperty, stencilGroup);
        }
    }

    Engine::Animator* animator = animator_.Get();
    // Read before the swap for the undo entry. The state name below is asked for after it, so it
    // comes from the new controller's clips.
    std::shared_ptr<const Engine::AnimatorController> previous =
        animator ? animator->runtimeAnimatorController() : nullptr;
    if (animator && controller) {
        animator->SetRuntimeAnimatorController(std::move(controller));
        const std::string state = CurrentAnimationName(*animator);
        if (!state.empty()) animator->Play(state, 0, t);
    }

    // Clearing electric_ lets Dismemberment act again. Body and animator are looked up when the
    // entry runs, since either may be gone by then.
    AddOnEndElectric([this, previous, remembered] {
        electric_ = false;
        if (Engine::Rigidbody* b = body_.Get()) b->SetIsKinematic(bodyKinematicBeforeElectric_);
        transform().SetRotation(Engine::Quaternion::Euler(0.0f, kElectricEndYaw, 0.0f));
        if (Engine::Animator* a = animator_.Get()) {
            if (previous) a->SetRuntimeAnimatorController(previous);
            if (a->isInitialized()) a->SetBool("Mirror", true);
        }
        SetMaterial(remembered);
    });
    return skeleton;
}

// A shocked unit is left whole and takes no damage from this call. Otherwise missing settings or
// part names cost only the pieces: the particle, the dismemberment_ flag and the damage still
// follow.
void Unit::Dismemberment(const Engine::Vector3& maxForce, const std::string& particle) {
    if (electric_) return;
    const Engine::Vector3 position = GetPosition();
    Engine::Random& random = world().random();
    for (const std::string* part :
         {settings_ ? &settings_->separateBack : nullptr, settings_ ? &settings_->separateTop : nullptr}) {
        if (!part || part->empty()) {
            Engine::Log::Warning("[Unit] '{}' is cut apart but its settings name no separate body",
                                 gameObject().name());
            continue;
        }
        Engine::GameObject* piece = SpawnAt(world(), *part, position);
        if (!piece) continue;
        // The two halves fly apart within the hit's maximum force, upward and mostly away.
        const Engine::Vector3 push(random.Range(-maxForce.x, maxForce.x),
                                   random.Range(maxForce.y * 0.5f, maxForce.y),
                                   random.Range(-maxForce.z * 0.5f, maxForce.z));
        // With maxForce (10, 20, 8) the push lies within -10 to 10, 10 to 20 and -4 to 8, drawn
        // once for each half and shared by its non-kinematic bodies. A push that is not finite
        // never reaches physics; the half then gets no impulse.
        if (!std::isfinite(push.x) || !std::isfinite(push.y) || !std::isfinite(push.z)) continue;
        for (Engine::Rigidbody* body : piece->GetComponentsInChildren<Engine::Rigidbody>(true))
            if (!body->isKinematic()) body->AddForce(push, Engine::ForceMode::Impulse);
    }
    SpawnAt(world(), particle, position + Engine::Vector3(0.0f, kDismembermentParticleHeight, 0.0f));
    // Set before Damage, so that whatever Damage sets off already finds the flag raised.
    dismemberment_ = true;
    DamageInfo hit;
    hit.damage = kDismembermentDamage;
    Damage(hit);
}

}  // namespace Bowfolk
