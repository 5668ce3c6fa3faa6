/*
 * Switches a rigged character between animation and a physics ragdoll. Activate turns the animator
 * off, lets the bodies go with the incoming velocity and may start a ground slide. Contact reports
 * are stored and read by the physics step, which drives the slide and counts still time until
 * Settle freezes the bodies and raises the event. ResetToAnimated undoes this and has to run
 * before Activate succeeds again. StopSlide and the reset write back defaults cached from the rig,
 * so these must be read before a body is altered.
 */
#include "slingshot/gameplay/slingshot_ragdoll_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/serialization/field_visitor.h"
#include "slingshot/gameplay/ragdoll_rig.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_ragdoll_contact.h"

namespace SlingshotGame {

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// The smallest positive float, so a value above it is in effect simply greater than zero.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
constexpr float kDegToRad = 0.017453292f;
// The fallback values stand in when no settings were injected.
constexpr float kFallbackSettleSpeed = 0.3f;
constexpr float kFallbackSettleAngularSpeed = 1.0f;
constexpr float kFallbackSettleDelay = 0.5f;
constexpr float kFallbackStillDuration = 0.4f;
constexpr float kFallbackMaxDuration = 8.0f;
constexpr float kFallbackMaxSlope = 45.0f;
// Seconds a slide may wait for its first touch of the ground before it is given up.
constexpr float kAirWaitForGround = 0.15f;
// Seconds during which a low measured speed does not end the slide, so the start impulse has time
// to show in the velocities.
constexpr float kSlideMeasureGrace = 0.2f;
// A contact that is not ground and whose normal points back along x by more than this counts as a
// wall ahead.
constexpr float kBlockedNormalX = -0.2f;

float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// Only finite numbers reach a body: anything else counts as nothing.
Vector3 FiniteVector(const Vector3& v) {
    return {FiniteOr(v.x, 0.0f), FiniteOr(v.y, 0.0f), FiniteOr(v.z, 0.0f)};
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The ground tangent that points forward on level ground, or zero for a normal without x or y.
Vector3 SlideDirection(const Vector3& normal) {
    // The normal (0, 1) gives (1, 0), and the slope normal (0.6, 0.8) gives (0.8, -0.6), which is
    // forward and downhill. The z part is ignored because the slide runs in the x-y plane.
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    if (!(length > 1e-5f) || !std::isfinite(length)) return {};
    return {normal.y / length, -normal.x / length, 0.0f};
}

}  // namespace

void SlingshotRagdollController::Inject(Engine::Injector& injector) {
    Settings_ = injector.TryGet<SlingshotGameSettings>();
}

void SlingshotRagdollController::Visit(Engine::FieldVisitor& v) {
    v.Field("ragdollRig", ragdollRig_);
}

void SlingshotRagdollController::SetRig(RagdollRig* rig) {
    ragdollRig_ = rig;
}

void SlingshotRagdollController::Awake() {
    ResolveRig();
    // Caching has to come before interpolation is turned off; otherwise None would be stored as
    // the default and Activate could not bring the rig's own mode back.
    CacheBodyDefaults();
    SetAnimatedBodyInterpolation();
}

void SlingshotRagdollController::OnDestroy() {
    // The colliders get their own materials back before the slide material is let go.
    StopSlide();
    slideMaterial_.reset();
}

// --- settings

float SlingshotRagdollController::GroundLimit() const {
    // The slope limit becomes a lowest normal y. At 45 degrees it is about 0.707, so the normal
    // (0.6, 0.8) is ground and (0.8, 0.6) is not.
    const float slope = Settings_ ? std::clamp(Settings_->SlideMaxSlope(), 0.0f, 80.0f) : kFallbackMaxSlope;
    return std::cos(slope * kDegToRad);
}
float SlingshotRagdollController::SettleSpeed() const {
    // The lower bound keeps a setting of 0 from demanding a perfectly motionless body.
    return Settings_ ? std::max(0.01f, Settings_->RagdollSettleSpeed()) : kFallbackSettleSpeed;
}
float SlingshotRagdollController::SettleAngularSpeed() const {
    return Settings_ ? std::max(0.01f, Settings_->RagdollSettleAngularSpeed()) : kFallbackSettleAngularSpeed;
}
float SlingshotRagdollController::SettleDelay() const {
    return Settings_ ? std::max(0.0f, Settings_->RagdollSettleDelay()) : kFallbackSettleDelay;
}
float SlingshotRagdollController::StillDuration() const {
    return Settings_ ? std::max(0.1f, Settings_->RagdollStillDuration()) : kFallbackStillDuration;
}
float SlingshotRagdollController::MaxDuration() const {
    // The limit is at least delay plus still time: with 0.5 and 0.4 seconds, a configured 0.3
    // becomes 0.9, which leaves room for the normal way of settling.
    return Settings_ ? std::max(SettleDelay() + StillDuration(), Settings_->RagdollMaxDuration())
                     : kFallbackMaxDuration;
}
float SlingshotRagdollController::InheritedVelocityMultiplier() const {
    return Settings_ ? FiniteOr(Settings_->RagdollInheritedVelocityMultiplier(), 1.0f) : 1.0f;
}
float SlingshotRagdollController::ImpactImpulseMultiplier() const {
    return Settings_ ? FiniteOr(Settings_->RagdollImpactImpulseMultiplier(), 1.0f) : 1.0f;
}

// --- set-up

void SlingshotRagdollController::ResolveRig() {
    // A rig that is already set wins; the search below this object, inactive children included, is
    // the fallback.
    if (ragdollRig_.Get()) return;
    ragdollRig_ = gameObject().GetComponentInChildren<RagdollRig>(true);
}

void SlingshotRagdollController::CacheBodyDefaults() {
    RagdollRig* rig = ragdollRig_.Get();
    // A filled list is not read again, because drag, material and pose may by then be those of a
    // ragdoll. Without a rig the list stays empty, so a later call can still fill it.
    if (!bodyDefaults_.empty() || !rig) return;
    for (const RagdollPart& part : rig->Parts()) {
        Engine::Rigidbody* body = part.Rigidbody();
        if (!body) continue;
        BodyDefaults defaults;
        defaults.Body = body;
        defaults.Collider = part.Collider();
        defaults.Material = part.Collider() ? part.Collider()->sharedMaterial() : nullptr;
        defaults.Damping = body->drag();
        defaults.Constraints = body->constraints();
        defaults.Interpolation = body->interpolation();
        // The local pose at this moment stands for the animated one; ResetToAnimated puts the bone
        // back to it.
        defaults.AnimatedLocalPosition = body->transform().localPosition();
        defaults.AnimatedLocalRotation = body->transform().localRotation();
        bodyDefaults_.push_back(std::move(defaults));
        // Without a reporter that points back here, the body's collisions would not reach
        // UpdateContact. One that is already there is reused.
        SlingshotRagdollContact* contact = body->gameObject().GetComponent<SlingshotRagdollContact>();
        if (!contact) contact = body->gameObject().AddComponent<SlingshotRagdollContact>();
        contact->SetOwner(this);
    }
}

void SlingshotRagdollController::SetAnimatedBodyInterpolation() {
    // Bodies go without interpolation while animated; Activate gives them their cached mode back.
    for (BodyDefaults& d : bodyDefaults_)
        if (Engine::Rigidbody* body = d.Body.Get())
            body->SetInterpolation(Engine::RigidbodyInterpolation::None);
}

void SlingshotRagdollController::SyncPhysics() {
    world().GetOrCreateSystem<Engine::PhysicsWorld>().SyncTransforms();
}

// --- what others read

Engine::Animator* SlingshotRagdollController::Animator() const {
    const RagdollRig* rig = ragdollRig_.Get();
    return rig ? rig->Animator() : nullptr;
}

bool SlingshotRagdollController::TryGetHips(const RagdollPart*& part) const {
    part = nullptr;
    const RagdollRig* rig = ragdollRig_.Get();
    if (!rig || !rig->TryGetPart(HumanBodyBones::Hips, part)) return false;
    // Hips count only with both a body and a collider. Callers that get true rely on this and use
    // the two without a null check.
    if (part->Rigidbody() && part->Collider()) return true;
    part = nullptr;
    return false;
}

bool SlingshotRagdollController::IsHipsCollider(const Engine::Collider* collider) const {
    const RagdollPart* hips = nullptr;
    return collider && TryGetHips(hips) && hips->Collider() == collider;
}

Vector3 SlingshotRagdollController::FollowPosition() const {
    const RagdollPart* hips = nullptr;
    if (TryGetHips(hips)) return hips->Rigidbody()->position();
    return transform().position();
}

// --- activation

bool SlingshotRagdollController::Activate(Vector3 v, Vector3 p, Vector3 n) {
    ResolveRig();
    const RagdollPart* hips = nullptr;
    // Starts only from Inactive, so a call during a ragdoll or after it settled returns false.
    // Usable hips also prove that the rig exists, which the dereference below needs.
    if (State_ != SlingshotRagdollState::Inactive || !TryGetHips(hips)) return false;
    RagdollRig& rig = *ragdollRig_.Get();
    // The point p is not cleaned here: a non-finite one has to be noticed later and skip the
    // impact, not turn into the origin.
    v = FiniteVector(v);
    n = FiniteVector(n);

    CacheBodyDefaults();
    contacts_.clear();
    stillTimer_ = 0.0f;
    slideTimer_ = 0.0f;
    touchedGround_ = false;

    // A slide needs settings, a normal flat enough to count as ground and a time limit above zero.
    sliding_ = Settings_ && n.y >= GroundLimit() && std::max(0.0f, Settings_->SlideMaxDuration()) > 0.0f;
    const Vector3 d = SlideDirection(n);
    const float m = InheritedVelocityMultiplier();
    // The share of the velocity that runs along the ground, with backward motion counted as zero.
    // On level ground v = (10, -5) with m = 1 gives 10; a retention of 0.5 and a start impulse of
    // 2 then make slideSpeed_ 7.
    const float along = std::max(0.0f, d.x * v.x * m + d.y * v.y * m);
    const float retention = Settings_ ? std::clamp(Settings_->SlideVelocityRetention(), 0.0f, 1.0f) : 0.0f;
    const float startImpulse = Settings_ ? std::max(0.0f, Settings_->SlideStartImpulse()) : 0.0f;
    slideSpeed_ = along * retention + startImpulse;
    // At or below the settle speed TickSlide would end the slide on its first step, so it is not
    // started.
    sliding_ = sliding_ && slideSpeed_ > SettleSpeed();
    if (sliding_) ApplySlidePhysics();

    // The animator goes off before the bodies are released, so it no longer runs while physics
    // moves them.
    if (Engine::Animator* animator = rig.Animator()) {
        if (animator->enabled()) animator->Update(0.0f);
        animator->SetEnabled(false);
    }

    rig.ApplyReferencePoseTargets();
    CaptureActivationPose();
    // CaptureActivationPose has placed the bodies and switched their colliders on, so the sync and
    // the self-collision rules work with the final set-up.
    SyncPhysics();
    rig.ApplySelfCollisionRules();

    // The z part is dropped to keep the motion in the x-y plane. All bodies get the same velocity,
    // so the figure sets off as one piece.
    const Vector3 inherited{v.x * m, v.y * m, 0.0f};
    for (const RagdollPart& part : rig.Parts()) {
        Engine::Rigidbody* body = part.Rigidbody();
        if (!body) continue;
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        // The depth lock is added to the constraints the hips already have; ResetToAnimated writes
        // the cached set back.
        if (part.Bone() == HumanBodyBones::Hips)
            body->SetConstraints(body->constraints() | FreezeDepthPosition);
        body->SetVelocity(inherited);
        body->SetAngularVelocity({});
    }
    for (BodyDefaults& defaults : bodyDefaults_)
        if (Engine::Rigidbody* body = defaults.Body.Get()) body->SetInterpolation(defaults.Interpolation);

    // Without a slide the hit is passed on as one impulse at p to the nearest body. A slide skips
    // this because TickSlide gives its own push.
    if (!sliding_ && IsFinite(p) && v.x * v.x + v.y * v.y > kEpsilon) {
        if (Engine::Rigidbody* closest = FindClosestBody(p)) {
            const Vector3 impulse = Vector3{v.x, v.y, 0.0f} * ImpactImpulseMultiplier();
            if (IsFinite(impulse)) closest->AddForceAtPosition(impulse, p, Engine::ForceMode::Impulse);
        }
    }

    // From here on new touches count; UpdateContact drops them while the state is not Active.
    State_ = SlingshotRagdollState::Active;
    settleTimer_ = 0.0f;
    return true;
}

// The root's transform can differ from the pose of its rigid body, so the parts are placed
// relative to the rigid body when there is one. All target poses are worked out before a body is
// moved, because moving one may shift the transforms of its children and spoil later readings.
void SlingshotRagdollController::CaptureActivationPose() {
    activationPoses_.clear();
    const Engine::Transform& root = transform();
    Vector3 rootPosition = root.position();
    Quaternion rootRotation = root.rotation();
    if (const Engine::Rigidbody* own = gameObject().GetComponent<Engine::Rigidbody>()) {
        rootPosition = own->position();
        rootRotation = own->rotation();
    }
    // The turn from the transform's rotation to the rigid body's. When the two agree it is the
    // identity, and a root body 0.1 ahead in x simply moves each part 0.1 ahead.
    const Quaternion q = rootRotation * Quaternion::Inverse(root.rotation());
    for (const BodyDefaults& defaults : bodyDefaults_) {
        const Engine::Rigidbody* body = defaults.Body.Get();
        if (!body) {
            // The empty entry keeps both lists the same length, since the loop below pairs them by
            // index.
            activationPoses_.push_back({});
            continue;
        }
        const Engine::Transform& t = body->transform();
        activationPoses_.push_back({rootPosition + q * (t.position() - root.position()), q * t.rotation()});
    }
    for (size_t i = 0; i < bodyDefaults_.size(); ++i) {
        Engine::Rigidbody* body = bodyDefaults_[i].Body.Get();
        if (!body) continue;
        // Bodies are held kinematic while they are placed; Activate makes them dynamic after the
        // sync.
        body->SetIsKinematic(true);
        if (IsFinite(activationPoses_[i].Position)) {
            body->SetPosition(activationPoses_[i].Position);
            body->SetRotation(activationPoses_[i].Rotation);
        }
        if (Engine::Collider* collider = bodyDefaults_[i].Collider.Get()) collider->SetEnabled(true);
    }
}

Engine::Rigidbody* SlingshotRagdollController::FindClosestBody(Vector3 point) const {
    const RagdollRig* rig = ragdollRig_.Get();
    if (!rig) return nullptr;
    Engine::Rigidbody* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const RagdollPart& part : rig->Parts()) {
        Engine::Rigidbody* body = part.Rigidbody();
        if (!body) continue;
        // Squared distances give the same order without a square root. The first body is taken
        // whatever its distance, so null comes back only when there is no rig or no body.
        const float d = (body->worldCenterOfMass() - point).sqrMagnitude();
        if (!closest || d < best) {
            closest = body;
            best = d;
        }
    }
    return closest;
}

