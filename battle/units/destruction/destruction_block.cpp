/*
 * Takes a castle block from standing to rubble and back. Damage only wears the health down and
 * asks the owning DestructionBody to remove the block; the break itself comes through Break,
 * through Claim followed by BecomeDebris, or through BreakFake, and these share the broken_ flag,
 * so one of them wins. Pushes that arrive between Claim and BecomeDebris are stored and applied
 * once there is a rigid body. ResetPiece cancels the running tweens, restores the pose captured in
 * Awake and leaves the block without an owner until SetBody is called.
 */
#include "battle/units/destruction/destruction_block.h"

#include <cmath>

#include "battle/units/destruction/destruction_body.h"
#include "battle/units/destruction/explosion_bricks_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace Bowfolk {

void DestructionPiece::Visit(Engine::FieldVisitor& v) {
    v.Field("collider", collider_);
    v.Field("graphIndex", graphIndex_);
    v.Field("isKinematic", isKinematic_);
}

DestructionBody* DestructionPiece::body() const {
    return body_.Get();
}

void DestructionPiece::SetBody(DestructionBody* body) {
    body_ = body;
}

void DestructionPiece::Awake() {
    CaptureBuiltPose();
}

// The pose is stored relative to the parent, so a reset block fits its castle even if the castle
// has moved since. It must be taken before a break changes the parent, hence the call from Awake.
void DestructionPiece::CaptureBuiltPose() {
    Engine::Transform& t = transform();
    originalParent_ = t.parent();
    originalLocalPosition_ = t.localPosition();
    originalLocalRotation_ = t.localRotation();
    originalLocalScale_ = t.localScale();
    originalLayer_ = gameObject().layer();
    poseCaptured_ = true;
}

void DestructionPiece::Damage(const DamageInfo& info) {
    if (isKinematic_) return;
    // Not clamped: from 5, a hit of 3 leaves 2 and another of 3 leaves -1, which asks for removal.
    // Further hits ask again while the block has an owner; a break clears the owner and ends that.
    health_ -= info.damage;
    if (health_ > 0.0f) return;
    if (DestructionBody* owner = body_.Get()) owner->RemovePieceOnDamage(graphIndex_);
}

Engine::Tween DestructionPiece::Shrink(float duration, float delay) {
    // The callback holds a reference that can turn null, so a block destroyed before the shrink
    // ends is simply skipped.
    Engine::Ref<Engine::GameObject> self(&gameObject());
    return Engine::Tweens::Scale(transform(), 0.0f, duration)
        .SetEase(Engine::Ease::InCirc)
        .SetDelay(delay)
        .SetLink(gameObject())
        .OnComplete([self] {
            if (Engine::GameObject* go = self.Get()) go->SetActive(false);
        });
}

bool DestructionPiece::Break(float fadeOut) {
    if (!Claim()) return false;
    BecomeDebris(fadeOut);
    return true;
}

bool DestructionPiece::Claim() {
    if (broken_ || isKinematic_) return false;
    broken_ = true;
    awaitingBody_ = true;
    DestructionBody* owner = body_.Get();
    // Read from the owner before the link to it is cut below; BecomeDebris may run later and could
    // no longer ask for it.
    debrisParent_ = owner ? owner->DebrisParent() : nullptr;
    body_ = nullptr;
    return true;
}

void DestructionPiece::BecomeDebris(float fadeOut) {
    // Lets a claim be finished once only, and turns a late call into nothing when ResetPiece has
    // already cancelled the claim.
    if (!awaitingBody_) return;
    awaitingBody_ = false;
    auto* rb = gameObject().AddComponent<Engine::Rigidbody>();
    // A zero mass would make the first push fling it off; until its wall weighs it, the body
    // keeps the engine's default.
    if (mass_ > 0.0f) rb->SetMass(mass_);
    rigidBody_ = rb;
    // The world pose is kept, so the block starts to fall from where it stood.
    transform().SetParent(debrisParent_.Get(), true);
    debrisParent_ = nullptr;
    fadeTween_.Kill();
    // The fade time is a delay before a shrink of one second: with 3, the block is hidden after 4
    // seconds.
    fadeTween_ = Shrink(1.0f, fadeOut);
}

void DestructionPiece::HoldPush(float impulse, const Engine::Vector3& position, float radius) {
    heldPushes_.push_back({impulse, position, radius});
}

// Call it after BecomeDebris: without a rigid body the stored pushes are dropped, as the list is
// cleared either way.
void DestructionPiece::ApplyHeldPushes() {
    Engine::Rigidbody* rb = rigidBody_.Get();
    for (const HeldPush& push : heldPushes_)
        if (rb)
            rb->AddExplosionForce(push.impulse, push.position, push.radius, 0.0f, Engine::ForceMode::Impulse);
    heldPushes_.clear();
}

