#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/units/battle_group_format.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/routines/routine.h"

namespace Bowfolk {
class Unit;
class UnitArchetype;
class Warrior;
}  // namespace Bowfolk

namespace Bowfolk::Armies {

// A block of same-kind warriors in an army. It owns the block's anchor and layout, walks its men
// forward, fills gaps when some fall, shares a power figure out as health and damage, signals when
// it gains men or is wiped out, and takes its turn in a castle assault. Warriors are weak handles,
// so one removed without dying simply drops out.
class BattleGroup {
public:
    // Offset from the struck castle unit to the striking warrior, before it is mirrored per side.
    static constexpr Engine::Vector3 kOnCastleOffset{-2.0f, 0.0f, 0.0f};
    // Seconds between two warriors starting their castle strikes.
    static constexpr float kCastleAttackDelay = 0.2f;

    BattleGroup();
    ~BattleGroup();
    BattleGroup(const BattleGroup&) = delete;
    BattleGroup& operator=(const BattleGroup&) = delete;

    void Setup(std::shared_ptr<const UnitArchetype> archetype, const BattleGroupFormat& format,
               const Engine::Vector3& position);
    // Subscribes to the warrior's death and appends it (on the next slot when asked); raises OnAddUnit.
    void AddUnit(Warrior* warrior, bool withSetPosition);
    // As AddUnit with placement, the slot offset taken from `position`; OnAddUnit is not raised.
    void AddUnitWithPosition(Warrior* warrior, const Engine::Vector3& position);
    void UnitDied(Warrior* warrior);
    // Its men have joined another group: the group is gone as if wiped out (raises OnDestroyed).
    void Dissolve() { OnDestroyed.Invoke(); }
    // Health = MaxHealth = round(power x 2 / 3) and FightDamage = round(power - health), each
    // clamped to 1 .. 2147483647, power = powerWeight x unitPower; halves go to the even neighbour.
    void SetPower(float unitPower);

    // Moves the anchor along x and every unfrozen warrior to its new slot.
    void Move(float stepDistance, float speed);
    void AddStepDistance(float step) { position_.x += step; }
    // Every warrior, frozen or not, walks back to its slot.
    void GroupUp(float speed);
    // The box around its standing warriors; a zero box at the origin without any.
    Engine::Bounds GetBounds() const;

    Engine::Routine FightOnCastleRoutine(std::vector<Engine::Ref<Unit>> enemyCastleBowfolk,
                                         int32_t directionFactor);
    // The first target neither dead nor attacked; a non-hero is marked and taken out of the list,
    // a hero stays to be found again.
    static bool TryFindTargetOnCastle(std::vector<Engine::Ref<Unit>>& targets, Unit*& target);

    void SetupForTurn(bool turn);
    void UnFreeze();
    void SetCollidersActive(bool active);
    void SetShieldAccess(bool access);
    void SetShieldActive(bool active);

    // From the start of a march or closing of ranks until every warrior has stopped.
    bool IsMoving() const;
    bool IsAlive() const;
    bool NeedFormation() const { return Count() <= format_.MinUnitsForFormation; }
    // The warriors that still exist, in slot order.
    std::vector<Warrior*> Units() const;
    int32_t Count() const;
    int32_t TotalUnitsCount() const { return totalUnitsCount_; }
    float MaxHealth() const { return maxHealth_; }
    const Engine::Vector3& Position() const { return position_; }
    void SetPosition(const Engine::Vector3& position) { position_ = position; }
    const BattleGroupFormat& Format() const { return format_; }
    const std::shared_ptr<const UnitArchetype>& GroupArchetype() const { return groupArchetype_; }
    // The slot position of index i.
    Engine::Vector3 SlotOf(int32_t index) const;

    Engine::Event<> OnDestroyed;
    Engine::Event<> OnAddUnit;

private:
    void SubscribeUnit(Warrior& warrior);
    // Drops warriors destroyed without dying, so slot indices stay those of the standing ones.
    void Prune();

    std::vector<Engine::Ref<Warrior>> units_;
    Engine::ConnectionSet deaths_;
    BattleGroupFormat format_;
    Engine::Vector3 position_;
    std::shared_ptr<const UnitArchetype> groupArchetype_;
    int32_t totalUnitsCount_ = 0;
    float maxHealth_ = 0.0f;
    bool moving_ = false;
};

}  // namespace Bowfolk::Armies