// --- contacts

void SlingshotRagdollController::UpdateContact(SlingshotRagdollContact& source,
                                               const Engine::Collision& collision, bool exited) {
    Engine::Collider* touched = collision.collider;
    auto entry = std::find_if(contacts_.begin(), contacts_.end(), [&](const ContactEntry& e) {
        return e.Reporter.Get() == &source && e.Touched.Get() == touched;
    });
    // Exits are handled before the state check, so entries also go away once the ragdoll has
    // settled.
    if (exited) {
        if (entry != contacts_.end()) contacts_.erase(entry);
        return;
    }
    if (State_ != SlingshotRagdollState::Active || !touched) return;
    // Touches between the character's own parts are neither ground nor wall.
    if (touched->transform().IsChildOf(transform())) return;
    const float groundLimit = GroundLimit();
    ContactState state;
    // The state is built from this report alone and replaces the old one, so a wall no longer
    // touched stops counting. Ground is tested first: with a limit of 0.707, (-0.6, 0.8) is ground
    // despite its negative x, (-1, 0) blocks, and (1, 0) does neither.
    for (const Engine::ContactPoint& point : collision.contacts) {
        const Vector3 normal = FiniteVector(point.normal);
        if (normal.y >= groundLimit)
            state.GroundNormal += normal;
        else if (normal.x < kBlockedNormalX)
            state.Blocked = true;
    }
    if (entry != contacts_.end())
        entry->State = state;
    else
        contacts_.push_back({&source, touched, state});
}

