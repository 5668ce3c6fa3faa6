#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/armies/battle_group_spawn_info.h"
#include "persistence/contracts/god_asset.h"

namespace Engine {
class Injector;
}
namespace Bowfolk {
class UnitArchetype;

class GodPerkAccess;
class IGodPerkBattle;
class MeleeUnitsGodPerk;

// Turns the selected god's perks at its current tier into the battle: health and damage become
// a share of the boost every player unit gets, each melee perk a god group in the player's army,
// the ranged perks god units in the castle's god module. Re-applying the same perks changes no
// boost (only the difference to what it added before is applied) and lets units that stood
// before appear again without their spawn effect.
class GodPerkRuntime {
public:
    GodPerkRuntime(std::shared_ptr<GodPerkAccess> perks, std::shared_ptr<IGodPerkBattle> battle);

    // The god's current perks into the battle; `changeGod` asks for spawn effects on new units.
    void Process(const Thornvale::Bowfolk::GodAsset& god, bool changeGod);
    // Takes back everything this runtime added: its boost share, god groups and god units.
    void Disable();

    int32_t AppliedHp() const { return appliedHp_; }
    int32_t AppliedDamage() const { return appliedDamage_; }
    // The kinds of the ranged god units standing, in placement order.
    const std::vector<const UnitArchetype*>& GodUnitArchetypes() const { return godUnitArchetypes_; }
    size_t MeleeGroupCount() const { return meleeGroups_.size(); }

private:
    struct MeleePerk {
        const MeleeUnitsGodPerk* perk;
        int32_t value;
    };
    struct RangedPerk {
        const UnitArchetype* archetype;
        int32_t weight;
        int32_t value;
    };

    void ApplyGlobalBoost(int32_t hp, int32_t damage);
    void RebuildMeleeUnits(const std::vector<MeleePerk>& perks, bool playSpawnVfx, bool playVfxOnAllUnits);
    void RebuildRangedUnits(std::vector<RangedPerk> perks, bool playSpawnVfx, bool playVfxOnAllUnits);
    void ClearMeleeGroups();
    void ClearRangedUnits();
    // Drops the god groups from the army's spawn list.
    void RemoveGodGroups();

    std::shared_ptr<GodPerkAccess> perks_;
    std::shared_ptr<IGodPerkBattle> battle_;
    // The unit count of each melee perk's group now in the army's spawn list.
    std::map<const MeleeUnitsGodPerk*, int32_t> meleeGroups_;
    std::vector<const UnitArchetype*> godUnitArchetypes_;
    int32_t appliedHp_ = 0;
    int32_t appliedDamage_ = 0;
};

}  // namespace Bowfolk
