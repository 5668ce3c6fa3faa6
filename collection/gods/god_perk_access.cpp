/*
 * Answers what a god's perks are worth by turning its saved level into a tier and reading the
 * god's leveling table at that tier. The member functions take the level from the shared save,
 * while the static ones work on a table and a tier alone. Names from the table go through the perk
 * library, and a name that resolves to null is left out of the result.
 */
#include "collection/gods/god_perk_access.h"

#include <algorithm>
#include <limits>

#include "collection/gods/god_level_access.h"
#include "collection/gods/god_perk_library.h"
#include "persistence/game_saves/gods_save.h"

namespace Bowfolk {

namespace {

int32_t ValueOf(const Thornvale::Bowfolk::GodPerkValueMap& perks, const std::string& perk) {
    const auto it = perks.find(perk);
    // A perk the table does not name at this tier counts as 0, the same as one listed with 0.
    return it == perks.end() ? 0 : it->second;
}

}  // namespace

// A null library is replaced by an empty one, so perks_ can be dereferenced everywhere. A null
// save is kept, and each god then reads as level 0.
GodPerkAccess::GodPerkAccess(std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> save,
                             std::shared_ptr<GodPerkLibrary> perks)
    : save_(std::move(save)), perks_(perks ? std::move(perks) : std::make_shared<GodPerkLibrary>()) {}

int32_t GodPerkAccess::GetTierForSavedLevel(int32_t savedLevel) {
    return Thornvale::Bowfolk::GetTierForSavedLevel(savedLevel);
}

// Although const, this can add a record to the save, because the level is read through
// ReadOrCreateLevel.
int32_t GodPerkAccess::GetSavedLevel(const GodAsset& god) const {
    return save_ ? GodLevelAccess::ReadOrCreateLevel(*save_, god.Name) : 0;
}

int32_t GodPerkAccess::GetCurrentTier(const GodAsset* god) const {
    return GetTierForSavedLevel(god ? GetSavedLevel(*god) : 0);
}

GodPerkValues GodPerkAccess::GetPerksForSavedLevel(const GodAsset* god, int32_t savedLevel) const {
    GodPerkValues values;
    if (!god || !god->PerkLevelingTable) return values;
    for (const auto& [name, value] :
         god->PerkLevelingTable->GetEffectivePerks(GetTierForSavedLevel(savedLevel)))
        if (auto perk = perks_->Find(name, god->Name)) values.push_back({std::move(perk), value});
    return values;
}

GodPerkValues GodPerkAccess::GetCurrentPerks(const GodAsset* god) const {
    if (!god) return {};
    return GetPerksForSavedLevel(god, GetSavedLevel(*god));
}

std::vector<GodPerkProgression> GodPerkAccess::GetCurrentProgressions(const GodAsset* god) const {
    if (!god || !god->PerkLevelingTable) return {};
    std::vector<GodPerkProgression> progressions =
        BuildProgressions(*god->PerkLevelingTable, GetCurrentTier(god));
    std::vector<GodPerkProgression> resolved;
    resolved.reserve(progressions.size());
    for (GodPerkProgression& progression : progressions) {
        // BuildProgressions fills in only PerkName, so the asset is attached here.
        progression.Perk = perks_->Find(progression.PerkName, god->Name);
        if (progression.Perk) resolved.push_back(std::move(progression));
    }
    return resolved;
}

std::optional<GodPerkPriceSetup> GodPerkAccess::GetCurrentUpgradePrice(const GodAsset* god) const {
    if (!god || !god->PerkLevelingTable) return std::nullopt;
    return god->PerkLevelingTable->GetPriceForLevel(GetCurrentTier(god));
}

GodPerkTierValue GodPerkAccess::GetNextPositiveTier(const GodPerkLevelingTable& table,
                                                    const std::string& perk, int32_t afterTier) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // No tier follows the largest one, and afterTier + 1 below would overflow.
    if (afterTier == kMax) return {};
    // The search never starts below tier 1, since tier 0 in the result means that nothing was
    // found.
    const int32_t start = afterTier < 0 ? 1 : afterTier + 1;
    const int32_t n = table.PerkLevelCount();
    for (int32_t t = start; t <= n; ++t)
        if (const int32_t value = ValueOf(table.GetEffectivePerks(t), perk); value >= 1) return {t, value};

    // Past the table every tier adds the loop increment, so the first tier worth 1 is computed.
    const int64_t a = table.GetLoopIncrement(perk);
    // Leaving here also keeps the divisor below positive.
    if (a <= 0) return {};
    const int64_t b = ValueOf(table.GetEffectivePerks(n), perk);
    const int64_t reachStart = std::max<int64_t>(1, int64_t{start} - n);
    // k counts tiers past the table's end, and the division rounds up to the first k with a * k +
    // b >= 1. With a = 2 and b = -3 it gives (1 + 3 + 2 - 1) / 2 = 2, and tier n + 2 is worth 1.
    const int64_t reachOne = b > 0 ? 1 : (1 - b + a - 1) / a;
    const int64_t k = std::max(reachStart, reachOne);
    // The sum is taken in 64 bits, so a tier too large for int32_t is reported as none instead of
    // wrapping.
    if (n + k > kMax) return {};
    return {static_cast<int32_t>(n + k), static_cast<int32_t>(std::min(a * k + b, kMax))};
}

std::vector<GodPerkProgression> GodPerkAccess::BuildProgressions(const GodPerkLevelingTable& table,
                                                                 int32_t currentTier) {
    const auto cur = table.GetEffectivePerks(currentTier);
    // At the largest tier the next one is read as the current one, which makes the increment 0.
    const auto next = table.GetEffectivePerks(
        currentTier == std::numeric_limits<int32_t>::max() ? currentTier : currentTier + 1);
    std::vector<GodPerkProgression> progressions;
    for (const std::string& perk : table.AvailablePerks) {
        if (perk.empty()) continue;
        GodPerkProgression progression;
        progression.PerkName = perk;
        // Searched from tier 0 whatever the current tier is, so a retired perk still carries its
        // unlock tier.
        progression.UnlockTier = GetNextPositiveTier(table, perk, 0).tier;
        const int32_t c = ValueOf(cur, perk);
        if (c >= 1) {
            progression.State = GodPerkState::Active;
            progression.DisplayValue = c;
            // A value falling from 5 to 3 gives 0 here, not -2.
            progression.NextIncrement =
                static_cast<int32_t>(std::max<int64_t>(0, int64_t{ValueOf(next, perk)} - c));
        } else {
            const GodPerkTierValue found = GetNextPositiveTier(table, perk, currentTier);
            progression.State = found.tier < 1 ? GodPerkState::Retired : GodPerkState::Locked;
            progression.NextActivationTier = found.tier;
            progression.DisplayValue = found.value;
        }
        progressions.push_back(std::move(progression));
    }
    return progressions;
}

}  // namespace Bowfolk