// --- the physics step

void SlingshotRagdollController::FixedUpdate() {
    TickPhysicsStep(world().time().fixedDeltaTime());
}

void SlingshotRagdollController::TickPhysicsStep(float fixedStep) {
    if (State_ != SlingshotRagdollState::Active) return;
    settleTimer_ += fixedStep;
    // The slide goes first, because it may end in this step and IsStill says no while one is
    // running.
    TickSlide(fixedStep);
    // A single moving step sets the count back to zero, so the still time has to pass without a
    // break.
    stillTimer_ = IsStill() ? stillTimer_ + fixedStep : 0.0f;
    const float limit = MaxDuration();
    // With a delay of 0.5, a still time of 0.4 and a limit of 8 seconds, a figure at rest from the
    // start settles after about 0.5 seconds, and one that keeps moving is stopped at 8.
    if (settleTimer_ < limit) {
        if (settleTimer_ >= SettleDelay() && stillTimer_ >= StillDuration()) Settle();
    } else {
        Settle();
    }
}

void SlingshotRagdollController::Settle() {
    StopSlide();
    if (RagdollRig* rig = ragdollRig_.Get()) {
        for (const RagdollPart& part : rig->Parts()) {
            Engine::Rigidbody* body = part.Rigidbody();
            if (!body) continue;
            body->SetVelocity({});
            body->SetAngularVelocity({});
            body->SetIsKinematic(true);
        }
    }
    // The state changes before the event, so a listener may call ResetToAnimated at once without
    // its Inactive state being overwritten here.
    State_ = SlingshotRagdollState::Settled;
    Settled_.Invoke();
}

