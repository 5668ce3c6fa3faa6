/*
 * Carries a battle unit's health from level scaling through damage to death, along with its freeze
 * and shock states. Setup finds the components the other methods rely on, and ScaleByLevel fills
 * the health. Damage lowers it and calls Die at zero, which hides the unit at once or hands it to
 * the ragdoll through the RagdollBlend routine. Callbacks waiting for the end of a freeze or shock
 * are kept in lists that are emptied as they run. Tuning values are read through SettingsOf, so a
 * unit without settings still works on defaults.
 */
#include "battle/units/unit.h"

#include <algorithm>
#include <cmath>

#include "battle/units/destruction/destruction_body.h"
#include "battle/units/ragdoll_contoller.h"
#include "battle/units/unit_data_library.h"
#include "battle/units/unit_settings.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/routines/coroutine.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/health_bar.h"

namespace Bowfolk {

namespace {

// One shared instance, built on first use, stands in for units that have no settings.
const UnitSettings& Defaults() {
    static const UnitSettings defaults;
    return defaults;
}

const UnitSettings& SettingsOf(const std::shared_ptr<const UnitSettings>& settings) {
    return settings ? *settings : Defaults();
}

}  // namespace

Unit::Unit() = default;
Unit::~Unit() = default;

void Unit::Visit(Engine::FieldVisitor& v) {
    // Settings are stored by name: writing puts out the current name, and reading looks it up in
    // the library. An empty name leaves settings_ null, which SettingsOf covers.
    std::string settingsName = settings_ ? settings_->name : std::string();
    v.Field("settings", settingsName);
    if (v.IsReading())
        settings_ = settingsName.empty()
                        ? nullptr
                        : world().GetOrCreateSystem<UnitDataLibrary>().Settings(settingsName);
    v.Field("meshRenderer", meshRenderer_);
    v.Field("meshRenderers", meshRenderers_);
    v.Field("rightHand", rightHand_);
    v.Field("leftHand", leftHand_);
    v.Field("animator", animator_);
    v.Field("spawnVFX", spawnVFX_);
    v.Field("maxProjectiles", maxProjectiles_);
}

// Reads the capsule that Setup caches, so the height is 0 before Setup or without a capsule.
float Unit::Height() const {
    Engine::CapsuleCollider* capsule = capsuleCollider_.Get();
    return capsule ? capsule->height() : 0.0f;
}

float Unit::HitChance() const {
    return SettingsOf(settings_).hitChance;
}

int32_t Unit::DeathDoorProjectilesCount() const {
    return SettingsOf(settings_).deathDoorArrowsCount;
}

// Has to run before the methods that use the cached components. It does not set health;
// ScaleByLevel does.
void Unit::Setup(int32_t team, UnitType type) {
    healthBar_ = gameObject().GetComponentInChildren<Thornvale::Coreward::UI::Health::HealthBar>(true);
    if (auto* bar = healthBar_.Get()) bar->ResetView();
    maxProjectiles_ = SettingsOf(settings_).maxArrows;
    ragdollController_ = gameObject().GetComponent<RagdollContoller>();
    body_ = gameObject().GetComponent<Engine::Rigidbody>();
    capsuleCollider_ = gameObject().GetComponent<Engine::CapsuleCollider>();
    collider_ = gameObject().GetComponent<Engine::Collider>();
    // Team 0 uses the right hand, any other team the left.
    currentHand_ = team == 0 ? rightHand_ : leftHand_;
    team_ = team;
    type_ = type;
    // Enemy bodies never fall asleep, so every push of the physics moves them.
    if (team == 1)
        if (Engine::Rigidbody* body = body_.Get()) body->SetSleepThreshold(0.0f);
}

void Unit::EnableCollider(bool enable) {
    // The capsule is switched only if Setup also found a physics body on the unit.
    if (collider_ && body_)
        if (Engine::CapsuleCollider* capsule = capsuleCollider_.Get()) capsule->SetEnabled(enable);
}

void Unit::Damage(const DamageInfo& info) {
    if (dead_) return;
    // NaN compares false both ways, so it would pass a clamp untouched: it counts as no damage.
    const float amount = std::isnan(info.damage) ? 0.0f : info.damage;
    // Damage is held between zero and the health left: 50 against 30 health counts as 30, and a
    // negative amount as 0, so a hit cannot heal. The inner max keeps the upper bound from
    // dropping below the lower, which clamp does not allow.
    const float d = std::clamp(amount, 0.0f, std::max(health_, 0.0f));
    health_ -= d;
    if (health_ <= 0.0f) {
        Die(info);
    } else {
        PlaySound(SettingsOf(settings_).getHitSFX, GetPosition());
        // A harmless hit still plays its sound but does not bring up the health bar.
        if (d > 0.0f) {
            if (!healthBar_)
                healthBar_ =
                    gameObject().GetComponentInChildren<Thornvale::Coreward::UI::Health::HealthBar>(true);
            if (auto* bar = healthBar_.Get()) bar->ShowDamage(health_, maxHealth_);
        }
    }
    SetAnimatorTrigger("TakeDamage");
    // Also raised for the killing hit, after onDead_, and reports the damage really taken, not the
    // amount asked for.
    onDamageReserved_.Invoke(DamageReserved{d, info.force, info.point});
}

void Unit::Die(const DamageInfo& hit) {
    const UnitSettings& s = SettingsOf(settings_);
    if (auto* bar = healthBar_.Get()) bar->Hide();
    // Read once, so the sound and the branch below agree whatever the callbacks in EndElectric do.
    const bool frozen = IsFrozen();
    PlaySound(frozen ? s.unFreezeSFX : s.deathSFX, GetPosition());
    // Must come before dead_ is set, because EndElectric does nothing for a dead unit.
    EndElectric();
    if (frozen) {
        Unfreeze();
        gameObject().SetActive(false);
    } else if (dismemberment_) {
        gameObject().SetActive(false);
    } else if (RagdollContoller* ragdoll = ragdollController_
                                               ? ragdollController_.Get()
                                               : gameObject().GetComponent<RagdollContoller>()) {
        ragdollController_ = ragdoll;
        // The standing capsule gives way to the limb colliders, so projectiles can hit the limbs
        // during the blend time.
        EnableCollider(false);
        ragdoll->EnableColliders(true);
        Engine::StartCoroutine(*this, RagdollBlend(hit));
        ragdoll->FadeSkinMaterial(RagdollContoller::kDeadMain, RagdollContoller::kDeadShadow,
                                  s.colorDuration);
    } else {
        // A template without a ragdoll cannot fall: the unit vanishes instead of standing on dead.
        Engine::Log::Error("[Unit] '{}' has no RagdollContoller to die into; it is hidden instead",
                           gameObject().name());
        gameObject().SetActive(false);
    }
    // From here on, breaking ground no longer wakes this unit's body.
    destructionBodyConnection_.Disconnect();
    // Set before the event, so listeners already see the unit as dead.
    dead_ = true;
    onDead_.Invoke();
}

// Takes the hit by value, because the caller's reference may be gone after the first wait. The
// ragdoll is looked up again after each wait, as it can be destroyed meanwhile.
Engine::Routine Unit::RagdollBlend(DamageInfo hit) {
    co_await Engine::WaitForSeconds{SettingsOf(settings_).ragdollBlendTime};
    RagdollContoller* ragdoll = ragdollController_.Get();
    if (!ragdoll) co_return;
    ragdoll->EnableRagdoll(true);
    // Lets a physics step begin with the limbs dynamic before they are pushed.
    co_await Engine::WaitForFixedUpdate{};
    if (!(ragdoll = ragdollController_.Get())) co_return;
    ragdoll->Push(hit.transform.Get(), hit);
    // Only the component is disabled; the routine still has to run through its last wait to hide
    // the body.
    SetEnabled(false);
    co_await Engine::WaitForSeconds{10.0f};
    if ((ragdoll = ragdollController_.Get())) ragdoll->Remove();
}

// Counts one move down and unfreezes on the last: from 2 the first call leaves 1, the second
// leaves 0 and unfreezes. The counter drops first, so the callbacks see 0.
void Unit::FreezeTick() {
    if (freezeMoves_ < 1) return;
    const bool last = freezeMoves_ == 1;
    --freezeMoves_;
    if (last) Unfreeze();
}

void Unit::Unfreeze() {
    PlaySound(SettingsOf(settings_).unFreezeSFX, Engine::Vector3::zero());
    if (Engine::Animator* animator = animator_.Get()) animator->SetSpeed(1.0f);
    // The list is taken out before running, so each action runs once and may register new ones
    // without disturbing this loop. The clear is needed because a moved-from vector has no
    // promised content.
    std::vector<std::function<void()>> actions = std::move(onUnfreeze_);
    onUnfreeze_.clear();
    for (auto& action : actions) action();
}

// Same take-then-run pattern as Unfreeze, but skipped once the unit is dead.
void Unit::EndElectric() {
    if (dead_) return;
    std::vector<std::function<void()>> actions = std::move(onEndElectric_);
    onEndElectric_.clear();
    for (auto& action : actions) action();
}

// Sets current and maximum health together, so calling it also heals fully. With health 100,
// healthPerLevel 0.1, level 3 and a boost of 20 the result is 100 * 1.3 * 1.2 = 156. The boost is
// divided as a float, since integer division would turn 20 / 100 into 0.
void Unit::ScaleByLevel(int level) {
    const UnitSettings& s = SettingsOf(settings_);
    health_ = maxHealth_ = s.health * (1.0f + s.healthPerLevel * static_cast<float>(level)) *
                           (1.0f + static_cast<float>(HpBoostPercent) / 100.0f);
    if (auto* bar = healthBar_.Get()) bar->ResetView();
}

// Uses current health, so a wounded unit counts for less.
float Unit::GetPower() const {
    return health_ * SettingsOf(settings_).powerModifier;
}

void Unit::SetupForTurn(bool /*isOurTurn*/) {}

void Unit::PlaySpawnAnimation() {
    Engine::GameObject* vfx = spawnVFX_.Get();
    Engine::Animator* animator = animator_.Get();
    if (!vfx || !animator) return;
    Engine::Transform& animated = animator->transform();
    // The authored scale is read before it is zeroed, as it is the value the tween grows back to;
    // the elastic ease overshoots it before settling.
    const Engine::Vector3 scale = animated.localScale();
    animated.SetLocalScale(Engine::Vector3::zero());
    appearanceTween_.Kill();
    appearanceTween_ =
        Engine::Tweens::Scale(animated, scale, 0.6f).SetEase(Engine::Ease::OutElastic, 1.2f, 0.3f);
    appearanceTween_.SetLink(gameObject());
    vfx->SetActive(true);
}

void Unit::OnDestroy() {
    appearanceTween_.Kill();
}

void Unit::SetMaterial(const std::shared_ptr<Engine::Material>& material) {
    // Looked up here as well, so a material can be set before Setup has run.
    if (!ragdollController_) ragdollController_ = gameObject().GetComponent<RagdollContoller>();
    if (RagdollContoller* ragdoll = ragdollController_.Get()) {
        // With a ragdoll the skins it holds take the material, and meshRenderer_ is not touched.
        ragdoll->SetSkinMaterial(material);
        return;
    }
    if (Engine::MeshRenderer* renderer = meshRenderer_.Get())
        if (material) renderer->SetSharedMaterial(material);
}

void Unit::SetMaterials(Engine::Renderer* renderer, std::vector<std::shared_ptr<Engine::Material>>& target,
                        const std::vector<std::shared_ptr<Engine::Material>>& saved) {
    if (!renderer) return;
    // Only slots present in both lists are copied: with two saved and three targets, the third
    // keeps its material.
    for (size_t i = 0; i < saved.size() && i < target.size(); ++i) target[i] = saved[i];
    renderer->SetSharedMaterials(target);
}

void Unit::FindMeshRenders() {
    meshRenderers_.clear();
    // Starts at the children, so a renderer on the unit's own object is not listed.
    for (Engine::Transform* child : transform().children())
        child->gameObject().VisitHierarchy(true, [&](const Engine::GameObject& go) {
            for (Engine::MeshRenderer* r : go.GetComponents<Engine::MeshRenderer>())
                meshRenderers_.emplace_back(r);
            return true;
        });
}

Engine::Vector3 Unit::GetPosition() const {
    return transform().position();
}

void Unit::LookDirection(const Engine::Vector3& direction) {
    const Engine::Vector3 flat(direction.x, 0.0f, direction.z);
    // Height is dropped to keep the unit upright. A direction shorter than about 0.00001 on the
    // ground plane, such as straight up, gives no heading, so the rotation stays as it is.
    if (!std::isfinite(flat.x) || !std::isfinite(flat.z) || flat.sqrMagnitude() < 1e-10f) return;
    transform().SetRotation(Engine::Quaternion::LookRotation(flat));
}

// A missing sound or sound manager just means silence.
void Unit::PlaySound(const std::shared_ptr<Bowfolk::SoundData>& sound, const Engine::Vector3& position) {
    if (!sound) return;
    if (auto* manager = Bowfolk::SoundManager::Instance(world())) manager->PlaySound(sound, position);
}

void Unit::SetAnimatorTrigger(const char* name) {
    // A trigger sent before the animator is initialized is dropped, not queued.
    if (Engine::Animator* animator = animator_.Get())
        if (animator->isInitialized()) animator->SetTrigger(name);
}

// --- breakable footing

void Unit::SubscribeToDestructionBody(DestructionBody* body) {
    // A unit listens to one body at a time; passing null only ends the old subscription.
    destructionBodyConnection_.Disconnect();
    destructionBody_ = body;
    if (!body) return;
    // The unit holds the connection, so the handler goes with it.
    destructionBodyConnection_ = body->OnBreakPiece().Subscribe([this] {
        // A sleeping body would not notice that its support is gone and would hang in place.
        if (Engine::Rigidbody* rb = this->body()) rb->WakeUp();
    });
}

DestructionBody* Unit::destructionBody() const {
    return destructionBody_.Get();
}

}  // namespace Bowfolk
