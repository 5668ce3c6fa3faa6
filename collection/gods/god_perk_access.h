#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/gods/god_perk_progression.h"
#include "persistence/contracts/god_asset.h"

namespace Thornvale::Bowfolk::Save {
class GodsSave;
}

namespace Bowfolk {

class GodPerkLibrary;
using Thornvale::Bowfolk::GodAsset;
using Thornvale::Bowfolk::GodPerkLevelingTable;
using Thornvale::Bowfolk::GodPerkPriceSetup;

// A perk with its value at one tier.
struct GodPerkValue {
    std::shared_ptr<const GodPerk> Perk;
    int32_t Value = 0;
};
// By perk asset name, so the order is the same on every run.
using GodPerkValues = std::vector<GodPerkValue>;

// A tier found by GetNextPositiveTier; tier 0 when there is none.
struct GodPerkTierValue {
    int32_t tier = 0;
    int32_t value = 0;
    friend bool operator==(const GodPerkTierValue&, const GodPerkTierValue&) = default;
};

// The selected god's perks, tier, progressions and next price from its saved level. Reading
// the level of a god without a save record creates the record at level 0.
class GodPerkAccess {
public:
    GodPerkAccess(std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> save,
                  std::shared_ptr<GodPerkLibrary> perks);

    static int32_t GetTierForSavedLevel(int32_t savedLevel);
    int32_t GetCurrentTier(const GodAsset* god) const;
    // Empty without god or table; perks whose asset is missing are skipped (one error line each).
    GodPerkValues GetPerksForSavedLevel(const GodAsset* god, int32_t savedLevel) const;
    GodPerkValues GetCurrentPerks(const GodAsset* god) const;
    // One record per listed perk whose asset resolves; empty without a table.
    std::vector<GodPerkProgression> GetCurrentProgressions(const GodAsset* god) const;
    // None without god or table.
    std::optional<GodPerkPriceSetup> GetCurrentUpgradePrice(const GodAsset* god) const;

    // The records of the listed perks (named, not resolved) at a tier.
    static std::vector<GodPerkProgression> BuildProgressions(const GodPerkLevelingTable& table,
                                                             int32_t currentTier);
    // The first tier after `afterTier` where the perk is worth at least 1, with its value.
    static GodPerkTierValue GetNextPositiveTier(const GodPerkLevelingTable& table, const std::string& perk,
                                                int32_t afterTier);

    GodPerkLibrary& perks() const { return *perks_; }

private:
    int32_t GetSavedLevel(const GodAsset& god) const;

    std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> save_;
    std::shared_ptr<GodPerkLibrary> perks_;
};

}  // namespace Bowfolk