bool SlingshotRagdollController::IsStill() const {
    const float s = SettleSpeed();
    const float w = SettleAngularSpeed();
    if (const RagdollRig* rig = ragdollRig_.Get()) {
        for (const RagdollPart& part : rig->Parts()) {
            const Engine::Rigidbody* body = part.Rigidbody();
            // Sleeping bodies count as still. The others must keep within both limits, compared as
            // squares to save the roots.
            if (!body || body->IsSleeping()) continue;
            if (body->velocity().sqrMagnitude() > s * s) return false;
            if (body->angularVelocity().sqrMagnitude() > w * w) return false;
        }
    }
    return !sliding_;
}

void SlingshotRagdollController::TickSlide(float fixedStep) {
    // While it lasts, the slide steers the figure's common speed towards slideSpeed_, which itself
    // runs down over time.
    if (!sliding_) return;
    slideTimer_ += fixedStep;
    Vector3 ground;
    for (const ContactEntry& entry : contacts_) {
        const Engine::Collider* touched = entry.Touched.Get();
        // An entry goes away only through an exit report or a full clear, so one whose collider
        // was destroyed or switched off may remain and must be skipped.
        if (!entry.Reporter.Get() || !touched || !touched->enabled() ||
            !touched->gameObject().activeInHierarchy())
            continue;
        if (entry.State.Blocked) {
            StopSlide();
            return;
        }
        ground += entry.State.GroundNormal;
    }
    const float maxDuration = Settings_ ? std::max(0.0f, Settings_->SlideMaxDuration()) : 0.0f;
    if (slideTimer_ >= maxDuration || slideSpeed_ <= SettleSpeed()) {
        StopSlide();
        return;
    }
    // Before the first touch the slide waits for ground for a short time; after it, a single step
    // without ground ends the slide.
    if (ground.sqrMagnitude() < 0.001f) {
        if (touchedGround_ || slideTimer_ > kAirWaitForGround) StopSlide();
        return;
    }
    const Vector3 d = SlideDirection(ground);
    if (!touchedGround_) {
        touchedGround_ = true;
        // Scaling by mass gives the bodies the same gain in speed: a start impulse of 2 adds 2
        // metres per second to a body of 1 kg as well as to one of 5. The step then ends, and
        // speed control begins with the next one.
        const float startImpulse = Settings_ ? std::max(0.0f, Settings_->SlideStartImpulse()) : 0.0f;
        if (startImpulse > 0.0f) {
            for (const BodyDefaults& defaults : bodyDefaults_) {
                Engine::Rigidbody* body = defaults.Body.Get();
                if (!body) continue;
                const Vector3 impulse = d * (startImpulse * body->mass());
                if (IsFinite(impulse)) body->AddForce(impulse, Engine::ForceMode::Impulse);
            }
            return;
        }
    }
    // The speed of the common centre of mass along the ground: bodies of 3 and 1 kg moving that
    // way at 4 and 8 give (12 + 8) / 4 = 5. The floor under the mass avoids a division by zero.
    Vector3 momentum;
    float mass = 0.0f;
    for (const BodyDefaults& defaults : bodyDefaults_) {
        const Engine::Rigidbody* body = defaults.Body.Get();
        if (!body || !std::isfinite(body->mass())) continue;
        momentum += body->velocity() * body->mass();
        mass += body->mass();
    }
    const float u = Vector3::Dot(d, momentum) / std::max(0.001f, mass);
    if (slideTimer_ > kSlideMeasureGrace && u <= SettleSpeed()) {
        StopSlide();
        return;
    }
    const float deceleration = Settings_ ? std::max(0.0f, Settings_->SlideDeceleration()) : 0.0f;
    const float maxAcceleration = Settings_ ? std::max(0.0f, Settings_->SlideMaxAcceleration()) : 0.0f;
    slideSpeed_ = std::max(0.0f, slideSpeed_ - fixedStep * deceleration);
    if (!(fixedStep > 0.0f)) return;
    // The acceleration that would close the gap to slideSpeed_ in one step, held within the limit.
    // A gap of 0.1 at a step of 0.02 asks for 5, and a limit of 3 leaves 3; a figure that is too
    // fast gets a negative value and is braked.
    const float a = std::clamp((slideSpeed_ - u) / fixedStep, -maxAcceleration, maxAcceleration);
    const Vector3 acceleration = d * a;
    if (!IsFinite(acceleration)) return;
    for (const BodyDefaults& defaults : bodyDefaults_)
        if (Engine::Rigidbody* body = defaults.Body.Get())
            body->AddForce(acceleration, Engine::ForceMode::Acceleration);
}

