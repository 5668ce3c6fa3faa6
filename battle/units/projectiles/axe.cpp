#include "battle/units/projectiles/axe.h"

#include <optional>

#include "battle/units/projectiles/flight_step.h"

#include <cmath>
#include <span>

#include "battle/units/i_damagable.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/projectile_path.h"
#include "battle/units/ragdoll_contoller.h"
#include "battle/units/unit.h"
#include "collection/contracts/i_projectile_trail.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/routines/coroutine.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"

namespace Bowfolk {

namespace {

void Show(Engine::GameObject* model, bool visible) {
    if (model) model->SetActive(visible);
}

}  // namespace

void Axe::Visit(Engine::FieldVisitor& v) {
    Projectile::Visit(v);
    v.Field("meshRenderer", meshRenderer_);
    v.Field("axeModel", axeModel_);
    v.Field("rotationSpeed", rotationSpeed_);
    v.Field("preparingAxe", preparingAxe_);
    v.Field("attachedAxe", attachedAxe_);
    v.Field("hitGroundAxe", hitGroundAxe_);
    v.Field("randomAngleRange", randomAngleRange_);
    // Object references are filled once the whole template is built, so they are checked on wake.
    if (v.IsReading()) {
        partsFound_ = false;
        readFromData_ = true;
    }
}

void Axe::SetModels(Engine::GameObject* spinning, Engine::GameObject* inHand, Engine::GameObject* stuck,
                    Engine::GameObject* inSurface) {
    axeModel_ = spinning;
    preparingAxe_ = inHand;
    attachedAxe_ = stuck;
    hitGroundAxe_ = inSurface;
    FindParts();
}

void Axe::Awake() {
    FindParts();
    if (readFromData_ && (!axeModel_ || !preparingAxe_ || !attachedAxe_ || !hitGroundAxe_))
        Engine::Log::Error("[Axe] '{}' lacks one of its four models; it flies without them",
                           gameObject().name());
    targetPosition_ = transform().position();
}

void Axe::FindParts() {
    partsFound_ = true;
    trail_ = ProjectileTrails::FindOrCreateInChildren(gameObject());
    trailComponent_ = dynamic_cast<Engine::Component*>(trail_);
    if (!meshRenderer_) meshRenderer_ = gameObject().GetComponentInChildren<Engine::MeshRenderer>(true);
    if (Engine::GameObject* model = axeModel_.Get()) axeModelRest_ = model->transform().localRotation();
    if (Engine::GameObject* model = attachedAxe_.Get()) attachedAxeRest_ = model->transform().localRotation();
    if (Engine::GameObject* model = hitGroundAxe_.Get())
        hitGroundAxeRest_ = model->transform().localRotation();
    EnsureInteractions();
}

void Axe::EnsureInteractions() const {
    if (interactionsFor_ == &settings()) return;
    interactionsFor_ = &settings();
    interactionsDict_.clear();
    interactionMaterials_.clear();
    for (const ArrowInteractionSetting& rule : settings().interactions) {
        if (!rule.material || interactionsDict_.count(rule.material.get())) continue;
        interactionsDict_.emplace(rule.material.get(), rule.arrowInteractions);
        interactionMaterials_.push_back(rule.material);
    }
}

IProjectileTrail* Axe::trail() const {
    return trailComponent_ ? trail_ : nullptr;
}

float Axe::ArrowLenght() const {
    return settings().arrowLength;
}

ArrowInteractions Axe::InteractionFor(const Engine::PhysicsMaterial* material) const {
    if (!material) return ArrowInteractions::Pierce;
    EnsureInteractions();
    auto it = interactionsDict_.find(material);
    return it == interactionsDict_.end() ? ArrowInteractions::Pierce : it->second;
}

void Axe::SetTeam(int32_t team) {
    team_ = team;
    if (!partsFound_) FindParts();
    Flight::ApplyTeamMaterial(meshRenderer_.Get(), settings(), team);
}

void Axe::OnGetFromPool(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    Projectile::OnGetFromPool(position, rotation);
    targetPosition_ = position;
    pathTime_ = 0.0f;
    if (IProjectileTrail* t = trail()) t->ResetHidden();
}

void Axe::StartSpin() {
    Engine::GameObject* model = axeModel_.Get();
    if (!model || !(rotationSpeed_ > 0.0f) || !std::isfinite(rotationSpeed_)) return;
    rotationTween_ = Flight::EndlessSpin(model->transform(), rotationSpeed_);
}

void Axe::StopSpin(bool complete) {
    if (rotationTween_.IsActive()) rotationTween_.Kill(complete);
    rotationTween_ = Engine::Tween();
}

void Axe::MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) {
    if (!partsFound_) FindParts();
    IProjectileTrail* t = trail();
    if (!rotationTween_.IsActive()) {
        Show(preparingAxe_.Get(), false);
        Show(axeModel_.Get(), true);
        if (t) t->EnsureVisible();
        StartSpin();
    }
    const std::optional<Flight::Step> frame =
        Flight::Advance(path, pathTime_, targetPosition_, dt, kMaxStepSpeed);
    if (!frame) return;
    const Engine::Vector3& prev = frame->from;
    const Engine::Vector3& step = frame->move;
    targetPosition_ = frame->to;
    Flight::Place(transform(), *frame, Flight::AlongMove);
    if (t) t->UpdateFlightProgress(pathTime_, flightTime);

    const Engine::Vector3 u = frame->direction;
    if (u == Engine::Vector3::zero()) return;
    const float length = settings().arrowLength;
    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    const int count =
        physics.RaycastNonAlloc(frame->RayOrigin(length), u, std::span<Engine::RaycastHit>(targetsHits_),
                                frame->RayReach(length), settings().hitMask);
    // The first hit the query reports, as the arrow's predecessor did; not always the nearest.
    if (count > 0) OnStrike(targetsHits_[0], prev, step);
}

