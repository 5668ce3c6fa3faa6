/*
 * Flies a thrown ball along its path, deals damage at the first reported hit and springs the ball
 * off the surface. MoveThroughPath does the flight and the strike, Bounce works out the new
 * direction and places the ball, and Hop carries it on over the following frames as a coroutine.
 * Hop moves the ball by its own velocity and casts no rays. hop_ holds the current hop, which is
 * stopped before another starts, on return to the pool and on destruction.
 */
#include "battle/units/projectiles/ball.h"

#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/flight_step.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_manager.h"

namespace Bowfolk {

namespace {

// Facing along a direction; straight up or down keeps world z as the up reference.
Engine::Quaternion Facing(const Engine::Vector3& direction) {
    const Engine::Vector3 d = Flight::UnitOrZero(direction);
    // A look rotation needs an up vector that is not parallel to the direction. The limit of
    // 0.9999 catches directions within about 0.8 degrees of vertical.
    if (std::fabs(Engine::Vector3::Dot(d, Engine::Vector3::up())) > 0.9999f)
        return Engine::Quaternion::LookRotation(d, Engine::Vector3(0, 0, 1));
    return Engine::Quaternion::LookRotation(d);
}

}  // namespace

void Ball::Visit(Engine::FieldVisitor& v) {
    SpinningProjectile::Visit(v);
    v.Field("bounceSpeed", bounceSpeed);
    v.Field("bounceUpwardBoost", bounceUpwardBoost);
    v.Field("bounceSurfaceOffset", bounceSurfaceOffset);
    v.Field("fakeBounceDuration", fakeBounceDuration);
    v.Field("fakeBounceGravity", fakeBounceGravity);
    v.Field("fakeBounceSpinSpeed", fakeBounceSpinSpeed);
}

void Ball::StopFakeBounce() {
    Engine::StopCoroutine(hop_);
    hop_ = Engine::Coroutine();
}

void Ball::MoveThroughPath(const ProjectilePath& path, float dt, float flightTime) {
    EnsureParts();
    StartFlying();
    const std::optional<Flight::Step> frame = Fly(path, dt, flightTime, Facing);
    if (!frame || frame->direction == Engine::Vector3::zero()) return;
    const std::span<const Engine::RaycastHit> hits = LookAhead(*frame);
    if (hits.empty()) return;
    // Copied, so the strike and the bounce do not depend on the storage behind the span.
    const Engine::RaycastHit hit = hits[0];
    Engine::Collider* collider = hit.collider;
    if (!collider) return;
    Engine::GameObject& struck = collider->gameObject();
    const int layer = struck.layer();
    Unit* struckUnit = nullptr;
    // The result is not used: the ball bounces whether or not the collider outlasts the damage.
    HurtParts(*collider, StrikeDamage(hit, Engine::Ref<Engine::Transform>(&collider->transform())), [&] {
        if (Unit* unit = struck.GetComponentInParent<Unit>(true)) {
            struckUnit = unit;
            Flight::PlaySoundAt(world(), settings().hitUnitSFX, transform().position());
        }
    });
    Bounce(frame->move, hit, struckUnit);
    EndStrike(hit, struckUnit, layer);
}

void Ball::Bounce(const Engine::Vector3& diff, const Engine::RaycastHit& hit, Unit* unit) {
    StopSpin(true);
    if (!unit) Flight::PlaySoundAt(world(), settings().hitGroundSFX, transform().position());
    Show(inHandModel(), false);
    Show(stuckModel(), false);
    Show(inSurfaceModel(), false);
    Show(flyingModel(), true);
    Engine::Vector3 d = Flight::UnitOrZero(diff);
    // A step of zero length has no direction, so the ball's own facing stands in for it.
    if (diff.sqrMagnitude() <= 0.0f) d = transform().forward();
    const Engine::Vector3 n = hit.normal;
    // Mirrors the direction about the normal, then tips it upwards. On flat ground (0.6, -0.8, 0)
    // becomes (0.6, 0.8, 0), and a boost of 1.5 makes it (0.6, 2.3, 0), about (0.25, 0.97, 0) as a
    // unit vector. Since it is normalised again before bounceSpeed is applied, the boost changes
    // the angle and not the speed.
    Engine::Vector3 r = Flight::UnitOrZero(d - n * (2.0f * Engine::Vector3::Dot(d, n)));
    r = Flight::UnitOrZero(r + Engine::Vector3::up() * bounceUpwardBoost);
    targetPosition_ = hit.point + n * bounceSurfaceOffset;
    transform().SetPosition(targetPosition_);
    // The boost can cancel the reflection exactly, and a zero direction gives no facing; the
    // rotation then stays as it is.
    if (r != Engine::Vector3::zero()) transform().SetRotation(Facing(r));
    StopFakeBounce();
    // The hop needs a running host; a ball put away in the same step simply rests.
    if (gameObject().activeInHierarchy()) hop_ = Engine::StartCoroutine(*this, Hop(d, n, r * bounceSpeed));
}

// The vectors are taken by value because the coroutine outlives the call in Bounce, where two of
// them are locals and one a temporary.
Engine::Routine Ball::Hop(Engine::Vector3 direction, Engine::Vector3 normal, Engine::Vector3 velocity) {
    Engine::Vector3 axis = Engine::Vector3::Cross(direction, normal);
    // In a head-on hit the direction is parallel to the normal and the cross product vanishes, so
    // the x axis is used.
    if (axis.sqrMagnitude() <= std::numeric_limits<float>::min()) axis = Engine::Vector3(1, 0, 0);
    hopAxis_ = Flight::UnitOrZero(axis);
    hopVelocity_ = velocity;
    float elapsed = 0.0f;
    while (elapsed < fakeBounceDuration) {
        const float delta = world().time().deltaTime();
        elapsed += delta;
        // Gravity changes the velocity before the position moves. With a delta of 0.1 and the
        // default gravity, an upward speed of 11.6 drops to 9.2 and the ball rises 0.92.
        hopVelocity_.y -= fakeBounceGravity * delta;
        targetPosition_ = targetPosition_ + hopVelocity_ * delta;
        transform().SetPosition(targetPosition_);
        if (hopVelocity_.sqrMagnitude() > std::numeric_limits<float>::min())
            transform().SetRotation(Facing(hopVelocity_));
        if (Engine::GameObject* model = flyingModel()) {
            Engine::Transform& m = model->transform();
            m.SetRotation(Engine::Quaternion::AngleAxis(delta * fakeBounceSpinSpeed, hopAxis_) *
                          m.rotation());
        }
        co_await Engine::NextFrame{};
    }
    hop_ = Engine::Coroutine();
}

bool Ball::OnReturnToPool() {
    StopSpin(false);
    // Must come before the resets below: a hop still running would go on moving the pooled ball
    // from targetPosition_.
    StopFakeBounce();
    pathTime_ = 0.0f;
    targetPosition_ = Engine::Vector3::zero();
    PutModelsAway();
    return true;
}

void Ball::OnDestroy() {
    StopSpin(false);
    StopFakeBounce();
    Projectile::OnDestroy();
}

}  // namespace Bowfolk
