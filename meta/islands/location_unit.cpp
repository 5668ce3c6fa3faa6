/*
 * Swaps an enemy figure for a player figure, either with a fall and a knock-over or at once. Both
 * ways build the figure with MakeFigure, place it, turn it with TurnToCamera and still it with
 * FreezeFigure. Replace leaves the knock-over to a callback that runs when the fall ends, while
 * FastReplace finishes within the call and keeps its figure in player_, which RevertReplace needs
 * to undo the swap. Without a container from Inject the world's own instantiator is used, and
 * without a material from Visit the enemy's skin stays as it is.
 */
#include "meta/islands/location_unit.h"

#include <algorithm>
#include <cmath>

#include "battle/units/i_barrage_shooter.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/ragdoll_contoller.h"
#include "battle/units/unit.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Bowfolk {

namespace {

// The colours a knocked-over enemy figure fades to.
constexpr Engine::Color kFadedMain{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Engine::Color kFadedShadow{0.5f, 0.5f, 0.7f, 1.0f};

// A still figure: no ragdoll, no unit logic, its animator showing the first pose, and its
// projectile in hand turned the right way round, nothing moved by physics.
void FreezeFigure(Engine::GameObject& figure) {
    for (RagdollContoller* ragdoll : figure.GetComponentsInChildren<RagdollContoller>(true))
        ragdoll->EnableRagdoll(false);
    std::vector<Unit*> units = figure.GetComponentsInChildren<Unit>(true);
    for (Unit* unit : units) unit->SetEnabled(false);
    for (Engine::Animator* animator : figure.GetComponentsInChildren<Engine::Animator>(true)) {
        animator->SetEnabled(true);
        // Rebinding and a zero-length update apply the starting pose now instead of at the next
        // animation tick, so the projectile is prepared on a figure that is already posed.
        animator->Rebind();
        animator->Update(0.0f);
    }
    for (Unit* unit : units)
        if (auto* shooter = dynamic_cast<IBarrageShooter*>(unit)) shooter->PrepareProjectile();
    // The search comes after PrepareProjectile so that a projectile it adds is found too. The half
    // turn is about the projectile's own up axis and builds on its current rotation, so a figure
    // should be frozen just once.
    for (Projectile* projectile : figure.GetComponentsInChildren<Projectile>(true)) {
        Engine::Transform& t = projectile->transform();
        t.SetRotation(t.rotation() * Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::up()));
    }
    for (Engine::Rigidbody* body : figure.GetComponentsInChildren<Engine::Rigidbody>(true)) {
        body->SetVelocity(Engine::Vector3::zero());
        body->SetAngularVelocity(Engine::Vector3::zero());
        body->SetIsKinematic(true);
    }
}

}  // namespace

void LocationUnit::Inject(Engine::Injector& injector) {
    container_ = &injector.container();
}

void LocationUnit::Visit(Engine::FieldVisitor& v) {
    v.Field("ragdollController", ragdollController_);
    v.Field("meshRenderer", meshRenderer_);
    v.Field("material", materialName_);
    v.Field("unit", unit_);
    if (v.IsReading() && !materialName_.empty())
        material_ = world().GetOrCreateSystem<Engine::RenderAssets>().LoadMaterial(materialName_);
}

void LocationUnit::TurnToCamera(Engine::Transform& figure, const Engine::Transform* cameraTransform) {
    if (!cameraTransform) return;
    const Engine::Vector3 d = cameraTransform->position() - figure.position();
    // A figure straight above or below the camera has no horizontal direction to face and keeps
    // its rotation. The length is squared, so 0.0001 stands for a distance of 0.01.
    if (d.x * d.x + d.z * d.z <= 0.0001f) return;
    // Height is left out of the direction so the figure stays upright. The extra -90 degrees makes
    // its local x axis, not its z axis, point at the camera.
    figure.SetRotation(Engine::Quaternion::LookRotation({d.x, 0.0f, d.z}) *
                       Engine::Quaternion::AngleAxis(-90.0f, Engine::Vector3::up()));
}

// The figure comes back still live: the callers place, turn and freeze it. A template whose root
// has no Unit is returned as well, without setup or material.
Engine::GameObject* LocationUnit::MakeFigure(Engine::World& world, Engine::DiContainer* container,
                                             const std::string& unitPrefab, UnitType unitType,
                                             const std::shared_ptr<Engine::Material>& material) {
    if (unitPrefab.empty()) {
        Engine::Log::Error("[LocationUnit] No player figure template; the island keeps its enemy");
        return nullptr;
    }
    Engine::GameObject* root = nullptr;
    if (container) {
        root = container->InstantiateTemplate(unitPrefab, nullptr);
    } else {
        root = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(unitPrefab);
    }
    if (!root) return nullptr;  // the instantiator said why
    if (Unit* unit = root->GetComponent<Unit>()) {
        unit->Setup(0, unitType);
        if (material) unit->SetMaterial(material);
    }
    return root;
}

