#pragma once
#include <string>
#include <vector>

#include "battle/units/player_ability.h"
#include "engine/core/ref.h"

namespace Bowfolk {

class Unit;

// The base of the abilities that load the player's archers for the coming volley: they keep the
// archers served since the last Remove (weak handles, so units that died or a battle that went
// mid-turn leave nothing dangling) and serve up to unitsCount others per use.
class UnitsAbility : public PlayerAbility {
public:
    using PlayerAbility::PlayerAbility;

    // Empties the served list.
    void Remove() override { appliedUnits_.clear(); }
    // The active (unfrozen) archers not yet served; 0 without the service.
    int GetCountAvailableUnits(const IAbilityArchers* bowfolk) const override;

    int unitsCount() const { return unitsCount_; }
    void SetUnitsCount(int count) { unitsCount_ = count; }
    // The living archers served since the last Remove.
    std::vector<Unit*> AppliedUnits() const;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    // The active archers not yet served, shuffled by the world's generator.
    std::vector<Unit*> Candidates(const AbilityContext& context) const;
    bool Served(const Unit* unit) const;
    void MarkServed(Unit* unit);
    // Plays a sound asset at the world origin.
    static void PlaySound(const AbilityContext& context, const std::string& sound);
    // The volley's aim and the heroes take the new projectiles into their hands.
    static void RefreshProjectiles(const AbilityContext& context);

private:
    int unitsCount_ = 3;
    std::vector<Engine::Ref<Unit>> appliedUnits_;
};

// Gives up to unitsCount archers one bomb arrow for their next shot.
class BombsAbility final : public UnitsAbility {
public:
    BombsAbility() : UnitsAbility("Bombs", Thornvale::Bowfolk::AbilityType::Bomb) {}
    void Apply(const AbilityContext& context) override;
    void Visit(Engine::FieldVisitor& v) override;

    const std::string& bombArrow() const { return bombArrow_; }
    void SetBombArrow(std::string name) { bombArrow_ = std::move(name); }

private:
    std::string bombArrow_ = "Projectiles/BombArrow";
    std::string getBombSFX_;
};

// Gives up to unitsCount archers one pig arrow (a larger blast) for their next shot.
class PigAbility final : public UnitsAbility {
public:
    PigAbility() : UnitsAbility("Pigs", Thornvale::Bowfolk::AbilityType::Pig) {}
    void Apply(const AbilityContext& context) override;
    void Visit(Engine::FieldVisitor& v) override;

    const std::string& pigArrow() const { return pigArrow_; }
    void SetPigArrow(std::string name) { pigArrow_ = std::move(name); }

private:
    std::string pigArrow_ = "Projectiles/PigArrow";
    std::string getPigSFX_;
};

// Doubles the arrows of up to unitsCount archers until the player's next turn: each gets a
// shadow shooter that joins the volley.
class DoublingArrowsAbility final : public UnitsAbility {
public:
    DoublingArrowsAbility()
        : UnitsAbility("Double arrows", Thornvale::Bowfolk::AbilityType::DoublingArrows) {}
    void Apply(const AbilityContext& context) override;
    void Visit(Engine::FieldVisitor& v) override;

private:
    std::string applySFX_;
};

}  // namespace Bowfolk
