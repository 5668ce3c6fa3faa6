#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/units/unit.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween.h"

namespace Bowfolk {

class Defence;

// The melee unit of the armies: walks the field in physics steps, turns to its formation slot,
// strikes enemy warriors blow by blow, storms units on a castle (dying with its victims) and may
// carry a shield that is up while it stands, down while it walks, and flies off when broken.
// It carries out one move, blow or assault at a time; groups and fights decide which.
class Warrior : public Unit {
    BOWFOLK_COMPONENT(Warrior)

public:
    // Physics layer of a shield that has broken off.
    static constexpr int kBrokenShieldLayer = 14;
    // A move ends this close to its target (horizontally).
    static constexpr float kArriveDistance = 0.6f;
    static constexpr float kMoveSmoothTime = 0.2f;
    static constexpr float kTurnTime = 0.2f;

    ~Warrior() override;

    // --- Unit
    // Also keeps the current heading (0 to 360 degrees) to turn back to after closing ranks.
    void Setup(int32_t team, UnitType type) override;
    void EnableCollider(bool enable) override;
    // Also FightDamage = damage x (1 + damagePerLevel x level) x (1 + DamageBoostPercent / 100).
    void ScaleByLevel(int level) override;
    // Health x powerModifier + powerModifier x FightDamage.
    float GetPower() const override;

    // One step per physics step towards target (its height taken from the ground) until within
    // 0.6, shield down meanwhile; then shield up, the after-move action when asked, the callback.
    virtual Engine::Routine MoveRoutine(Engine::Vector3 target, float speed, bool needActionAfterMove,
                                        std::function<void()> callback);
    // What a warrior does on arriving at a march step; a plain warrior waits one frame.
    virtual Engine::Routine ActionAfterMove();

    // A march step; a frozen warrior ignores it.
    void MoveTo(const Engine::Vector3& target, float speed);
    // Closing ranks: turn to the slot, walk there, turn back to the set-up heading (even frozen).
    void GroupUp(const Engine::Vector3& target, float speed);
    // One blow at an enemy warrior; fighting until the blow and its cooldown are over.
    void FightWith(Warrior* enemy);
    // The castle assault: stand at target + offset, kill the target and every sub-target, then die.
    Engine::Routine AttackUnitOnCastle(Engine::Ref<Unit> target, std::vector<Engine::Ref<Unit>> subTargets,
                                       Engine::Vector3 offset);

    void SetMovementAnimation(float speed);
    void SetAttackAnimation();
    // The ground's height under point (a ray down from 1000 above on the settings' ground layers);
    // the point's own height when nothing is hit.
    float GetGroundY(const Engine::Vector3& point) const;

    void SetShieldAccess(bool access);
    bool ShieldAvailable() const;
    void ShieldUp();
    void ShieldDown();

    Defence* shield() const { return shield_.Get(); }
    bool shieldBroken() const { return shieldBroken_; }
    float FightSpeed() const { return fightSpeed_; }
    int32_t AttackRange() const { return attackRange_; }
    float initialAngle() const { return initialAngle_; }
    bool IsFighting = false;
    bool IsMoving = false;
    float FightDamage = 0.0f;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    float attackCooldown_ = 0.2f;
    float attackOnCastleDelay_ = 0.45f;
    float reloadOnCastleDelay_ = 0.15f;
    float fightAttackDelay_ = 0.8f;

private:
    Engine::Routine GroundCheck();
    Engine::Routine MoveAndClear(Engine::Vector3 target, float speed);
    Engine::Routine GroupUpRoutine(Engine::Vector3 target, float speed);
    Engine::Routine AttackRoutine(Engine::Ref<Warrior> enemy);
    Engine::Routine TurnTo(float yaw);
    void PlaceBody(const Engine::Vector3& position);
    void TweenShieldWeight(float from, float to, float duration);
    void ShieldOnBroke(const DamageInfo& hit);

    Engine::Ref<Defence> shield_;
    int32_t attackRange_ = 1;
    float shieldUpTime_ = 0.35f;
    float shieldDownTime_ = 0.3f;
    Engine::Vector3 smoothVelocity_;
    float initialAngle_ = 0.0f;
    float fightSpeed_ = 10.0f;
    bool shieldAccess_ = true;
    bool shieldBroken_ = false;
    Engine::Tween shieldTween_;
    Engine::Connection shieldBroke_;
};

}  // namespace Bowfolk
