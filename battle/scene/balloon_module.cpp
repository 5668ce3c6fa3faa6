/*
 * Keeps a castle module swaying under its balloon and drops its platform when the balloon goes.
 * Start records the rest pose, gathers the crew and subscribes to the pop and to each unit's
 * death; from then on each physics step moves the module, a balloon kept outside it and the
 * archers by one sway that depends only on game time. A unit's death can damage the balloon, so a
 * shot balloon and a lost crew both end in OnBalloonPop. That handler runs once, frees the
 * platform from the module and then destroys the module's object.
 */
#include "battle/scene/balloon_module.h"

#include <algorithm>

#include "battle/scene/balloon.h"
#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/scene/rigid_body_units_damager.h"
#include "battle/units/archer.h"
#include "battle/units/destruction/combined_mesh_proxy.h"
#include "battle/units/destruction/destruction_body.h"
#include "battle/units/settings_assets.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_manager.h"

namespace Bowfolk {

namespace {

// The platform and everything active under it fall on the debris layer, out of the castle's way.
void SetLayerOfActive(Engine::GameObject& object, int layer) {
    // Inactive children are skipped along with their whole subtree, so an active object under an
    // inactive one keeps its layer.
    object.SetLayer(layer);
    for (Engine::Transform* child : object.transform().children())
        if (child->gameObject().activeSelf()) SetLayerOfActive(child->gameObject(), layer);
}

}  // namespace

void BalloonModule::Visit(Engine::FieldVisitor& v) {
    v.Field("balloon", balloon_);
    v.Field("platform", platform_);
    v.Field("noiseMovementScale", noiseMovementScale_);
    v.Field("noiseMovementSpeed", noiseMovementSpeed_);
    v.Field("anglesRotationMod", anglesRotationMod_);
    v.Field("explosionSFX", explosionSFXName_);
    // The serialized field is the name; the sound is looked up only when reading, so writing
    // leaves the loaded one alone.
    if (v.IsReading()) explosionSFX_ = LoadSettingsSound(world(), explosionSFXName_);
}

std::vector<Unit*> BalloonModule::Units() const {
    std::vector<Unit*> out;
    for (const Engine::Ref<Unit>& unit : units_)
        if (Unit* u = unit.Get()) out.push_back(u);
    return out;
}

// All rest positions are taken here, before FixedUpdate first sways the module. Taken later, they
// would include part of the sway, and it would be added twice.
void BalloonModule::Start() {
    rigidbody_ = gameObject().GetComponent<Engine::Rigidbody>();
    if (!rigidbody_.Get())
        Engine::Log::Error("[BalloonModule] '{}' has no body of its own; it hangs still",
                           gameObject().name());
    if (!balloon_.Get()) balloon_ = gameObject().GetComponentInChildren<Balloon>();
    if (Balloon* b = balloon_.Get()) {
        connections_.Add(b->OnBalloonPop.Subscribe([this] { OnBalloonPop(); }));
        // A balloon below the module in the hierarchy moves with it already; carrying that one as
        // well would apply the sway a second time.
        carryBalloon_ = !b->transform().IsChildOf(transform());
        balloonOffset_ = transform().InverseTransformPoint(b->transform().position());
    } else
        Engine::Log::Error("[BalloonModule] '{}' has no balloon; it never pops", gameObject().name());
    initialPosition_ = transform().position();
    lastPos_ = initialPosition_;

    if (Engine::Rigidbody* platform = platform_.Get()) {
        damager_ = platform->gameObject().GetComponent<RigidBodyUnitsDamager>();
        // Stays off while the platform hangs; OnBalloonPop turns it on for the fall.
        if (RigidBodyUnitsDamager* damager = damager_.Get()) damager->SetEnabled(false);
    }

    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    for (Engine::Collider* collider : physics.OverlapSphere(initialPosition_, kCrewRadius, kUnitsLayerMask))
        if (collider)
            if (Unit* unit = collider->gameObject().GetComponentInParent<Unit>()) AddUnit(unit);
    // Only archers become riders, since the sway has to shift their start position. With the
    // module at rest at (10, 20, 0) and an archer starting at (12, 21, 0), the rest offset is (2,
    // 1, 0).
    for (const Engine::Ref<Unit>& crew : units_)
        if (auto* archer = dynamic_cast<Archer*>(crew.Get()))
            riders_.push_back({Engine::Ref<Archer>(archer), archer->startPosition() - initialPosition_,
                               archer->startPosition()});

    if (DestructionBody* structure = gameObject().GetComponentInChildren<DestructionBody>())
        structure->SetEnabled(false);
}

void BalloonModule::AddUnit(Unit* unit) {
    // A unit reaches the sphere with each of its colliders; counting it once per collider would
    // keep the balloon up after the last but one fell.
    if (std::find(units_.begin(), units_.end(), unit) != units_.end()) return;
    units_.emplace_back(unit);
    const Engine::Ref<Unit> ref(unit);
    // The removal is subscribed ahead of the check so that, with handlers run in that order,
    // CheckDeath counts a crew the dead unit has already left.
    connections_.Add(unit->OnDead().Subscribe([this, ref] { RemoveUnit(ref.Get()); }));
    connections_.Add(unit->OnDead().Subscribe([this] { CheckDeath(); }));
}

void BalloonModule::RemoveUnit(const Unit* unit) {
    // Also sweeps out references whose unit no longer exists, so a null `unit` is fine here.
    std::erase_if(units_, [unit](const Engine::Ref<Unit>& u) { return !u.Get() || u.Get() == unit; });
}

// Runs only from a crew member's death, so a module that found no crew is never popped this way.
// With a crew of two, the first death leaves one and the balloon takes 1000 damage, enough for any
// health up to 1000.
void BalloonModule::CheckDeath() {
    Balloon* b = balloon_.Get();
    if (!b || b->popped() || Units().size() > 1) return;
    DamageInfo info;
    info.damage = kPopDamage;
    b->Damage(info);
}

Engine::Vector3 BalloonModule::SwayOffset(float t) const {
    const Engine::Vector3& s = noiseMovementSpeed_;
    const Engine::Vector3& a = noiseMovementScale_;
    // The constants shift each axis to another stretch of the noise; with equal speeds and no
    // shifts, all three would rise and fall together.
    const float nx = Engine::Mathf::PerlinNoise(t * s.x, (t + 100.0f) * s.x);
    const float ny = Engine::Mathf::PerlinNoise((t + 200.0f) * s.y, (t + 300.0f) * s.y);
    const float nz = Engine::Mathf::PerlinNoise((t + 400.0f) * s.z, (t + 600.0f) * s.z);
    return {nx * a.x, ny * a.y, nz * a.z};
}

Engine::Vector3 BalloonModule::SwayAngles(float t) const {
    const Engine::Vector3 offset = SwayOffset(t);
    // Sideways sway tilts the module, while vertical sway does not. With a factor of 5, an offset
    // of (0.25, y, 0.1) gives angles of (-0.5, 0, -1.25) degrees.
    return {-offset.z * anglesRotationMod_, 0.0f, -offset.x * anglesRotationMod_};
}

Engine::Vector3 BalloonModule::SwayPoint(const Engine::Vector3& restOffset, float t) const {
    // Uses the same offset and tilt as FixedUpdate gives the body, so carried points stay rigid
    // with the module; a zero rest offset gives the module's own position.
    return initialPosition_ + SwayOffset(t) + Engine::Quaternion::Euler(SwayAngles(t)) * restOffset;
}

void BalloonModule::FixedUpdate() {
    Engine::Rigidbody* body = rigidbody_.Get();
    if (!body || popped_ || world().time().frameCount() < kSwayFirstFrame) return;
    const float t = world().time().time();
    // Holds the position from before this step's move.
    lastPos_ = transform().position();
    body->MovePosition(initialPosition_ + SwayOffset(t));
    body->MoveRotation(Engine::Quaternion::Euler(SwayAngles(t)));
    CarryBalloon();
    CarryCrew(t);
}

void BalloonModule::CarryBalloon() {
    Balloon* b = carryBalloon_ ? balloon_.Get() : nullptr;
    if (!b) return;
    const float t = world().time().time();
    b->transform().SetPositionAndRotation(SwayPoint(balloonOffset_, t),
                                          Engine::Quaternion::Euler(SwayAngles(t)));
}

void BalloonModule::CarryCrew(float t) {
    std::erase_if(riders_, [](const Rider& r) { return !r.archer.Get() || r.archer.Get()->IsDead(); });
    for (Rider& rider : riders_) {
        Archer* archer = rider.archer.Get();
        const Engine::Vector3 carried = SwayPoint(rider.restOffset, t);
        // Moves by the change since the last step, not to the carried point itself, so an archer
        // standing off its start keeps that distance. If the point goes from y 21.0 to 21.2, a
        // body at 20.9 goes to 21.1.
        if (Engine::Rigidbody* body = archer->body(); body && body->isKinematic())
            body->MovePosition(body->position() + (carried - rider.carried));
        archer->SetStartPosition(carried);
        // Updated for non-kinematic archers too; otherwise the first step after a switch to
        // kinematic would add all the sway missed until then in one jump.
        rider.carried = carried;
    }
}

void BalloonModule::OnBalloonPop() {
    if (popped_) return;
    // Also stops the sway in FixedUpdate, as the module's object may live on until the frame ends.
    popped_ = true;
    Engine::Log::Info("[BalloonModule] '{}' lost its balloon; its platform falls", gameObject().name());
    if (explosionSFX_)
        if (auto* sounds = Bowfolk::SoundManager::Instance(world()))
            sounds->PlaySound(explosionSFX_, transform().position());

    // The crew stands on the module's structure and wakes the way it does when its footing
    // breaks, so it falls with the platform instead of hanging in the air.
    if (DestructionBody* structure = gameObject().GetComponentInChildren<DestructionBody>(true))
        structure->OnBreakPiece().Invoke();
    for (const Engine::Ref<Unit>& crew : units_)
        if (Unit* unit = crew.Get())
            if (Engine::Rigidbody* body = unit->body()) body->WakeUp();
    // While whole, the module may be drawn as one combined mesh that goes with it: the falling
    // platform's own renderers draw it from here on.
    for (CombinedMeshProxy* proxy : gameObject().GetComponentsInChildren<CombinedMeshProxy>(true))
        proxy->Swap();
    if (Engine::Rigidbody* platform = platform_.Get()) {
        // A kinematic body ignores torque, so it has to become dynamic before the impulse.
        platform->SetIsKinematic(false);
        platform->AddTorque(world().random().insideUnitSphere() * kPopTorque, Engine::ForceMode::Impulse);
        // The platform must leave the hierarchy before the module's object is destroyed below, or
        // it would be destroyed with it.
        platform->transform().SetParent(nullptr, true);
        SetLayerOfActive(platform->gameObject(), kFallingLayer);
    }
    if (CastleModule* module = gameObject().GetComponent<CastleModule>())
        if (Castle* castle = gameObject().GetComponentInParent<Castle>()) castle->RemoveModule(module);
    if (RigidBodyUnitsDamager* damager = damager_.Get()) damager->SetEnabled(true);
    Engine::Destroy(&gameObject());
}

}  // namespace Bowfolk