void Axe::OnStrike(const Engine::RaycastHit& hit, const Engine::Vector3& prev, const Engine::Vector3& step) {
    Engine::Collider* collider = hit.collider;
    if (!collider) return;
    const ArrowSettings& s = settings();
    const float length = s.arrowLength;
    const float randomSink = world().random().Range(-0.5f * length, -length);
    Engine::GameObject& struck = collider->gameObject();
    const int layer = struck.layer();
    const Engine::Ref<Engine::Transform> struckTransform(&collider->transform());
    Unit* struckUnit = nullptr;

    // Handlers of one part may take another away (a frozen unit shatters): hold them weakly.
    std::vector<std::pair<IDamagable*, Engine::Ref<Engine::Component>>> parts;
    for (IDamagable* part : struck.GetComponentsInChildren<IDamagable>(false))
        parts.emplace_back(part, Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(part)));
    const Engine::Ref<Engine::Collider> struckCollider(collider);
    for (auto& [part, ref] : parts) {
        if (!ref) continue;
        DamageInfo info;
        info.damage = Damage();
        info.transform = struckTransform;
        info.force = transform().forward() * s.hitForce;
        info.point = hit.point;
        part->Damage(info);
        if (!struckCollider) break;
        if (Unit* unit = struck.GetComponentInParent<Unit>(true)) {
            struckUnit = unit;
            // Axes shatter on frozen units.
            if (unit->FreezeMoves() >= 1) Engine::Destroy(&gameObject());
            Flight::PlaySoundAt(world(), s.hitUnitSFX, transform().position());
        }
    }

    const ArrowInteractions interaction =
        struckCollider ? InteractionFor(collider->sharedMaterial().get()) : ArrowInteractions::Pierce;
    switch (interaction) {
        case ArrowInteractions::Pierce:
            StopSpin(true);
            Show(hitGroundAxe_.Get(), true);
            Show(axeModel_.Get(), false);
            transform().SetRotation(Engine::Quaternion::identity());
            Tilt(hitGroundAxe_.Get(), hitGroundAxeRest_);
            Pierce(prev, step, hit, randomSink, false);
            break;
        case ArrowInteractions::PierceAndAttach:
            Pierce(prev, step, hit, randomSink, true);
            break;
        case ArrowInteractions::Bounce: {
            auto* body = gameObject().GetComponent<Engine::Rigidbody>();
            if (!body) body = gameObject().AddComponent<Engine::Rigidbody>();
            body->SetMaxAngularVelocity(360.0f);
            Engine::Vector3 torque = transform().InverseTransformDirection(
                                         Engine::Vector3::Cross(Flight::UnitOrZero(step), hit.normal)) *
                                     world().random().Range(-s.torqueRange, s.torqueRange);
            torque.z = 0.0f;
            body->AddRelativeTorque(torque, Engine::ForceMode::VelocityChange);
            body->AddForce(hit.normal * -5.0f, Engine::ForceMode::VelocityChange);
            break;
        }
        case ArrowInteractions::Destroy:
            Engine::Destroy(&gameObject());
            break;
        case ArrowInteractions::Unit:
            break;
    }

    if (IProjectileTrail* t = trail()) t->Hide();
    if (auto* taptic = Thornvale::Taptic::TapticManager::Instance(world()))
        taptic->Play(struckUnit ? s.hitUnitTaptics : s.hitTaptics);
    SendHitEvent({hit.point, struckUnit, layer});
}