void SlingshotRagdollController::ApplySlidePhysics() {
    if (!slideMaterial_) {
        // Made here and never saved: it only lives while this controller does.
        slideMaterial_ = std::make_shared<Engine::PhysicsMaterial>("Slingshot runtime ground slide");
        // With Minimum the lower value of the two touching surfaces counts, so rough or bouncy
        // ground cannot override the friction and zero bounce set here.
        slideMaterial_->SetFrictionCombine(Engine::PhysicsMaterialCombine::Minimum);
        slideMaterial_->SetBounceCombine(Engine::PhysicsMaterialCombine::Minimum);
        slideMaterial_->SetBounciness(0.0f);
    }
    const float friction = Settings_ ? std::clamp(Settings_->SlideFriction(), 0.0f, 1.0f) : 0.0f;
    // The material is kept from one slide to the next, so its friction is set again from the
    // current settings.
    slideMaterial_->SetDynamicFriction(friction);
    slideMaterial_->SetStaticFriction(friction);
    const float damping = Settings_ ? std::max(0.0f, Settings_->SlideLinearDamping()) : 0.0f;
    for (const BodyDefaults& defaults : bodyDefaults_) {
        if (Engine::Rigidbody* body = defaults.Body.Get()) body->SetDrag(damping);
        if (Engine::Collider* collider = defaults.Collider.Get()) collider->SetSharedMaterial(slideMaterial_);
    }
}

