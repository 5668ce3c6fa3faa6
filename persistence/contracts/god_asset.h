#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Bowfolk {

// What one god perk tier costs, in the currency and in the god's own tokens.
struct GodPerkPriceSetup {
    int32_t Currency = 0;
    int32_t Token = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Currency", Currency);
        v.Field("Token", Token);
    }
};

// Which currencies pay a god's tiers and what each tier costs. An entry may be null (a gap in
// the authored list): that tier pays the nearest present entry below it.
struct GodPerkPricesSetup {
    std::string CurrencyType;
    std::string TokenType;
    std::optional<std::vector<std::optional<GodPerkPriceSetup>>> Prices;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("CurrencyType", CurrencyType);
        v.Field("TokenType", TokenType);
        v.Field("Prices", Prices);
    }
};

// One perk's value at a tier. The perk is named by its data asset ("Gods/Perks/ZeusHealth"); the
// collection layer resolves the name, since perks name battle unit kinds this layer cannot see.
struct GodPerkLevelSetup {
    std::string Perk;
    int32_t Value = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Perk", Perk);
        v.Field("Value", Value);
    }
};

// The perk values of one tier (or the amounts added per tier past the table).
struct GodPerksLevelSetup {
    std::vector<GodPerkLevelSetup> Perks;
    void Visit(Engine::FieldVisitor& v) { v.Field("Perks", Perks); }
};

// Perk values by perk asset name; an absent name has no value.
using GodPerkValueMap = std::map<std::string, int32_t, std::less<>>;

// A god's perks and prices by tier (tier = saved level + 1).
struct GodPerkLevelingTable {
    // Kept for callers of the older name.
    using PriceSetup = GodPerkPricesSetup;

    // The perks listed on the gods screen, in this order (asset names).
    std::vector<std::string> AvailablePerks;
    std::optional<GodPerkPricesSetup> Prices = GodPerkPricesSetup{};
    // Entry i holds the values of tier i + 1.
    std::optional<std::vector<GodPerksLevelSetup>> PerkLevels = std::vector<GodPerksLevelSetup>{};
    // Added once per tier beyond the last PerkLevels entry.
    std::optional<GodPerksLevelSetup> LoopIncrements = GodPerksLevelSetup{};

    int32_t PerkLevelCount() const { return PerkLevels ? static_cast<int32_t>(PerkLevels->size()) : 0; }

    // The perk values of a tier: the tier's table entry (the last one past the table) plus the
    // loop increments once per tier past it. Tier 0 or less is empty. Values past the int range
    // saturate; values of 0 or below stay in the map.
    GodPerkValueMap GetEffectivePerks(int32_t level) const {
        GodPerkValueMap perks;
        if (level <= 0) return perks;
        const int32_t n = PerkLevelCount();
        if (n > 0) {
            for (const GodPerkLevelSetup& entry : (*PerkLevels)[std::min(level, n) - 1].Perks)
                if (!entry.Perk.empty()) perks[entry.Perk] = entry.Value;
        }
        if (level > n && LoopIncrements) {
            const int64_t k = int64_t{level} - n;
            for (const GodPerkLevelSetup& entry : LoopIncrements->Perks) {
                if (entry.Perk.empty()) continue;
                int32_t& value = perks[entry.Perk];
                const int64_t sum = int64_t{value} + k * entry.Value;
                value = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                                 std::numeric_limits<int32_t>::max()));
            }
        }
        return perks;
    }

    // The sum of the perk's loop increments; 0 without any.
    int32_t GetLoopIncrement(const std::string& perk) const {
        if (!LoopIncrements) return 0;
        int64_t sum = 0;
        for (const GodPerkLevelSetup& entry : LoopIncrements->Perks)
            if (entry.Perk == perk) sum += entry.Value;
        return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }

    // The price paid at a tier: the tier's entry, or the nearest present entry below it (tiers
    // past the list keep paying the last one); none for tiers of 0 or less and without entries.
    std::optional<GodPerkPriceSetup> GetPriceForLevel(int32_t level) const {
        if (level <= 0 || !Prices || !Prices->Prices || Prices->Prices->empty()) return std::nullopt;
        const auto& list = *Prices->Prices;
        for (size_t index = std::min<size_t>(static_cast<size_t>(level), list.size()); index > 0; --index)
            if (list[index - 1]) return list[index - 1];
        return std::nullopt;
    }

    void Visit(Engine::FieldVisitor& v) {
        v.Field("AvailablePerks", AvailablePerks);
        v.Field("Prices", Prices);
        v.Field("PerkLevels", PerkLevels);
        v.Field("LoopIncrements", LoopIncrements);
    }
};

// A god's booster label on the gods screen.
struct GodBoosterSetup {
    std::string Name;
    std::string Icon;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Name", Name);
        v.Field("Icon", Icon);
    }
};

// One god: its save key, its pictures, its statue and its perk table. Both the balance formulas
// and the gods' own services read it.
struct GodAsset {
    GodAsset() = default;
    // A god with a name and, maybe, a table (the rest authored or left empty).
    GodAsset(std::string name,
             std::optional<GodPerkLevelingTable> table = std::nullopt)  // NOLINT: {name, table}
        : Name(std::move(name)), PerkLevelingTable(std::move(table)) {}

    // The key of the god's save record and the name the upgrade signal carries.
    std::string Name;
    std::optional<GodPerkLevelingTable> PerkLevelingTable;
    // Sprite asset name.
    std::string Icon;
    // Object template of the god's statue.
    std::string StatuePrefab;
    GodBoosterSetup BoosterSetup;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("Name", Name);
        v.Field("Icon", Icon);
        v.Field("StatuePrefab", StatuePrefab);
        v.Field("BoosterSetup", BoosterSetup);
        v.Field("PerkLevelingTable", PerkLevelingTable);
    }
};

// The perk tier a saved god level stands for: one above it, and 1 for negative levels.
inline int32_t GetTierForSavedLevel(int32_t savedLevel) {
    return savedLevel < 0 ? 1 : static_cast<int32_t>(std::min<int64_t>(int64_t{savedLevel} + 1, INT32_MAX));
}

}  // namespace Thornvale::Bowfolk