// The blast's position and force play no part; heading, distance, height and speed are drawn at
// random. The block is marked broken without awaiting a body, so a later BecomeDebris does nothing
// to it.
bool DestructionPiece::BreakFake(Engine::Transform* debrisParent, const Engine::Vector3& /*explosionPos*/,
                                 float /*force*/, const ExplosionBricksSettings& settings) {
    if (broken_ || isKinematic_) return false;
    broken_ = true;
    body_ = nullptr;
    Engine::Transform& t = transform();
    t.SetParent(debrisParent, true);
    const Engine::Vector3 start = t.position();
    Engine::Random& random = world().random();
    const float theta = random.Range(0.0f, 360.0f) * Engine::Mathf::Deg2Rad;
    const float distance = random.Range(settings.HorizontalDistMin, settings.HorizontalDistMax);
    const float height = random.Range(settings.ArcHeightMin, settings.ArcHeightMax);
    // The end height is a world height, not an offset from the start, so blocks from any floor
    // sink to the same level.
    const Engine::Vector3 end(start.x + std::sin(theta) * distance, -settings.FallDepth,
                              start.z + std::cos(theta) * distance);
    const float speed = random.Range(settings.FlightSpeedMin, settings.FlightSpeedMax);
    // The throw's rise over its start is climb·u - bend·u² as u goes 0 → 1. We want the top of
    // that hump to be `height` and its end to sit `depthBelowStart` lower than the start; the top's
    // place along the throw is then the positive root of a quadratic, and climb and bend follow.
    const float depthBelowStart = start.y + settings.FallDepth;
    // With a start height of 6, a FallDepth of 2 and a hump of 1, depthBelowStart is 8 and q is 8,
    // so peak is (3 - 1) / 8 = 0.25, climb 8 and bend 16. At u = 0.25 the rise is 2 - 1 = 1, and
    // at u = 1 it is 8 - 16 = -8.
    const float q = depthBelowStart / height;
    const float peak = (std::sqrt(q + 1.0f) - 1.0f) / q;
    const float climb = 2.0f * height / peak;
    const float bend = height / (peak * peak);
    // Timed along the straight line from start to end; the curved path is longer, so the block
    // really moves faster than the drawn speed.
    const float duration = Engine::Vector3::Distance(end, start) / speed;
    // Bad toss settings (no hump, a start already below where rubble sinks to, no speed) give a
    // NaN or backwards curve; such a brick just shrinks where it stands.
    if (!(height > 0.0f) || !(depthBelowStart > 0.0f) || !std::isfinite(climb) || !std::isfinite(bend) ||
        !(duration > 0.0f) || !std::isfinite(duration)) {
        HideQuick(settings.HideScaleDuration);
        // Still true, since the block has already left its castle and counts as broken.
        return true;
    }
    Engine::Ref<Engine::Transform> self(&t);
    arcTween_ = Engine::Tweens::Float(world(), 0.0f, 1.0f, duration,
                                      [self, start, end, climb, bend](float time) {
                                          Engine::Transform* piece = self.Get();
                                          if (!piece) return;
                                          const float c = Engine::Mathf::Clamp01(time);
                                          piece->SetPosition({start.x + c * (end.x - start.x),
                                                              start.y + climb * time - bend * time * time,
                                                              start.z + c * (end.z - start.z)});
                                      })
                    .SetEase(Engine::Ease::Linear)
                    .SetUpdate(false)
                    .SetLink(gameObject());
    const Engine::Vector3 spin(random.Range(-360.0f, 360.0f), random.Range(-360.0f, 360.0f),
                               random.Range(-360.0f, 360.0f));
    // The tumble lasts between half and all of the flight, so it does not outlast the throw.
    spinTween_ = Engine::Tweens::LocalRotate(t, spin, random.Range(0.5f * duration, duration),
                                             Engine::RotateMode::LocalAxisAdd)
                     .SetEase(Engine::Ease::Linear)
                     .SetLink(gameObject());
    Engine::Ref<Engine::GameObject> object(&gameObject());
    fadeTween_.Kill();
    // Kept in the fade slot so that HideQuick can replace it. The lifetime runs from the break,
    // not the landing: if it is shorter than the flight, the block vanishes in the air.
    fadeTween_ = Engine::Tweens::DelayedCall(
                     world(), settings.BrickLifetime,
                     [object] {
                         if (Engine::GameObject* go = object.Get()) go->SetActive(false);
                     },
                     false)
                     .SetLink(gameObject());
    return true;
}

void DestructionPiece::HideQuick(float duration) {
    // Only the pending vanish is cancelled; a running throw carries on while the block shrinks.
    fadeTween_.Kill();
    fadeTween_ = Shrink(duration, 0.0f);
}

void DestructionPiece::KillAnimations() {
    fadeTween_.Kill();
    arcTween_.Kill();
    spinTween_.Kill();
}

void DestructionPiece::ResetPiece() {
    // Has to come first: a throw or fade left running would move, shrink or hide the restored
    // block.
    KillAnimations();
    if (Engine::Rigidbody* rb = rigidBody_.Get()) {
        rb->SetIsKinematic(true);
        // Now rather than at the next flush: a blast right after the reset must find it.
        world().DestroyImmediate(rb);
    }
    rigidBody_ = nullptr;
    if (poseCaptured_) {
        Engine::Transform& t = transform();
        // The parent goes back before the local values, which are measured against it. Scale
        // matters too, as a finished shrink leaves it at zero.
        t.SetParent(originalParent_.Get(), false);
        t.SetLocalPosition(originalLocalPosition_);
        t.SetLocalRotation(originalLocalRotation_);
        t.SetLocalScale(originalLocalScale_);
        // Breaking moved it onto the rubble layer, which blasts do not search.
        gameObject().SetLayer(originalLayer_);
    }
    health_ = kFullHealth;
    broken_ = false;
    awaitingBody_ = false;
    debrisParent_ = nullptr;
    heldPushes_.clear();
    body_ = nullptr;
    // A finished fade leaves the block inactive, so it is shown again, last of all, when its state
    // is whole.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

}  // namespace Bowfolk
