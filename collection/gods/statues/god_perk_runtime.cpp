/*
 * Sorts a god's perk values into summed health and damage, melee groups and ranged units, and
 * brings the battle into line with them. It remembers the boost it added, the size of each melee
 * group and the kinds of the ranged units placed. The next run compares against these to change
 * the boost by the difference and to pick which units show a spawn effect. The player's units are
 * refreshed once, after all the changes.
 */
#include "collection/gods/statues/god_perk_runtime.h"

#include <algorithm>
#include <utility>

#include "battle/units/unit_archetype.h"
#include "collection/gods/god_perk.h"
#include "collection/gods/god_perk_access.h"
#include "collection/gods/statues/god_perk_battle.h"

namespace Bowfolk {

GodPerkRuntime::GodPerkRuntime(std::shared_ptr<GodPerkAccess> perks, std::shared_ptr<IGodPerkBattle> battle)
    : perks_(std::move(perks)), battle_(std::move(battle)) {}

void GodPerkRuntime::Process(const Thornvale::Bowfolk::GodAsset& god, bool changeGod) {
    if (!battle_) return;
    int32_t hp = 0;
    int32_t damage = 0;
    std::vector<MeleePerk> melee;
    std::vector<RangedPerk> ranged;
    // Without perk access the list is empty, and the steps below then take back the earlier boost,
    // groups and units.
    const GodPerkValues values = perks_ ? perks_->GetCurrentPerks(&god) : GodPerkValues{};
    for (const GodPerkValue& entry : values) {
        // Values below 1 count as not owned, so a perk never lowers the boost or makes an empty
        // group.
        if (!entry.Perk || entry.Value < 1) continue;
        switch (entry.Perk->Kind()) {
            case GodPerkKind::Health:
                hp += entry.Value;
                break;
            case GodPerkKind::Damage:
                damage += entry.Value;
                break;
            case GodPerkKind::MeleeUnits:
                melee.push_back({static_cast<const MeleeUnitsGodPerk*>(entry.Perk.get()), entry.Value});
                break;
            case GodPerkKind::RangedUnits: {
                const auto& perk = static_cast<const RangedUnitsGodPerk&>(*entry.Perk);
                ranged.push_back({perk.Archetype.get(), perk.UnitWeight, entry.Value});
                break;
            }
        }
    }
    // When the boost changes every god unit is new in strength, so every one of them pops in.
    const bool allUnits = hp != appliedHp_ || damage != appliedDamage_;
    // Overwrites the applied amounts, so the comparison above has to be made first.
    ApplyGlobalBoost(hp, damage);
    RebuildMeleeUnits(melee, changeGod, allUnits);
    RebuildRangedUnits(std::move(ranged), changeGod, allUnits);
    // Comes after the rebuilds, so the newly made units get the boost too.
    battle_->RefreshPlayerUnits();
}

void GodPerkRuntime::Disable() {
    if (!battle_) return;
    ApplyGlobalBoost(0, 0);
    ClearMeleeGroups();
    ClearRangedUnits();
    battle_->RefreshPlayerUnits();
}

void GodPerkRuntime::ApplyGlobalBoost(int32_t hp, int32_t damage) {
    // Only the change to this runtime's own share: boosts others put there stay.
    UnitBoostInfo& boost = battle_->DefaultBoost();
    // With 10 applied earlier, a boost of 25 holds 15 from others. New health of 15 adds 5 and
    // gives 30; a later 0 takes off 15 and leaves the others' 15.
    boost.BoostHp += hp - appliedHp_;
    boost.BoostArrowDamage += damage - appliedDamage_;
    appliedHp_ = hp;
    appliedDamage_ = damage;
}

void GodPerkRuntime::RemoveGodGroups() {
    std::vector<BattleGroupSpawnInfo>& info = battle_->ArmyInfo();
    std::erase_if(info, [](const BattleGroupSpawnInfo& group) { return group.IsGodGroup; });
}

void GodPerkRuntime::RebuildMeleeUnits(const std::vector<MeleePerk>& perks, bool playSpawnVfx,
                                       bool playVfxOnAllUnits) {
    // The old sizes are set aside because the map is filled anew below. Its perk pointers serve as
    // keys and are not followed here.
    const std::map<const MeleeUnitsGodPerk*, int32_t> before = std::move(meleeGroups_);
    meleeGroups_.clear();
    // God groups share one spawn list with the rest of the army, so the whole army is taken down
    // and made again from the edited list.
    battle_->DestroyArmy();
    RemoveGodGroups();
    std::vector<BattleGroupSpawnInfo>& info = battle_->ArmyInfo();
    for (const MeleePerk& entry : perks) {
        if (!entry.perk->Archetype) continue;
        const auto found = before.find(entry.perk);
        // A perk with no group before counts as 0, so all its units are new.
        const int32_t previous = found == before.end() ? 0 : found->second;
        BattleGroupSpawnInfo group;
        group.Archetype = entry.perk->Archetype;
        group.Format = entry.perk->Format;
        group.count = std::max(entry.value, 0);
        group.IsGodGroup = true;
        group.groupNumber = entry.perk->GroupNumber;
        // A grown group pops in only its new units, unless every unit changed strength.
        group.NeedSpawnVFX = playSpawnVfx && (group.count > previous || playVfxOnAllUnits);
        // Growing from 3 to 5 starts the effect at index 3, so units 3 and 4 pop in. A group that
        // kept its size or shrank has the effect off unless all units play it.
        group.SpawnVFXFromIndex = playVfxOnAllUnits ? 0 : previous;
        meleeGroups_[entry.perk] = group.count;
        info.push_back(std::move(group));
    }
    if (!info.empty()) battle_->CreateArmy();
}

void GodPerkRuntime::RebuildRangedUnits(std::vector<RangedPerk> perks, bool playSpawnVfx,
                                        bool playVfxOnAllUnits) {
    if (!battle_->HasGodModule()) {
        // God units from an earlier run must not outlast the module they stood in.
        ClearRangedUnits();
        return;
    }
    // The heaviest kinds take the module's places first; a full module drops the tail.
    std::stable_sort(perks.begin(), perks.end(),
                     [](const RangedPerk& a, const RangedPerk& b) { return a.weight > b.weight; });
    // One entry per unit, and equal weights keep the perks' order. Weight 5 with value 2 and
    // weight 2 with value 3 give two of the first kind, then three of the second.
    std::vector<const UnitArchetype*> archetypes;
    for (const RangedPerk& entry : perks)
        if (entry.archetype)
            for (int32_t i = 0; i < entry.value; ++i) archetypes.push_back(entry.archetype);
    battle_->EnableGodModule();
    std::map<const UnitArchetype*, int32_t> standing;
    // Counts the kinds placed last time, before the list is overwritten below.
    for (const UnitArchetype* archetype : godUnitArchetypes_) ++standing[archetype];
    // Fewer units may fit than were asked for: with 5 kinds and 4 units made, the first 4 kinds
    // are kept. The minimum also keeps the copied range inside the list.
    const size_t placed = std::min(battle_->ReplaceGodUnits(archetypes), archetypes.size());
    godUnitArchetypes_.assign(archetypes.begin(), archetypes.begin() + static_cast<std::ptrdiff_t>(placed));
    if (!playSpawnVfx) return;
    // As many of a kind as stood before appear quietly; only the extra ones play the effect.
    for (size_t i = 0; i < placed; ++i) {
        // A kind that did not stand before starts at 0. If two of A stood and A, A, A, B are
        // placed, the first two stay quiet while the third A and B play the effect.
        int32_t& left = standing[godUnitArchetypes_[i]];
        if (playVfxOnAllUnits || left < 1)
            battle_->PlayGodUnitSpawn(i);
        else
            --left;
    }
}

void GodPerkRuntime::ClearMeleeGroups() {
    battle_->DestroyArmy();
    RemoveGodGroups();
    // With the sizes forgotten, the next Process treats every melee unit as new.
    meleeGroups_.clear();
}

void GodPerkRuntime::ClearRangedUnits() {
    battle_->ClearGodUnits();
    // Cleared together with the units, so the kinds listed keep matching what stands and the next
    // placement counts none as old.
    godUnitArchetypes_.clear();
}

}  // namespace Bowfolk
