/*
 * Carries out a warrior's orders as coroutines on top of Unit: marches, closing ranks, single
 * blows and the castle assault. IsMoving or IsFighting is up while a routine works and falls when
 * it ends, which tells callers when the next order may come. Both kinds of walk share MoveRoutine,
 * its smoothing velocity and the ground ray. The shield pose is the weight of an animator layer,
 * tweened down for a walk and up after it until the shield breaks. Setup and ScaleByLevel supply
 * the heading and the damage that later orders use.
 */
#include "battle/units/warrior.h"

#include <cmath>
#include <limits>

#include "battle/units/defence.h"
#include "battle/units/unit_settings.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"
#include "engine/routines/coroutine.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_waits.h"
#include "engine/tween/tweens.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"

namespace Bowfolk {

namespace {

// No copy is made, so the settings must stay owned while the reference is in use, as in
// MoveRoutine, which keeps it across its waits. The defaults live as long as the program.
const UnitSettings& SettingsOf(const std::shared_ptr<const UnitSettings>& settings) {
    static const UnitSettings defaults;
    return settings ? *settings : defaults;
}

constexpr int kShieldLayer = 2;
constexpr int kAttackLayer = 1;

bool IsFinite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float HorizontalDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

Warrior::~Warrior() = default;

void Warrior::Visit(Engine::FieldVisitor& v) {
    Unit::Visit(v);
    v.Field("shield", shield_);
    v.Field("attackRange", attackRange_);
    v.Field("shieldUpTime", shieldUpTime_);
    v.Field("shieldDownTime", shieldDownTime_);
    v.Field("fightSpeed", fightSpeed_);
    v.Field("attackCooldown", attackCooldown_);
    v.Field("attackOnCastleDelay", attackOnCastleDelay_);
    v.Field("reloadOnCastleDelay", reloadOnCastleDelay_);
    v.Field("fightAttackDelay", fightAttackDelay_);
}

void Warrior::Awake() {
    Defence* defence = shield_.Get();
    if (!defence) return;
    // The warrior holds the connection, so the handler goes with it.
    shieldBroke_ = defence->OnBroke().Subscribe([this](const DamageInfo& hit) { ShieldOnBroke(hit); });
    ShieldUp();
}

void Warrior::OnEnable() {
    Engine::StartCoroutine(*this, GroundCheck());
}

void Warrior::OnDisable() {
    shieldTween_.Kill();
}

void Warrior::OnDestroy() {
    shieldTween_.Kill();
    shieldBroke_.Disconnect();
    Unit::OnDestroy();
}

Engine::Routine Warrior::GroundCheck() {
    co_await Engine::WaitForFixedUpdate{};
    Engine::Vector3 p = transform().position();
    p.y = GetGroundY(p);
    transform().SetPosition(p);
}

void Warrior::Setup(int32_t team, UnitType type) {
    Unit::Setup(team, type);
    // fmod keeps the sign, hence the added turn: -90 becomes 270, and 725 becomes 5.
    float yaw = transform().eulerAngles().y;
    yaw = std::fmod(yaw, 360.0f);
    if (yaw < 0.0f) yaw += 360.0f;
    initialAngle_ = yaw;
}

void Warrior::EnableCollider(bool enable) {
    Unit::EnableCollider(enable);
    if (Defence* defence = shield_.Get()) defence->EnableCollider(enable);
}

void Warrior::ScaleByLevel(int level) {
    Unit::ScaleByLevel(level);
    const UnitSettings& s = SettingsOf(Settings());
    // Worked out from the settings each time, so repeated calls do not compound, and a new
    // DamageBoostPercent counts only after another call. Damage 10, damagePerLevel 0.1, level 3
    // and a boost of 50 give 10 x 1.3 x 1.5 = 19.5.
    FightDamage = s.damage * (1.0f + s.damagePerLevel * static_cast<float>(level)) *
                  (1.0f + static_cast<float>(DamageBoostPercent) / 100.0f);
}

float Warrior::GetPower() const {
    const float modifier = SettingsOf(Settings()).powerModifier;
    return Health() * modifier + modifier * FightDamage;
}

float Warrior::GetGroundY(const Engine::Vector3& point) const {
    Engine::RaycastHit hit;
    auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
    if (physics.Raycast(point + Engine::Vector3::up() * 1000.0f, Engine::Vector3::down(), hit,
                        std::numeric_limits<float>::infinity(), SettingsOf(Settings()).groundLayer))
        return hit.point.y;
    return point.y;
}

void Warrior::PlaceBody(const Engine::Vector3& position) {
    if (Engine::Rigidbody* b = body_.Get())
        b->MovePosition(position);
    else
        transform().SetPosition(position);
}

// Freezing is checked only here, at the start. The caller must wait for IsMoving to fall before
// another order: a second routine would share smoothVelocity_, and the first to end would clear
// the flag.
void Warrior::MoveTo(const Engine::Vector3& target, float speed) {
    if (FreezeMoves() >= 1) return;
    if (!gameObject().activeInHierarchy()) return;
    IsMoving = true;
    // The routine is the warrior's own and ends with it, so its callback never outlives it.
    Engine::StartCoroutine(*this, MoveRoutine(target, speed, true, [this] { IsMoving = false; }));
}

void Warrior::GroupUp(const Engine::Vector3& target, float speed) {
    if (!gameObject().activeInHierarchy()) return;
    IsMoving = true;
    Engine::StartCoroutine(*this, GroupUpRoutine(target, speed));
}

// A refused target, a death on the way and a normal arrival all reach the lines after the loop, so
// the callback still runs and MoveTo's flag is cleared. For a dead warrior ShieldUp does nothing.
Engine::Routine Warrior::MoveRoutine(Engine::Vector3 target, float speed, bool needActionAfterMove,
                                     std::function<void()> callback) {
    const UnitSettings& s = SettingsOf(Settings());
    if (Engine::Rigidbody* b = body_.Get())
        if (b->interpolation() == Engine::RigidbodyInterpolation::None)
            b->SetInterpolation(Engine::RigidbodyInterpolation::Interpolate);
    SetMovementAnimation(1.0f);
    ShieldDown();
    // A march that cannot end (no finite target, no speed) would hold its group for ever.
    if (!IsFinite(target) || !(speed > 0.0f) || !std::isfinite(speed)) {
        Engine::Log::Error("[Warrior] '{}' cannot walk to ({}, {}, {}) at speed {}; it stays",
                           gameObject().name(), target.x, target.y, target.z, speed);
    } else {
        target.y = GetGroundY(target);
        while (!IsDead() && HorizontalDistance(transform().position(), target) > kArriveDistance) {
            PlaySound(s.moveSFX, transform().position());
            if (auto* taptic = Bowfolk::TapticManager::Instance(world())) taptic->Play(s.moveTaptics);
            // The step eases out near the target, so kArriveDistance ends the walk: a target 10
            // away is reached after about 9.4. Height comes from the ground under the new point,
            // or stays the smoothed one if the ray misses. Waiting after PlaceBody lets physics
            // apply the move before the position is read again.
            const Engine::Vector3 next =
                Engine::Vector3::SmoothDamp(transform().position(), target, smoothVelocity_, kMoveSmoothTime,
                                            speed, world().time().fixedDeltaTime());
            PlaceBody({next.x, GetGroundY(next), next.z});
            co_await Engine::WaitForFixedUpdate{};
        }
    }
    ShieldUp();
    SetMovementAnimation(0.0f);
    if (needActionAfterMove) co_await ActionAfterMove();
    if (callback) callback();
}

Engine::Routine Warrior::ActionAfterMove() {
    co_await Engine::NextFrame{};
}

Engine::Routine Warrior::TurnTo(float yaw) {
    Engine::Vector3 euler = transform().eulerAngles();
    euler.y = yaw;
    Engine::Tween turn = Engine::Tweens::Rotate(transform(), euler, kTurnTime);
    turn.SetLink(gameObject());
    co_await Engine::WaitForTween(turn);
}

Engine::Routine Warrior::GroupUpRoutine(Engine::Vector3 target, float speed) {
    const Engine::Vector3 from = transform().position();
    // Yaw 0 faces +z, so dx goes first in atan2: a slot at +x gives 90 degrees, one at -z gives
    // 180. Within about 0.00001 there is no heading to take and the turn is skipped; a target that
    // is not finite is left for MoveRoutine to log.
    const float dx = target.x - from.x, dz = target.z - from.z;
    if (std::isfinite(dx) && std::isfinite(dz) && dx * dx + dz * dz > 1e-10f)
        co_await TurnTo(std::atan2(dx, dz) * Engine::Mathf::Rad2Deg);
    // No callback is passed, since IsMoving must stay up until the turn back is over.
    co_await MoveRoutine(target, speed, false, {});
    co_await TurnTo(initialAngle_);
    IsMoving = false;
}

void Warrior::FightWith(Warrior* enemy) {
    if (!gameObject().activeInHierarchy()) return;
    Engine::StartCoroutine(*this, AttackRoutine(Engine::Ref<Warrior>(enemy)));
}

Engine::Routine Warrior::AttackRoutine(Engine::Ref<Warrior> enemy) {
    IsFighting = true;
    SetAttackAnimation();
    if (Warrior* e = enemy.Get()) LookDirection(e->GetPosition() - GetPosition());
    co_await Engine::WaitForSeconds{fightAttackDelay_};
    // The enemy can vanish during the delay, so it is looked up again; the cooldown runs even if
    // no blow falls. With the default delays IsFighting lasts 0.8 + 0.2 = 1 second.
    if (Warrior* e = enemy.Get()) {
        Engine::Random& random = world().random();
        DamageInfo blow;
        blow.damage = FightDamage;
        blow.force = transform().forward() * random.Range(5.0f, 15.0f) +
                     Engine::Vector3::up() * random.Range(10.0f, 20.0f);
        blow.point = e->GetPosition() + random.insideUnitSphere() * 25.0f;
        blow.team = 0;
        e->Damage(blow);
    }
    co_await Engine::WaitForSeconds{attackCooldown_};
    IsFighting = false;
}

Engine::Routine Warrior::AttackUnitOnCastle(Engine::Ref<Unit> target,
                                            std::vector<Engine::Ref<Unit>> subTargets,
                                            Engine::Vector3 offset) {
    IsFighting = true;
    if (Unit* t = target.Get()) transform().SetPosition(t->GetPosition() + offset);
    SetAttackAnimation();
    co_await Engine::WaitForSeconds{attackOnCastleDelay_};
    // If the target is gone after the delay, the assault ends here: the sub-targets are not hit
    // and the warrior does not damage itself.
    Unit* t = target.Get();
    if (!t) {
        IsFighting = false;
        co_return;
    }
    DamageInfo kill;
    kill.damage = t->MaxHealth();
    t->Damage(kill);
    for (const Engine::Ref<Unit>& sub : subTargets)
        if (Unit* u = sub.Get()) {
            DamageInfo hit;
            hit.damage = u->MaxHealth();
            u->Damage(hit);
        }
    co_await Engine::WaitForSeconds{reloadOnCastleDelay_};
    // Cleared before the warrior's own fatal damage, so the routine touches no member after
    // Damage.
    IsFighting = false;
    DamageInfo own;
    own.damage = MaxHealth();
    Damage(own);
}

void Warrior::SetMovementAnimation(float speed) {
    if (Engine::Animator* a = animator_.Get())
        if (a->isInitialized()) a->SetFloat("MovementSpeed", speed);
}

void Warrior::SetAttackAnimation() {
    Engine::Animator* a = animator_.Get();
    if (!a || !a->isInitialized()) return;
    // The shield layer is silenced so it does not cover the attack; it stays at 0 until a shield
    // tween writes it again.
    a->SetLayerWeight(kShieldLayer, 0.0f);
    a->Play("Attack", kAttackLayer, 0.0f);
    a->SetTrigger("Attack");
}

void Warrior::SetShieldAccess(bool access) {
    if (shield_) shieldAccess_ = access;
}

bool Warrior::ShieldAvailable() const {
    return shield_.Get() != nullptr && !shieldBroken_ && shieldAccess_;
}

void Warrior::TweenShieldWeight(float from, float to, float duration) {
    if (!ShieldAvailable() || IsDead()) return;
    // Brings a running tween to its end first, so the weight is where the new one starts: a walk
    // begun 0.1 s into a 0.35 s raise jumps to 1, then falls over 0.3 s.
    shieldTween_.Complete();
    Engine::Ref<Engine::Animator> animator = animator_;
    shieldTween_ = Engine::Tweens::Float(world(), from, to, duration, [animator](float weight) {
        if (Engine::Animator* a = animator.Get())
            if (a->isInitialized()) a->SetLayerWeight(kShieldLayer, weight);
    });
    shieldTween_.SetLink(gameObject());
}

void Warrior::ShieldUp() {
    TweenShieldWeight(0.0f, 1.0f, shieldUpTime_);
}

void Warrior::ShieldDown() {
    TweenShieldWeight(1.0f, 0.0f, shieldDownTime_);
}

void Warrior::ShieldOnBroke(const DamageInfo& hit) {
    Defence* defence = shield_.Get();
    if (!defence || IsDead()) return;
    // Has to come before shieldBroken_ is set, because TweenShieldWeight refuses a broken shield
    // and the layer would keep its weight.
    ShieldDown();
    Engine::GameObject& shieldObject = defence->gameObject();
    shieldObject.transform().SetParent(nullptr, true);
    if (Engine::Rigidbody* b = shieldObject.GetComponent<Engine::Rigidbody>()) {
        b->SetIsKinematic(false);
        b->SetAngularDrag(0.2f);
        b->SetMaxAngularVelocity(std::numeric_limits<float>::infinity());
        Engine::Random& random = world().random();
        // Torque scales with the hit, the upward force does not: a hit force of (10, 15, 0) gives
        // torque within 100, 75 and 0 either way, while fy is drawn from 100 to 140 even for a hit
        // without force.
        const Engine::Vector3 torque(random.Range(-10.0f, 10.0f) * hit.force.x,
                                     random.Range(-5.0f, 5.0f) * hit.force.y,
                                     random.Range(-5.0f, 5.0f) * hit.force.z);
        b->AddTorque(torque, Engine::ForceMode::Impulse);
        const float fx = hit.force.x + static_cast<float>(random.Range(-50, 30));
        const float fy = static_cast<float>(random.Range(100, 140));
        const float fz = hit.force.z * static_cast<float>(random.Range(-100, 100));
        b->AddForce({fx, fy, fz}, Engine::ForceMode::Impulse);
    }
    shieldObject.SetLayer(kBrokenShieldLayer);
    shieldBroken_ = true;
}

}  // namespace Bowfolk