void Axe::Pierce(const Engine::Vector3& lastPosition, const Engine::Vector3& diff,
                 const Engine::RaycastHit& hit, float randomSink, bool attach) {
    const Engine::Vector3 u = Flight::UnitOrZero(diff);
    const Engine::Vector3 origin = lastPosition - u;
    const float reach = diff.magnitude() + 2.0f;
    const ArrowSettings& s = settings();
    int defence = 0, ragdoll = 0;
    if (u != Engine::Vector3::zero()) {
        auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
        defence = physics.RaycastNonAlloc(origin, u, std::span<Engine::RaycastHit>(defenceHits_), reach,
                                          s.defenceMask);
        ragdoll = physics.RaycastNonAlloc(origin, u, std::span<Engine::RaycastHit>(ragdollHits_), reach,
                                          s.ragdollMask);
    }
    if (defence > 0 && defenceHits_[0].transform()) {
        const Engine::RaycastHit& d = defenceHits_[0];
        Engine::Transform& target = *d.transform();
        transform().SetPosition(d.point - transform().forward() * randomSink);
        transform().SetParent(&target, true);
        Attach(target);
        return;
    }
    Engine::Transform* struck = hit.collider ? &hit.collider->transform() : nullptr;
    if (ragdoll <= 0 || !ragdollHits_[0].transform()) {
        if (struck && struck->gameObject().GetComponentInParent<Unit>(true))
            Engine::Destroy(&gameObject());
        else
            Flight::PlaySoundAt(world(), s.hitGroundSFX, transform().position());
        if (attach && struck) Attach(*struck);
        transform().SetPosition(hit.point - transform().forward() * randomSink);
        return;
    }
    const Engine::RaycastHit& r = ragdollHits_[0];
    Engine::Transform& bone = *r.transform();
    transform().SetPosition(r.point - transform().forward() * randomSink);
    RagdollContoller* body = struck ? struck->gameObject().GetComponent<RagdollContoller>() : nullptr;
    if (body)
        Attach(bone, *body);
    else
        Attach(bone);
}

void Axe::Tilt(Engine::GameObject* model, const Engine::Quaternion& rest) {
    if (!model) return;
    const float angle = world().random().Range(-randomAngleRange_, randomAngleRange_);
    model->transform().SetLocalRotation(rest * Engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

void Axe::PrepareToStick() {
    StopSpin(true);
    transform().SetRotation(Engine::Quaternion::identity());
    Show(axeModel_.Get(), false);
    Show(attachedAxe_.Get(), true);
    Tilt(attachedAxe_.Get(), attachedAxeRest_);
}

void Axe::Attach(Engine::Transform& target) {
    PrepareToStick();
    stuck_.Attach(transform(), target);
}

void Axe::Attach(Engine::Transform& target, RagdollContoller& ragdoll) {
    PrepareToStick();
    stuck_.AttachThroughRagdoll(transform(), target, ragdoll);
}

void Axe::LateUpdate() {
    Follow();
}

void Axe::Follow() {
    switch (stuck_.Place(transform())) {
        case StuckAttachment::Follow::HolderGone:
            // What it stuck in is gone, so the axe goes too.
            stuck_.Clear();
            Engine::Destroy(&gameObject());
            return;
        case StuckAttachment::Follow::HolderHidden:
            gameObject().SetActive(false);
            return;
        case StuckAttachment::Follow::Loose:
        case StuckAttachment::Follow::Held:
            return;
    }
}

bool Axe::OnReturnToPool() {
    // A bounce gave it a body of its own; a reissued axe flies on its path again.
    if (auto* body = gameObject().GetComponent<Engine::Rigidbody>()) Engine::Destroy(body);
    StopSpin(false);
    Engine::StopAllCoroutines(*this);
    stuck_.Clear();
    pathTime_ = 0.0f;
    targetPosition_ = Engine::Vector3::zero();
    Show(preparingAxe_.Get(), true);
    Show(axeModel_.Get(), false);
    Show(attachedAxe_.Get(), false);
    Show(hitGroundAxe_.Get(), false);
    if (Engine::GameObject* model = axeModel_.Get()) model->transform().SetLocalRotation(axeModelRest_);
    if (IProjectileTrail* t = trail()) t->ResetHidden();
    return true;
}

void Axe::OnDisable() {
    // Put away while stuck in a ragdoll: it no longer follows the switch to physics.
    stuck_.StopFollowingRagdoll();
}

void Axe::OnDestroy() {
    stuck_.StopListening();
    StopSpin(false);
    Projectile::OnDestroy();
}

}  // namespace Bowfolk