void SlingshotRagdollController::StopSlide() {
    // May be called with no slide running: the cached drag is written back anyway, and a
    // collider's material is changed only where it differs from the default.
    sliding_ = false;
    for (const BodyDefaults& defaults : bodyDefaults_) {
        if (Engine::Rigidbody* body = defaults.Body.Get()) body->SetDrag(defaults.Damping);
        Engine::Collider* collider = defaults.Collider.Get();
        if (collider && collider->sharedMaterial() != defaults.Material)
            collider->SetSharedMaterial(defaults.Material);
    }
}

// --- back to the animation

void SlingshotRagdollController::ResetToAnimated() {
    // Can be called from any state, even before the first activation, because the set-up runs
    // first. As in Awake, caching comes before interpolation is turned off.
    ResolveRig();
    CacheBodyDefaults();
    SetAnimatedBodyInterpolation();
    StopSlide();
    contacts_.clear();
    for (const BodyDefaults& defaults : bodyDefaults_)
        if (Engine::Rigidbody* body = defaults.Body.Get()) body->SetConstraints(defaults.Constraints);
    RagdollRig* rig = ragdollRig_.Get();
    if (rig) {
        for (const RagdollPart& part : rig->Parts()) {
            if (Engine::Rigidbody* body = part.Rigidbody()) {
                // Velocities are cleared while the body is still dynamic; one that Settle already
                // froze needs no clearing.
                if (!body->isKinematic()) {
                    body->SetVelocity({});
                    body->SetAngularVelocity({});
                }
                body->SetIsKinematic(true);
                body->SetUseGravity(false);
            }
            // The ragdoll's colliders stay off while the character is animated;
            // CaptureActivationPose turns them on again.
            if (Engine::Collider* collider = part.Collider()) collider->SetEnabled(false);
        }
        // The animation's pose: this engine's animator has no bones to pose, so the bones go back
        // to where the animation holds them.
        for (const BodyDefaults& defaults : bodyDefaults_) {
            Engine::Rigidbody* body = defaults.Body.Get();
            if (!body) continue;
            body->transform().SetLocalPosition(defaults.AnimatedLocalPosition);
            body->transform().SetLocalRotation(defaults.AnimatedLocalRotation);
        }
        if (Engine::Animator* animator = rig->Animator()) {
            animator->SetEnabled(true);
            animator->Rebind();
            animator->Update(0.0f);
        }
    }
    stillTimer_ = 0.0f;
    State_ = SlingshotRagdollState::Inactive;
    settleTimer_ = 0.0f;
    // The bones were moved through their transforms, so physics has to be brought in line with
    // them.
    if (rig) SyncPhysics();
}

}  // namespace SlingshotGame
