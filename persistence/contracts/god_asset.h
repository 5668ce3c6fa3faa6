#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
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

// A god's perk prices by tier: which currency and token type pay for them, and the entries.
struct GodPerkLevelingTable {
    // The price setup of a table.
    struct PriceSetup {
        std::string CurrencyType;
        std::string TokenType;
        std::optional<std::vector<GodPerkPriceSetup>> Prices;
        void Visit(Engine::FieldVisitor& v) {
            v.Field("CurrencyType", CurrencyType);
            v.Field("TokenType", TokenType);
            v.Field("Prices", Prices);
        }
    };

    std::optional<PriceSetup> Prices;

    // The entry for a tier, the last one for tiers past the end; none for tiers of 0 or less
    // and without entries.
    std::optional<GodPerkPriceSetup> GetPriceForLevel(int32_t level) const {
        if (level <= 0 || !Prices || !Prices->Prices || Prices->Prices->empty()) return std::nullopt;
        const size_t index = std::min<size_t>(static_cast<size_t>(level), Prices->Prices->size()) - 1;
        return (*Prices->Prices)[index];
    }

    void Visit(Engine::FieldVisitor& v) { v.Field("Prices", Prices); }
};

// The part of a god's description the balance formulas read.
struct GodAsset {
    // The key of the god's save record.
    std::string Name;
    std::optional<GodPerkLevelingTable> PerkLevelingTable;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("Name", Name);
        v.Field("PerkLevelingTable", PerkLevelingTable);
    }
};

// The perk tier a saved god level stands for: one above it, and 1 for negative levels.
inline int32_t GetTierForSavedLevel(int32_t savedLevel) {
    return savedLevel < 0 ? 1 : static_cast<int32_t>(std::min<int64_t>(int64_t{savedLevel} + 1, INT32_MAX));
}

}  // namespace Thornvale::Bowfolk