Engine::GameObject* LocationUnit::Replace(const std::string& unitPrefab, UnitType unitType,
                                          const std::shared_ptr<Engine::Material>& playerMaterial,
                                          Engine::Transform* center, Engine::Transform* cameraTransform,
                                          float duration) {
    if (Engine::MeshRenderer* skin = meshRenderer_.Get(); skin && material_)
        skin->SetSharedMaterial(material_);
    Engine::GameObject* figure = MakeFigure(world(), container_, unitPrefab, unitType, playerMaterial);
    if (!figure) return nullptr;
    Engine::Transform& t = figure->transform();
    const Engine::Vector3 landing = transform().position();
    t.SetPositionAndRotation(landing + Engine::Vector3::up() * kDropHeight, transform().rotation());
    TurnToCamera(t, cameraTransform);
    FreezeFigure(*figure);

    // The fall outlasts this call, so the callback holds a Ref that it checks on landing, and the
    // centre is captured as a number instead of a pointer that could go stale.
    const Engine::Ref<LocationUnit> self(this);
    const float centerX = center ? center->position().x : landing.x;
    Engine::Tweens::Move(t, landing, duration).SetEase(Engine::Ease::InQuad).OnComplete([self, centerX] {
        LocationUnit* unit = self.Get();
        if (!unit) return;
        RagdollContoller* ragdoll = unit->ragdollController_.Get();
        if (ragdoll) {
            ragdoll->EnableRagdoll(true);
            const float d = unit->transform().position().x - centerX;
            // The distance is signed, so every figure on the negative side gets the minimum
            // strength. A d of 5 gives 27.5, 8 or more gives 44, and -5 gives 16.5 pushed towards
            // negative x. Both formulas meet at 3, where 3 * 5.5 is 16.5.
            const float strength = d < 3.0f ? 16.5f : std::min(d, 8.0f) * 5.5f;
            const float side = d >= 0.0f ? 1.0f : -1.0f;
            DamageInfo hit;
            hit.damage = 0.0f;
            hit.transform = &unit->transform();
            hit.force = {strength * side, 30.0f, 0.0f};
            hit.point = Engine::Vector3::zero();
            hit.team = 0;
            ragdoll->Push(&unit->transform(), hit);
        }
        // With a ragdoll and a skin the steps run one after another: 0.4 seconds of fading, a
        // pause of 1 and 1 of shrinking, 2.4 in all. Without a ragdoll the sequence begins at the
        // pause.
        Engine::Sequence sequence = Engine::Tweens::CreateSequence(unit->world());
        if (ragdoll) sequence.Append(ragdoll->FadeSkinMaterial(kFadedMain, kFadedShadow, 0.4f));
        sequence.AppendInterval(1.0f);
        if (Engine::MeshRenderer* skin = unit->meshRenderer_.Get())
            sequence.Append(Engine::Tweens::Scale(skin->transform(), 0.0f, 1.0f));
        sequence.SetLink(unit->gameObject());
    });
    return figure;
}

Engine::GameObject* LocationUnit::FastReplace(const std::string& unitPrefab, UnitType unitType,
                                              const std::shared_ptr<Engine::Material>& playerMaterial,
                                              Engine::Transform* cameraTransform) {
    if (Engine::GameObject* enemy = unit_.Get()) enemy->SetActive(false);
    if (Engine::GameObject* before = player_.Get()) Engine::Destroy(before);
    // Cleared before the new figure is made, so that after a failed MakeFigure a later
    // RevertReplace finds no figure to hide and just shows the enemy.
    player_ = nullptr;
    Engine::GameObject* figure = MakeFigure(world(), container_, unitPrefab, unitType, playerMaterial);
    if (!figure) return nullptr;
    figure->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    TurnToCamera(figure->transform(), cameraTransform);
    FreezeFigure(*figure);
    player_ = figure;
    figure->SetActive(true);
    return figure;
}

void LocationUnit::RevertReplace() {
    // The figure is hidden, not destroyed; it stays in player_ until the next FastReplace destroys
    // it and makes another.
    if (Engine::GameObject* figure = player_.Get()) figure->SetActive(false);
    if (Engine::GameObject* enemy = unit_.Get()) enemy->SetActive(true);
}

}  // namespace Bowfolk
